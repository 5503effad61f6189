#include "AxisForces.h"

#include "AirflowInput.h"
#include "AirflowSpringSettings.h"
#include "AoAShakerSettings.h"
#include "EffectMath.h"
#include "GenericShakerSettings.h"
#include "JitterDistribution.h"
#include "JitterGenerator.h"
#include "LandingJoltSettings.h"
#include "LandingJoltState.h"
#include "ShakerDrive.h"
#include "ShakerInput.h"
#include "ShakerState.h"
#include "SimpleSpringSettings.h"

#include <algorithm>
#include <cmath>

namespace {

const bool metaTypeRegistered = [] {
    qRegisterMetaType<AxisForces>("AxisForces");
    return true;
}();

constexpr float maximumDeflection = 30;
// sinDeg(30), exactly 0.5: a full deflection of the spring's angle gives its whole strength.
constexpr float sin30 = 0.5f;
constexpr float airspeedTermLimit = 500;

// The oscillator period in whole milliseconds, or 0 when there is none: a frequency of 0 or
// below, or so high (above 1000 Hz) or so low that the period leaves 1..INT_MAX.
int periodMs(const ShakerState &state, float frequency)
{
    const float period = 1000 / ((1 + state.frequencyJitter) * frequency);
    if (!(period >= 1 && period < 2147483648.f))
        return 0;
    return int(period);
}

void drawJitter(ShakerState &state)
{
    state.amplitudeJitter = jitterDistribution(jitterGenerator);
    state.frequencyJitter = jitterDistribution(jitterGenerator);
}

// The thrust term fades out linearly towards the end airspeed.
float thrustTerm(const AirflowSpringSettings &s, const AirflowInput &in)
{
    const double end = s.attenuationEndAirspeed;
    if (end == 0)
        return 0;
    return float(0.5 * s.thrustForce * (end - in.airspeed) / end * in.propAirflow / 100);
}

// The airspeed term grows with the square of airspeed / start airspeed and, with the
// attenuation strength, flattens between the two airspeeds.
float airspeedTerm(const AirflowSpringSettings &s, float airspeed)
{
    const float start = s.attenuationStartAirspeed;
    // A start airspeed of 0 leaves no growth phase before the attenuation.
    const float ratio = start != 0 ? airspeed / start : 0;
    float u = ratio * ratio * s.airspeedForce * 0.5f;
    if (airspeed > start) {
        const float span = s.attenuationEndAirspeed - start;
        // Equal or inverted airspeeds attenuate fully as soon as the start is passed.
        const float q = span > 0 ? std::min(airspeed - start, span) / span : 1;
        const float d = s.attenuation(q);
        const float strength = s.attenuationStrength * 0.01f;
        u = u * (1 - strength) + (0.5f * d * s.airspeedForce + 0.5f * s.airspeedForce) * strength;
    }
    return u;
}

} // namespace

void AxisForces::applyCurveSpring(float x, const SimpleSpringSettings &spring)
{
    const float term = spring.curve.valueAt(x) * spring.totalEffectStrength * 0.01f;
    force -= term;
    springGain = std::fabs(term);
}

void AxisForces::applyTelemetrySpring(float value, float position,
                                      const SimpleSpringSettings &spring)
{
    const float term = spring.curve.valueAt(value) * spring.totalEffectStrength * 0.01f;
    springGain = std::fabs(term);
    force -= position * term;
}

void AxisForces::applyAirflowSpring(const AirflowSpringSettings &s, const AirflowInput &in)
{
    float deflection = maximumDeflection * in.position;
    if (in.position > 1)
        deflection = maximumDeflection;
    else if (in.position < -1)
        deflection = -maximumDeflection;

    float localAngle = in.localAoa;
    if (std::fabs(localAngle) <= 90)
        localAngle = localAngle * (1 - 0.5f * cosDeg(2 * std::fabs(localAngle)));
    const float effectiveAngle = deflection - localAngle * s.localAoaInfluenceStrength * 0.01f;

    const float v = thrustTerm(s, in);
    const float thrustSpring = sinDeg(deflection) * v / sin30;
    const float u = airspeedTerm(s, in.airspeed);
    const float airspeedSpring = limited(u, 0, airspeedTermLimit);

    springGain = (u + v) * s.totalEffectStrength * 0.01f;
    force -= (airspeedSpring * sinDeg(effectiveAngle) / sin30 + thrustSpring) *
             s.totalEffectStrength * 0.01f;
}

void AxisForces::applyWeight(const SimpleEffectSettings &settings, float gForce)
{
    force -= gForce * settings.totalEffectStrength * 10 / 100;
}

void AxisForces::applyShaker(ShakerState &state, const ShakerDrive &drive)
{
    const int period = periodMs(state, drive.frequency);
    if (period == 0) {
        // No oscillation this step: the phase holds. A jitter draw that alone stops the
        // oscillator (below -1) is replaced, or the shaker would stay silent for good.
        state.lastMs = drive.timeMs;
        if (!(1 + state.frequencyJitter > 0))
            drawJitter(state);
        return;
    }
    const quint64 elapsed = quint64(drive.timeMs) - quint64(state.lastMs);
    // Mostly the step is shorter than the period: no division needed.
    const quint64 step = elapsed <= quint64(period) ? elapsed : elapsed % (quint64(period) + 1);
    const float p = float(step) / float(period) + state.phase;
    state.phase = p < 1 ? p : p - 1;
    state.lastMs = drive.timeMs;
    vibration += squareWave(state.phase, (1 + state.amplitudeJitter) * drive.amplitude);
    if (p > 1)
        drawJitter(state);
}

void AxisForces::applyAoaShaker(const AoAShakerSettings &s, ShakerState &state,
                                const ShakerInput &in)
{
    const float speedPosition = s.speed.position(in.airspeed);
    const float speedFactor = ease(speedPosition, s.speed.exp / 100);
    const float aoaFactor = ease(s.aoa.position(in.value), s.aoa.exp / 100);
    // The frequency follows the airspeed, not the angle.
    const float frequency = s.frequency.valueAt(speedPosition);
    const float amplitude = s.totalEffectStrength * (speedFactor * aoaFactor) * 2 / 100;
    applyShaker(state, {in.timeMs, frequency, amplitude});
}

void AxisForces::applySpeedShaker(const GenericShakerSettings &s, ShakerState &state,
                                  const ShakerInput &in)
{
    const float speedPosition = s.speed.position(in.airspeed);
    const float speedFactor = ease(speedPosition, s.speed.exp / 100);
    const float frequency = s.frequency.valueAt(speedPosition);
    const float amplitude = (in.value / 100) * speedFactor * (s.totalEffectStrength / 100) * 2;
    applyShaker(state, {in.timeMs, frequency, amplitude});
}

void AxisForces::applyLandingJolt(const LandingJoltSettings &s, LandingJoltState &jolt,
                                  const ShakerInput &in)
{
    const quint64 elapsed = quint64(in.timeMs) - quint64(jolt.startMs);
    // A jolt without a positive duration is over at once, however it was configured.
    if (s.effectTime <= 0 || quint64(s.effectTime) <= elapsed)
        return;
    const float remaining =
        elapsed == 0 ? 0 : float(quint64(s.effectTime) - elapsed) / float(s.effectTime);
    const float factor = limited(remaining * jolt.amplitude, 0, 1);
    const float frequency = s.frequency.valueAt(s.speed.position(in.airspeed));
    const float amplitude = factor * s.totalEffectStrength / 100 * 2;
    applyShaker(jolt.shaker, {in.timeMs, frequency, amplitude});
}
