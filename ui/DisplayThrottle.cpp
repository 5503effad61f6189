/*
 * A single-shot timer and the time since the last run decide between refreshing now and refreshing
 * once later.
 */
#include "DisplayThrottle.h"

DisplayThrottle::DisplayThrottle(int intervalMs, std::function<void()> refresh)
    : interval(intervalMs), refresh(std::move(refresh))
{
    due.setSingleShot(true);
    QObject::connect(&due, &QTimer::timeout, [this] { run(); });
}

void DisplayThrottle::request()
{
    if (due.isActive())
        return;
    // Before the first run, the elapsed time counts as a full interval, so the first request runs
    // at once. With 100 ms and 30 ms elapsed, the timer is set for 70 ms.
    const qint64 sinceLastRun = lastRun.isValid() ? lastRun.elapsed() : interval;
    if (sinceLastRun >= interval)
        run();
    else
        due.start(int(interval - sinceLastRun));
}

void DisplayThrottle::run()
{
    lastRun.start();
    refresh();
}
