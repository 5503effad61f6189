/*
 * Measures how evenly the engine's ticks arrive, with plain QTimers of both types as a reference.
 * Each benchmark hands its object to runInThreadFor, which moves it into a fresh QThread and
 * starts it there. The benchmark thread then sleeps for RUN_MS while a lambda in the worker thread
 * pushes one steady_clock stamp per tick into a vector. The vector is read by reportIntervals only
 * after the worker thread has been waited for. reportIntervals turns consecutive stamps into
 * millisecond gaps and summary counters.
 */
#include "MainBackgroundThread.h"
#include "SimulatedHid.h"

#include <benchmark/benchmark.h>

#include <QThread>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

// How evenly ticks come: the engine runs for 10 s in its own thread with three simulated devices,
// and every tick's start is stamped. Plain timers of both kinds run beside it for comparison.
namespace {

using Clock = std::chrono::steady_clock;
// At one tick per 10 ms, 10000 ms gives about 1000 stamps, so reserve(RUN_MS) leaves ten times
// that room and the vector does not reallocate while ticks arrive.
constexpr int RUN_MS = 10000;

void reportIntervals(benchmark::State &state, const std::vector<Clock::time_point> &stamps)
{
    std::vector<double> intervals;
    // N stamps give N - 1 gaps. Fewer than two stamps give no gaps, and the early return keeps the
    // indexing below off an empty vector.
    for (std::size_t i = 1; i < stamps.size(); ++i)
        intervals.push_back(
            std::chrono::duration<double, std::milli>(stamps[i] - stamps[i - 1]).count());
    if (intervals.empty())
        return;
    // A gap counts as on time when it lies between 9.0 and 11.0 ms inclusive. The count does not
    // depend on order, so it can run before the sort.
    const auto within = std::count_if(intervals.begin(), intervals.end(),
                                      [](double ms) { return std::fabs(ms - 10) <= 1; });
    std::sort(intervals.begin(), intervals.end());
    state.counters["ticks"] = double(stamps.size());
    state.counters["within_10pm1ms_pct"] = 100.0 * double(within) / double(intervals.size());
    // Percentiles are taken by index without interpolation. With 999 gaps, p1 is element 9, the
    // median is element 499 and p99 is element 989 of the sorted gaps.
    state.counters["p1_ms"] = intervals[intervals.size() / 100];
    state.counters["median_ms"] = intervals[intervals.size() / 2];
    state.counters["p99_ms"] = intervals[intervals.size() * 99 / 100];
    state.counters["max_ms"] = intervals.back();
}

// Runs `body` in a fresh thread's event loop for RUN_MS, then ends the thread.
template <typename Body> void runInThreadFor(QObject *object, Body body)
{
    QThread thread;
    thread.start();
    // The object moves first, so the functor queued by invokeMethod runs in the new thread's event
    // loop, which is the thread that must start the timer.
    object->moveToThread(&thread);
    QMetaObject::invokeMethod(object, body);
    QThread::msleep(RUN_MS);
    // Quitting and waiting lets the event loop finish before the caller deletes the object.
    thread.quit();
    thread.wait();
}

void engineTickIntervals(benchmark::State &state)
{
    // Clears earlier simulated state, turns recording off and plugs three simulated devices, so
    // the engine has devices to tick against.
    SimulatedHid::reset();
    SimulatedHid::setRecording(false);
    for (uint16_t productId : {0x58F9, 0x5968, 0x55F1})
        SimulatedHid::plug(productId);
    std::vector<Clock::time_point> stamps;
    stamps.reserve(RUN_MS);
    for (auto _ : state) {
        auto *engine = new MainBackgroundThread;
        QObject::connect(engine, &MainBackgroundThread::positionChanged,
                         [&](PositionInput) { stamps.push_back(Clock::now()); });
        runInThreadFor(engine, [engine] { engine->start(); });
        delete engine;
    }
    reportIntervals(state, stamps);
}
BENCHMARK(engineTickIntervals)->Iterations(1)->Unit(benchmark::kSecond);

void plainTimerIntervals(benchmark::State &state, Qt::TimerType type)
{
    std::vector<Clock::time_point> stamps;
    stamps.reserve(RUN_MS);
    for (auto _ : state) {
        auto *timer = new QTimer;
        timer->setTimerType(type);
        QObject::connect(timer, &QTimer::timeout, [&] { stamps.push_back(Clock::now()); });
        runInThreadFor(timer, [timer] {
            timer->start(10);
            // finished is emitted from the worker thread itself. A direct connection stops the
            // timer there, in its own thread, as the loop ends.
            QObject::connect(QThread::currentThread(), &QThread::finished, timer, &QTimer::stop,
                             Qt::DirectConnection);
        });
        delete timer;
    }
    reportIntervals(state, stamps);
}
// The same body is registered twice, once per timer type.
BENCHMARK_CAPTURE(plainTimerIntervals, precise, Qt::PreciseTimer)
    ->Iterations(1)
    ->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(plainTimerIntervals, coarse, Qt::CoarseTimer)
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

} // namespace
