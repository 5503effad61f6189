// Arbitrary settings, telemetry, positions and times through the force calculation: nothing may
// crash, and every force that leaves the calculator is finite.
#include "AxisForces.h"
#include "CommonTelemetryForceCalculator.h"
#include "EffectsSettings.h"
#include "ShakerInput.h"
#include "Telemetry.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

// Hands out fixed-size values from the fuzz input in order. Once the input runs out, every further
// value is zero-initialized, so the settings and telemetry are fully filled whatever the input
// length.
class ByteReader
{
public:
    ByteReader(const uint8_t *data, size_t size) : data(data), size(size) {}

    template <typename T> T take()
    {
        T value{};
        // A value that would straddle the end is not partly copied: it comes back all zero.
        if (offset + sizeof(T) <= size)
            std::memcpy(&value, data + offset, sizeof(T));
        // The offset advances even past the end, which is what lets exhausted() stop the tick
        // loop.
        offset += sizeof(T);
        return value;
    }
    // Only the lowest bit counts, so any byte gives a valid bool.
    bool takeBool() { return take<uint8_t>() & 1; }
    bool exhausted() const { return offset >= size; }

private:
    const uint8_t *data;
    size_t size;
    size_t offset = 0;
};

void read(ByteReader &in, SimpleEffectSettings &s)
{
    s.active = in.takeBool();
    s.totalEffectStrength = in.take<float>();
}

void read(ByteReader &in, EffectRange &range)
{
    range.min = in.take<float>();
    range.max = in.take<float>();
    range.exp = in.take<float>();
}

void read(ByteReader &in, SimpleSpringSettings &s)
{
    read(in, static_cast<SimpleEffectSettings &>(s));
    for (CurvePoint &point : s.curve.points) {
        point.in = in.take<float>();
        point.out = in.take<float>();
    }
}

void read(ByteReader &in, GenericShakerSettings &s)
{
    read(in, static_cast<SimpleEffectSettings &>(s));
    read(in, s.speed);
    read(in, s.frequency);
}

void read(ByteReader &in, AirflowSpringSettings &s)
{
    read(in, static_cast<SimpleEffectSettings &>(s));
    s.airspeedForce = in.take<float>();
    s.thrustForce = in.take<float>();
    s.attenuationStrength = in.take<float>();
    s.localAoaInfluenceStrength = in.take<float>();
    // The start is read into a local first because the evaluation order of a call's arguments is
    // unspecified, and the two reads must follow input order.
    const float start = in.take<float>();
    s.setAttenuationAirspeeds(start, in.take<float>());
}

void read(ByteReader &in, AxisEffectsSettings &s)
{
    read(in, s.airflowSpring);
    read(in, s.simpleSpring);
    read(in, s.elevatorWeight);
    read(in, static_cast<GenericShakerSettings &>(s.aoaShaker));
    read(in, s.aoaShaker.aoa);
    read(in, s.gearShaker);
    read(in, s.flapsShaker);
    read(in, s.airbrakeShaker);
    read(in, s.onGroundShaker);
    read(in, static_cast<GenericShakerSettings &>(s.landingJolt));
    // The raw 64-bit time, negatives included, goes straight in, bypassing the clamp that fromJson
    // applies.
    s.landingJolt.effectTime = in.take<int64_t>();
    read(in, s.gForceSpring);
    read(in, s.aoaSpring);
}

void read(ByteReader &in, Telemetry &t)
{
    for (float *field : {&t.verticalSpeed, &t.aileronLocalAoa, &t.aoa, &t.sideslip, &t.rollRate,
                         &t.gForce, &t.propAirflow, &t.gear, &t.airbrake, &t.flaps})
        *field = in.take<float>();
    t.onGround = in.takeBool();
    t.setAirspeed(in.take<float>());
}

bool finite(const AxisForces &out)
{
    return std::isfinite(out.force) && std::isfinite(out.vibration) &&
           std::isfinite(out.springGain);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    ByteReader in(data, size);
    EffectsSettings settings;
    // The blocks are filled in axis order 0..3 through the non-const axis overload.
    for (int axis = 0; axis < EffectsSettings::axisCount; ++axis)
        read(in, settings.axis(axis));
    CommonTelemetryForceCalculator calculator;
    Telemetry telemetry;
    read(in, telemetry);
    // The first time is a widened 32-bit value; later ticks may jump to any 64-bit time.
    qint64 timeMs = in.take<int32_t>();
    // At most 64 ticks, and none once the input is used up, so each run stays short.
    for (int tick = 0; tick < 64 && !in.exhausted(); ++tick) {
        const uint8_t command = in.take<uint8_t>();
        if (command & 1)
            read(in, telemetry);
        // Inside braces the two reads happen left to right, so, unlike a call's arguments, their
        // order is fixed.
        if (command & 2)
            calculator.startLandingJolt({timeMs, in.take<float>(), in.take<float>()}, settings);
        // Bit 2 sets an arbitrary 64-bit time. Otherwise time moves on by 0..255 ms, added in
        // unsigned arithmetic so that passing the largest qint64 wraps instead of being signed
        // overflow.
        timeMs = (command & 4) ? in.take<int64_t>() : qint64(quint64(timeMs) + in.take<uint8_t>());
        for (int axis = 0; axis < EffectsSettings::axisCount; ++axis) {
            AxisForces out;
            // Each axis takes its own position from the stream. A non-finite force, vibration or
            // spring gain aborts, so the fuzzer keeps the input.
            calculator.calculateAxisForces(out, axis, timeMs, in.take<float>(), telemetry,
                                           settings);
            if (!finite(out))
                std::abort();
        }
    }
    return 0;
}
