#pragma once

#include <QPointer>

class QThread;
class SettingsUiBackgroundThread;

// Owns the USB library session and the USB worker's thread, and ends them in the safe order:
// the worker's poll stops and its handles close in the worker's own thread, the thread ends, and
// only then does the library end. A library that fails to start is never ended and never polled.
class SettingsWorkerHost
{
public:
    SettingsWorkerHost();
    ~SettingsWorkerHost();
    SettingsWorkerHost(const SettingsWorkerHost &) = delete;
    SettingsWorkerHost &operator=(const SettingsWorkerHost &) = delete;

    bool usbStarted() const { return usbLibraryStarted; }

    // Moves the worker (which the caller keeps owning) into a new thread and starts its device
    // poll there once the event loop runs. Does nothing when the USB library did not start.
    void run(SettingsUiBackgroundThread *worker);
    // Stops the worker and its thread, then ends the USB library. Safe to call more than once.
    void shutdown();

private:
    bool usbLibraryStarted;
    QPointer<SettingsUiBackgroundThread> runningWorker;
    QThread *workerThread = nullptr;
};
