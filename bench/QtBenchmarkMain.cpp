#include <benchmark/benchmark.h>

#include <QCoreApplication>

// The main of the benchmarks that need a Qt application: timers, threads and queued signals.
int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
