// One engine tick's force computation, all four axes with every computed effect active, and a
// count of heap allocations made while it runs (there must be none).
#include "CommonTelemetryForceCalculator.h"
#include "EffectsSettings.h"
#include "Forces.h"
#include "PositionInput.h"
#include "ShakerInput.h"
#include "Telemetry.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

// Atomic and process-wide, unlike a thread_local counter: an allocation by any thread between the
// two reads below is counted.
std::atomic<long> allocations{0};

} // namespace

void *operator new(std::size_t size)
{
    ++allocations;
    // A zero-byte request asks malloc for 1 byte, so a null result from malloc(0) is never taken
    // for failure.
    if (void *memory = std::malloc(size ? size : 1))
        return memory;
    throw std::bad_alloc();
}

// Array allocations are counted too, because array new forwards to the counting operator new.
void *operator new[](std::size_t size)
{
    return operator new(size);
}

// All four delete forms go to free(), because both forms of new come from malloc.
void operator delete(void *memory) noexcept
{
    std::free(memory);
}

void operator delete[](void *memory) noexcept
{
    std::free(memory);
}

void operator delete(void *memory, std::size_t) noexcept
{
    std::free(memory);
}

void operator delete[](void *memory, std::size_t) noexcept
{
    std::free(memory);
}

namespace {

void setCurve(SimpleSpringSettings &spring)
{
    spring.active = true;
    spring.totalEffectStrength = 60;
    // Points step from (-100, -5) by (20, 1), so i = 5 gives (0, 0).
    for (int i = 0; i < PointCurve::pointCount; ++i)
        spring.curve.points[i] = {-100.f + 20 * i, -5.f + i};
}

void setShaker(GenericShakerSettings &shaker, float frequency)
{
    shaker.active = true;
    shaker.totalEffectStrength = 50;
    shaker.speed = {50, 400, 30};
    // The frequency range goes from the given value to three times it; for example, 12 gives {12,
    // 36, -20}.
    shaker.frequency = {frequency, frequency * 3, -20};
}

EffectsSettings everyEffect()
{
    EffectsSettings settings;
    for (int axis = 0; axis < EffectsSettings::axisCount; ++axis) {
        AxisEffectsSettings &s = settings.axis(axis);
        setCurve(s.simpleSpring);
        setCurve(s.gForceSpring);
        setCurve(s.aoaSpring);
        s.airflowSpring.active = true;
        s.airflowSpring.totalEffectStrength = 80;
        s.airflowSpring.airspeedForce = 40;
        s.airflowSpring.thrustForce = 30;
        s.airflowSpring.attenuationStrength = 60;
        s.airflowSpring.localAoaInfluenceStrength = 50;
        // Per setAttenuationAirspeeds, c = 0.5 * 150 / (500 - 150), which is about 0.214.
        s.airflowSpring.setAttenuationAirspeeds(150, 500);
        s.elevatorWeight = {true, 20};
        setShaker(s.landingJolt, 12);
        // Long enough that the jolt runs through the whole measurement.
        s.landingJolt.effectTime = qint64(1) << 50;
        // Each shaker gets its own frequency.
        setShaker(s.aoaShaker, 9);
        setShaker(s.gearShaker, 14);
        setShaker(s.flapsShaker, 17);
        setShaker(s.airbrakeShaker, 23);
        setShaker(s.onGroundShaker, 31);
    }
    return settings;
}

Forces computeForces(CommonTelemetryForceCalculator &calculator, const PositionInput &position,
                     qint64 timeMs, const Telemetry &telemetry, const EffectsSettings &settings)
{
    Forces result;
    for (int axis = 0; axis < Forces::axisCount; ++axis) {
        AxisForces &out = result.axis[axis];
        calculator.calculateAxisForces(out, axis, timeMs, position.at(axis), telemetry, settings);
        // Clamps each axis force to [-100, 100]; for example, 130 becomes 100 and -250 becomes
        // -100.
        out.force = out.force > 100 ? 100 : (out.force < -100 ? -100 : out.force);
    }
    return result;
}

void BM_ForcesOfAllFourAxes(benchmark::State &state)
{
    const EffectsSettings settings = everyEffect();
    Telemetry telemetry;
    telemetry.gForce = 2.1f;
    telemetry.aoa = 8;
    telemetry.aileronLocalAoa = 1;
    telemetry.sideslip = -2;
    telemetry.rollRate = 30;
    telemetry.propAirflow = 70;
    telemetry.gear = 100;
    telemetry.flaps = 50;
    telemetry.airbrake = 30;
    telemetry.onGround = true;
    telemetry.setAirspeed(260);
    const PositionInput position{0.3f, -0.45f, 0.1f, 0.8f};
    CommonTelemetryForceCalculator calculator;
    // The jolt is started before timing, so the measured loop runs with it already under way.
    calculator.startLandingJolt({0, 260, 4}, settings);
    qint64 timeMs = 0;

    // The counter is read outside the loop, so allocations made by the setup above are not
    // counted.
    const long before = allocations.load();
    for (auto _ : state) {
        // Time advances 10 ms per call, as it would across engine ticks.
        timeMs += 10;
        benchmark::DoNotOptimize(computeForces(calculator, position, timeMs, telemetry, settings));
    }
    const long allocated = allocations.load() - before;
    state.counters["allocations"] = double(allocated);
    // Any allocation at all fails the benchmark, with the count still reported.
    if (allocated != 0)
        state.SkipWithError("the force computation allocated on the heap");
}

} // namespace

BENCHMARK(BM_ForcesOfAllFourAxes);
