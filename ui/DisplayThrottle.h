#pragma once

#include <QElapsedTimer>
#include <QTimer>
#include <functional>

// Paces a display refresh that values arriving many times a second would otherwise run each time:
// a request runs it at once when the last run is at least the interval old, else once when the
// interval is up, so a burst always ends on screen with its newest value.
class DisplayThrottle
{
public:
    DisplayThrottle(int intervalMs, std::function<void()> refresh);

    void request();

private:
    void run();

    const int interval;
    const std::function<void()> refresh;
    QElapsedTimer lastRun;
    QTimer due;
};
