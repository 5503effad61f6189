#include "TelemetrySourceDCS.h"

#include <benchmark/benchmark.h>

namespace {

void parseDcsDatagram(benchmark::State &state)
{
    TelemetrySourceDCS source(nullptr, 0);
    const QByteArray datagram("F-16C_50;452.73;-3.218;6.492;1.487;0;0.25;0.5;87.5;0");
    for (auto _ : state) {
        source.parse(datagram);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(parseDcsDatagram);

} // namespace
