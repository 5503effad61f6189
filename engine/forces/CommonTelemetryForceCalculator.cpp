/*
 * Adds the telemetry effects of one axis to an AxisForces. calculateAxisForces checks the axis,
 * lets applyEffects run each active spring, weight, jolt and shaker in a fixed order, then
 * replaces any non-finite component with 0. The oscillators and landing jolts live in per-axis
 * arrays, so their state carries from one tick to the next. startLandingJolt arms the jolts, and
 * applyLandingJolt plays them out on later ticks.
 */
#include "CommonTelemetryForceCalculator.h"

#include "AirflowInput.h"
#include "AxisForces.h"
#include "EffectMath.h"
#include "EffectsSettings.h"
#include "ShakerInput.h"
#include "Telemetry.h"

namespace {

// Caps the touchdown vertical speed used for jolt strength; a vertical speed of 14 counts as 10.
constexpr float maximumLandingSpeed = 10;

} // namespace

CommonTelemetryForceCalculator::CommonTelemetryForceCalculator(QObject *parent) : QObject(parent) {}

void CommonTelemetryForceCalculator::calculateAxisForces(AxisForces &out, int axis, qint64 timeMs,
                                                         float position, const Telemetry &telemetry,
                                                         const EffectsSettings &settings)
{
    // An axis outside 0..3 leaves out untouched, since every state array has axisCount entries.
    if (axis < 0 || axis >= axisCount)
        return;
    applyEffects(out, axis, timeMs, position, telemetry, settings);
    // Bad telemetry or settings must never reach a motor as NaN or infinity.
    out.force = finiteOrZero(out.force);
    out.vibration = finiteOrZero(out.vibration);
    out.springGain = finiteOrZero(out.springGain);
}

void CommonTelemetryForceCalculator::applyEffects(AxisForces &out, int axis, qint64 timeMs,
                                                  float position, const Telemetry &t,
                                                  const EffectsSettings &settings)
{
    // Each active effect adds into out in this order, and all of them share the one airspeed
    // reading.
    const AxisEffectsSettings &s = settings.axis(axis);
    const float airspeed = t.airspeed();
    if (s.simpleSpring.active)
        out.applyCurveSpring(100 * position, s.simpleSpring);
    if (s.gForceSpring.active)
        out.applyTelemetrySpring(t.gForce, position, s.gForceSpring);
    if (s.aoaSpring.active)
        out.applyTelemetrySpring(t.aoa, position, s.aoaSpring);
    if (s.airflowSpring.active)
        out.applyAirflowSpring(s.airflowSpring,
                               {position, airspeed, t.propAirflow, t.localAoa(axis)});
    if (s.elevatorWeight.active)
        out.applyWeight(s.elevatorWeight, t.gForce);
    // The value is 0 here because the touchdown speed reaches the jolt only through
    // startLandingJolt.
    if (s.landingJolt.active)
        out.applyLandingJolt(s.landingJolt, joltStates[axis], {timeMs, airspeed, 0});
    if (s.aoaShaker.active)
        out.applyAoaShaker(s.aoaShaker, aoaShakerStates[axis], {timeMs, airspeed, t.aoa});
    if (s.gearShaker.active)
        out.applySpeedShaker(s.gearShaker, gearShakerStates[axis], {timeMs, airspeed, t.gear});
    if (s.flapsShaker.active)
        out.applySpeedShaker(s.flapsShaker, flapsShakerStates[axis], {timeMs, airspeed, t.flaps});
    if (s.airbrakeShaker.active)
        out.applySpeedShaker(s.airbrakeShaker, airbrakeShakerStates[axis],
                             {timeMs, airspeed, t.airbrake});
    // On-ground status becomes 100 or 0 so the speed shaker reads it like a gear or flaps
    // percentage.
    if (s.onGroundShaker.active)
        out.applySpeedShaker(s.onGroundShaker, onGroundShakerStates[axis],
                             {timeMs, airspeed, t.onGround ? 100.f : 0.f});
}

void CommonTelemetryForceCalculator::startLandingJolt(ShakerInput landing,
                                                      const EffectsSettings &settings)
{
    for (int axis = 0; axis < joltAxisCount; ++axis) {
        const LandingJoltSettings &s = settings.axis(axis).landingJolt;
        if (!s.active)
            continue;
        // Scales the touchdown by airspeed through the jolt's speed curve; exp is a percentage, so
        // 50 gives a curvature of 0.5.
        const float speedFactor = ease(s.speed.position(landing.airspeed), s.speed.exp / 100);
        const float strength = speedFactor * limited(landing.value, 0, maximumLandingSpeed);
        LandingJoltState &jolt = joltStates[axis];
        // A jolt without a positive duration is never running.
        float remaining = 0;
        if (s.effectTime > 0) {
            // Elapsed time of the running jolt as a fraction of its duration; e.g. a jolt started
            // at 1000 ms with effectTime 500 and a touchdown at 1200 gives f = 0.4 and remaining
            // 0.6.
            const float f = float(quint64(landing.timeMs) - quint64(jolt.startMs)) /
                            float(quint64(s.effectTime));
            remaining = f > 1 ? 0 : 1 - f;
        }
        // A weaker touchdown does not cut a stronger running jolt short.
        if (strength > remaining * jolt.amplitude) {
            // Restarting sets both amplitude and start time, so the new jolt runs its full
            // duration; a running amplitude of 8 at remaining 0.6 yields only to strengths above
            // 4.8.
            jolt.amplitude = strength;
            jolt.startMs = landing.timeMs;
        }
    }
}
