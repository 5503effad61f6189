#include "MainBackgroundThread.h"
#include "MainWindow.h"
#include "SimulatedHid.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QHostAddress>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QUdpSocket>
#include <QWindow>
#include <ctime>
#include <memory>

// What the force program's window costs beside its engine: the process's CPU time per second of
// wall time with the real window (offscreen) and its engine, against the engine alone in its
// thread, idle (no device, no simulator) and busy (three simulated devices, DCS datagrams at 50 a
// second, the panel following them). Also how long the window takes to be shown.
namespace {

constexpr int RUN_MS = 10000;
constexpr quint16 DCS_PORT = 29778;
constexpr int DATAGRAM_INTERVAL_MS = 20;

double cpuSeconds(clockid_t clock)
{
    timespec now{};
    clock_gettime(clock, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

// CPU time of the whole process and of the GUI thread (the window's share) over one run.
struct CpuMeter
{
    double processStart = cpuSeconds(CLOCK_PROCESS_CPUTIME_ID);
    double guiStart = cpuSeconds(CLOCK_THREAD_CPUTIME_ID);
    QElapsedTimer wall;

    CpuMeter() { wall.start(); }
    void report(benchmark::State &state) const
    {
        const double seconds = double(wall.nsecsElapsed()) / 1e9;
        state.counters["process_cpu_pct"] =
            100.0 * (cpuSeconds(CLOCK_PROCESS_CPUTIME_ID) - processStart) / seconds;
        state.counters["gui_thread_cpu_pct"] =
            100.0 * (cpuSeconds(CLOCK_THREAD_CPUTIME_ID) - guiStart) / seconds;
    }
};

void runEventLoopFor(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// Sends a DCS datagram every 20 ms from the benchmark's own thread while it lives.
class DcsSender
{
public:
    explicit DcsSender(bool on)
    {
        if (!on)
            return;
        QObject::connect(&tick, &QTimer::timeout, [this] {
            const QByteArray g = QByteArray::number(1.0 + (count++ % 50) / 25.0);
            socket.writeDatagram("F-16C_50;450;-0.5;4.5;" + g + ";0;0;0;80;0",
                                 QHostAddress::LocalHost, DCS_PORT);
        });
        tick.start(DATAGRAM_INTERVAL_MS);
    }

private:
    QUdpSocket socket;
    QTimer tick;
    int count = 0;
};

void plugDevices(bool busy)
{
    SimulatedHid::reset();
    SimulatedHid::setRecording(false);
    if (busy)
        for (uint16_t productId : {0x58F9, 0x5968, 0x55F1})
            SimulatedHid::plug(productId);
}

// The engine alone, in its own thread, as the window would run it.
void engineAlone(benchmark::State &state)
{
    const bool busy = state.range(0) != 0;
    for (auto _ : state) {
        plugDevices(busy);
        auto *engine = new MainBackgroundThread;
        QThread thread;
        thread.start();
        engine->moveToThread(&thread);
        QMetaObject::invokeMethod(engine, [engine] { engine->start(); });
        DcsSender sender(busy);
        runEventLoopFor(1000);
        const CpuMeter meter;
        runEventLoopFor(RUN_MS);
        meter.report(state);
        thread.quit();
        thread.wait();
        delete engine;
    }
}
BENCHMARK(engineAlone)->Arg(0)->Arg(1)->ArgName("busy")->Iterations(1)->Unit(benchmark::kSecond);

// The whole window with its engine, shown offscreen.
void windowWithEngine(benchmark::State &state)
{
    const bool busy = state.range(0) != 0;
    for (auto _ : state) {
        plugDevices(busy);
        QElapsedTimer shown;
        shown.start();
        auto window = std::make_unique<MainWindow>();
        window->show();
        while (!window->windowHandle() || !window->windowHandle()->isExposed())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
        QCoreApplication::processEvents();
        state.counters["shown_ms"] = double(shown.elapsed());
        EngineParts engine = window->engineParts();
        DcsSender sender(busy);
        runEventLoopFor(1000);
        const CpuMeter meter;
        runEventLoopFor(RUN_MS);
        meter.report(state);
        window.reset();
        engine.release();
    }
}
BENCHMARK(windowWithEngine)
    ->Arg(0)
    ->Arg(1)
    ->ArgName("busy")
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The site's placeholder address never resolves; no request leaves the machine.
    qunsetenv("VORKAST_SITE_URL");
    QApplication application(argc, argv);
    // The profile editor keeps its profile folder in the working directory.
    QTemporaryDir folder;
    QDir::setCurrent(folder.path());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
