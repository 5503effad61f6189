#pragma once

#include "SettingsTransport.h"

#include <QThread>
#include <QtGlobal>
#include <chrono>
#include <functional>

// How the busy wait paces and ends its polling of a device that is still working on a command.
// The program uses the defaults; tests pass a sleep and a clock that do not hold them up.
struct BusyWaitPolicy
{
    unsigned long pollIntervalMs = BUSY_POLL_INTERVAL_MS;
    // A device that never reports ready must not hold the calling thread for good.
    qint64 limitMs = 10000;
    // Failed state polls in a row after which the device counts as gone.
    int maxFailedPolls = 3;
    std::function<void(unsigned long)> sleep = [](unsigned long ms) { QThread::msleep(ms); };
    // A steady clock in milliseconds; the limit is measured on it.
    std::function<qint64()> clockMs = [] {
        using namespace std::chrono;
        return qint64(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
    };
};
