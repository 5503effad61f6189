/*
 * Times one engine tick and its parts against three simulated devices, and counts heap allocations
 * by replacing the global operator new with a counting one. The Engine struct prepares the
 * simulated devices, settings with every effect on, in-flight telemetry and a first tick before
 * any timing starts. timeEach runs a step once per iteration with a simulated clock that advances
 * 10 ms per call. It records each call's duration and the allocations made inside it.
 * deviceCallsOfOneTick times the six raw HID calls alone so that they can be subtracted from the
 * whole tick.
 */
#include "MainBackgroundThread.h"
#include "SimulatedHid.h"

#include <hidapi.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <new>
#include <vector>

// Heap allocations made by this thread: the telemetry thread running beside the engine does not
// count.
namespace {
// thread_local, so only allocations made by the benchmark's own thread are counted.
thread_local long allocations = 0;
}

void *operator new(std::size_t size)
{
    ++allocations;
    // A zero-byte request asks malloc for 1 byte, so a null result from malloc(0) is never taken
    // for failure.
    if (void *memory = std::malloc(size ? size : 1))
        return memory;
    throw std::bad_alloc();
}

// Both delete forms free with free(), matching the malloc in the replaced operator new.
void operator delete(void *memory) noexcept
{
    std::free(memory);
}
void operator delete(void *memory, std::size_t) noexcept
{
    std::free(memory);
}

namespace {

constexpr uint16_t PRODUCT_IDS[] = {0x58F9, 0x5968, 0x55F1};

PointCurve risingCurve()
{
    PointCurve curve;
    // Point i is (10i, i), so the curve runs from (0, 0) to (100, 10); for example, i = 5 gives
    // (50, 5).
    for (int i = 0; i < 11; ++i)
        curve.points[i] = {float(i * 10), float(i)};
    curve.initialized = true;
    return curve;
}

// Every effect that computes something, active on every axis.
EffectsSettings everyEffect()
{
    EffectsSettings settings;
    for (int axis = 0; axis < EffectsSettings::axisCount; ++axis) {
        AxisEffectsSettings &s = settings.axis(axis);
        s.airflowSpring.active = true;
        s.airflowSpring.totalEffectStrength = 80;
        s.airflowSpring.airspeedForce = 60;
        s.airflowSpring.thrustForce = 20;
        s.airflowSpring.localAoaInfluenceStrength = 50;
        // Per setAttenuationAirspeeds, c = 0.5 * 300 / (800 - 300) = 0.3.
        s.airflowSpring.setAttenuationAirspeeds(300, 800);
        for (SimpleSpringSettings *spring : {&s.simpleSpring, &s.gForceSpring, &s.aoaSpring}) {
            spring->active = true;
            spring->totalEffectStrength = 50;
            spring->curve = risingCurve();
        }
        s.elevatorWeight = {true, 30};
        // The first and last entries are cast so that every element of the braced list has the
        // same pointer type.
        for (GenericShakerSettings *shaker :
             {static_cast<GenericShakerSettings *>(&s.aoaShaker), &s.gearShaker, &s.flapsShaker,
              &s.airbrakeShaker, &s.onGroundShaker,
              static_cast<GenericShakerSettings *>(&s.landingJolt)}) {
            shaker->active = true;
            shaker->totalEffectStrength = 40;
            shaker->speed = {50, 500, 20};
            shaker->frequency = {5, 25, 0};
        }
        // Only aoaShaker has an aoa range, so it is set outside the shared loop.
        s.aoaShaker.aoa = {5, 15, 0};
        s.smartDamper.active = true;
        s.smartDamper.totalEffectStrength = 50;
        s.smartDamper.staticDampening = 100;
        s.smartDamper.dynamicDampening = 100;
    }
    return settings;
}

DCSTelemetry flying()
{
    // Nonzero gear, flaps and airbrake values, with onGround set, give those inputs values to feed
    // the effects.
    DCSTelemetry telemetry;
    telemetry.setAirspeed(420);
    telemetry.verticalSpeed = -2;
    telemetry.aoa = 9;
    telemetry.gForce = 2.5f;
    telemetry.propAirflow = 70;
    telemetry.gear = 100;
    telemetry.flaps = 50;
    telemetry.airbrake = 30;
    telemetry.onGround = true;
    return telemetry;
}

struct Engine
{
    Engine()
    {
        SimulatedHid::reset();
        SimulatedHid::setRecording(false);
        for (uint16_t productId : PRODUCT_IDS) {
            SimulatedHid::plug(productId);
            SimulatedHid::setPosition(productId, 0, 0.3f);
            SimulatedHid::setPosition(productId, 1, -0.2f);
        }
        engine.changeSettingsModerately(everyEffect());
        engine.setDcsTelemetry(flying());
        engine.setLanded(-3, 250);
        // The settings, telemetry and landing data are set before this first tick, so every timed
        // tick sees them.
        engine.tickAt(0, 0); // opens the three devices
    }

