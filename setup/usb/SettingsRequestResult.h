#pragma once

// How a settings request of the USB worker ended, for the window to tell the user.
enum class SettingsRequestResult
{
    Done,
    // No device is open under the product id (never selected, or gone since).
    DeviceNotOpen,
    // A control transfer failed, or the device went away while it was working.
    TransferFailed,
    // The device still reported busy when the wait's limit had passed.
    BusyLimitReached,
};
