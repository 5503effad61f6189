#pragma once

#include "BusyWaitPolicy.h"

#include <QStringList>
#include <functional>

class SettingsUiBackgroundThread;

// What the configuration window takes from its caller besides a parent: the command line, and the
// two seams the tests use.
struct MainWindowOptions
{
    // The program's command line, the program itself first.
    QStringList arguments;
    // How requests wait for a busy device.
    BusyWaitPolicy busyWaitPolicy;
    // Called with the USB worker right after it is created, before its thread starts.
    std::function<void(SettingsUiBackgroundThread *)> workerCreated;
};
