#pragma once

// Registers the records that travel through the USB worker's signals, so that queued connections
// and lookups by name know them. Safe to call more than once.
void registerSettingsMetaTypes();
