/*
 * Each round polls and checks done before testing the deadline, so even a zero timeout runs one
 * round; qWait(5) processes events between rounds.
 */
#include "PollUntil.h"

#include <QDeadlineTimer>
#include <QTest>

bool pollUntil(const std::function<void()> &poll, const std::function<bool()> &done, int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    for (;;) {
        poll();
        if (done())
            return true;
        if (deadline.hasExpired())
            return false;
        QTest::qWait(5);
    }
}