    MainBackgroundThread engine;
};

// Runs `step` once per iteration, timing each run; reports the median and the allocations.
template <typename Step> void timeEach(benchmark::State &state, Step step)
{
    std::vector<double> nanoseconds;
    // 1 << 20 = 1,048,576 slots. The capacity check below stops recording once they are full, so
    // push_back never reallocates mid-run, and later iterations are timed but not kept.
    nanoseconds.reserve(1 << 20);
    long allocated = 0;
    // Iteration n passes timeMs = 10n, as if ticks came every 10 ms.
    qint64 timeMs = 10;
    for (auto _ : state) {
        const long before = allocations;
        const auto start = std::chrono::steady_clock::now();
        step(timeMs);
        const auto end = std::chrono::steady_clock::now();
        // The allocation delta is taken only around the step, so the push_back below is not
        // counted.
        allocated += allocations - before;
        if (nanoseconds.size() < nanoseconds.capacity())
            nanoseconds.push_back(std::chrono::duration<double, std::nano>(end - start).count());
        timeMs += 10;
    }
    std::sort(nanoseconds.begin(), nanoseconds.end());
    // With 1000 samples, the median is element 500 and p99 is element 990 of the sorted durations.
    state.counters["median_ns"] = nanoseconds[nanoseconds.size() / 2];
    state.counters["p99_ns"] = nanoseconds[nanoseconds.size() * 99 / 100];
    // Averaged over all iterations, including those whose durations were not stored.
    state.counters["allocs_per_call"] = double(allocated) / double(state.iterations());
}

// The whole tick: three feature reads, four axes with every effect, three direct-control writes.
void tickWithThreeDevices(benchmark::State &state)
{
    const long beforeSetUp = allocations;
    Engine e;
    // Counts the allocations made while Engine is constructed, which includes opening the devices.
    const double setUpAllocations = double(allocations - beforeSetUp);
    timeEach(state, [&](qint64 timeMs) { e.engine.tickAt(timeMs, 5000); });
    // Shows that the counter sees this thread's allocations at all.
    state.counters["allocs_in_set_up"] = setUpAllocations;
}
BENCHMARK(tickWithThreeDevices);

// The six calls a tick makes to the simulated devices, to subtract from the tick.
void deviceCallsOfOneTick(benchmark::State &state)
{
    SimulatedHid::reset();
    SimulatedHid::setRecording(false);
    hid_device *devices[3];
    for (int i = 0; i < 3; ++i) {
        SimulatedHid::plug(PRODUCT_IDS[i]);
        // The devices stay open across all iterations and are closed after timing ends.
        devices[i] = hid_open(0x045B, PRODUCT_IDS[i], nullptr);
    }
    timeEach(state, [&](qint64) {
        unsigned char buffer[65] = {0x24};
        for (hid_device *device : devices) {
            // The first byte is reset before each read because hid_get_feature_report writes the
            // returned report over the buffer.
            buffer[0] = 0x24;
            benchmark::DoNotOptimize(hid_get_feature_report(device, buffer, sizeof buffer));
        }
        // The three writes send the buffer as the last read left it, with only its first byte
        // replaced.
        buffer[0] = 0x02;
        for (hid_device *device : devices)
            benchmark::DoNotOptimize(hid_write(device, buffer, sizeof buffer));
    });
    for (hid_device *device : devices)
        hid_close(device);
}
BENCHMARK(deviceCallsOfOneTick);

// The force computation alone: four axes with every effect active.
void calculateForcesEveryEffect(benchmark::State &state)
{
    Engine e;
    const PositionInput position{0.3f, -0.2f, 0.3f, 0.3f};
    timeEach(state, [&](qint64 timeMs) {
        // Only calculateForcesAt is timed; DoNotOptimize keeps its result from being discarded.
        benchmark::DoNotOptimize(e.engine.calculateForcesAt(position, timeMs));
    });
}
BENCHMARK(calculateForcesEveryEffect);

} // namespace
