#include "MainBackgroundThread.h"

#include <hidapi.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

// What the real HID library costs the tick when no device is plugged in: one failed hid_open,
// and the engine's tick with all three devices absent (an open attempt for each every 101 ticks).
namespace {

void openAbsentDevice(benchmark::State &state)
{
    hid_init();
    for (auto _ : state)
        benchmark::DoNotOptimize(hid_open(0x045B, 0x58F9, nullptr));
    hid_exit();
}
BENCHMARK(openAbsentDevice)->Unit(benchmark::kMicrosecond);

void tickWithAllDevicesAbsent(benchmark::State &state)
{
    MainBackgroundThread engine;
    std::vector<double> microseconds;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        engine.tickAt(0, 5000);
        const auto end = std::chrono::steady_clock::now();
        microseconds.push_back(std::chrono::duration<double, std::micro>(end - start).count());
    }
    std::sort(microseconds.begin(), microseconds.end());
    state.counters["median_us"] = microseconds[microseconds.size() / 2];
    state.counters["max_us"] = microseconds.back();
}
BENCHMARK(tickWithAllDevicesAbsent)->Iterations(1010)->Unit(benchmark::kMicrosecond);

} // namespace
