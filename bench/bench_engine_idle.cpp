#include "MainBackgroundThread.h"

#include <benchmark/benchmark.h>

#include <QThread>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <ctime>

// What the program costs while nothing happens: the engine ticks in its own thread as the program
// runs it, against the real HID library with no device plugged in and with its telemetry sources
// listening while no simulator sends. Reported as CPU time per second of wall time, for the whole
// process and for the engine's thread; a bare 10 ms timer in a thread of its own is the floor.
namespace {

using Clock = std::chrono::steady_clock;
constexpr int WARM_UP_MS = 500;
constexpr int RUN_MS = 5000;

double cpuSeconds(clockid_t clock)
{
    timespec now{};
    clock_gettime(clock, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

// The CPU time of the thread the object lives in, read in that thread.
double threadCpuSeconds(QObject *object)
{
    double seconds = 0;
    QMetaObject::invokeMethod(
        object, [&seconds] { seconds = cpuSeconds(CLOCK_THREAD_CPUTIME_ID); },
        Qt::BlockingQueuedConnection);
    return seconds;
}

// Moves the object to a fresh thread, starts it there, and after a warm-up measures RUN_MS of
// real running; then ends the thread.
template <typename Start> void measureIdle(benchmark::State &state, QObject *object, Start start)
{
    QThread thread;
    thread.start();
    object->moveToThread(&thread);
    QMetaObject::invokeMethod(object, start);
    QThread::msleep(WARM_UP_MS);

    const double threadBefore = threadCpuSeconds(object);
    const double processBefore = cpuSeconds(CLOCK_PROCESS_CPUTIME_ID);
    const auto wallBefore = Clock::now();
    QThread::msleep(RUN_MS);
    const double processSeconds = cpuSeconds(CLOCK_PROCESS_CPUTIME_ID) - processBefore;
    const double wallSeconds = std::chrono::duration<double>(Clock::now() - wallBefore).count();
    const double threadSeconds = threadCpuSeconds(object) - threadBefore;

    thread.quit();
    thread.wait();
    state.counters["cpu_ms_per_s"] = 1000 * processSeconds / wallSeconds;
    state.counters["thread_cpu_ms_per_s"] = 1000 * threadSeconds / wallSeconds;
}

void engineAtIdle(benchmark::State &state)
{
    for (auto _ : state) {
        auto *engine = new MainBackgroundThread;
        std::atomic<int> ticks{0};
        QObject::connect(engine, &MainBackgroundThread::positionChanged,
                         [&ticks](PositionInput) { ++ticks; });
        measureIdle(state, engine, [engine] { engine->start(); });
        state.counters["ticks"] = double(ticks.load());
        delete engine;
    }
}
BENCHMARK(engineAtIdle)->Iterations(1)->Unit(benchmark::kSecond);

void bareTimerAtIdle(benchmark::State &state)
{
    for (auto _ : state) {
        auto *timer = new QTimer;
        timer->setTimerType(Qt::PreciseTimer);
        QObject::connect(timer, &QTimer::timeout, [] {});
        measureIdle(state, timer, [timer] {
            timer->start(10);
            QObject::connect(QThread::currentThread(), &QThread::finished, timer, &QTimer::stop,
                             Qt::DirectConnection);
        });
        delete timer;
    }
}
BENCHMARK(bareTimerAtIdle)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace
