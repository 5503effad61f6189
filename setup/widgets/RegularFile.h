#pragma once

#include <QString>

// True when the entry at path is itself a regular file: not a link, FIFO, device or folder.
// Nothing is opened, so a FIFO standing where a file is expected cannot block the caller.
bool isRegularFile(const QString &path);
