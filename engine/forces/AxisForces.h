#pragma once

#include <QMetaType>

struct AirflowInput;
struct AirflowSpringSettings;
struct AoAShakerSettings;
struct GenericShakerSettings;
struct LandingJoltSettings;
struct LandingJoltState;
struct ShakerDrive;
struct ShakerInput;
struct ShakerState;
struct SimpleEffectSettings;
struct SimpleSpringSettings;

// The output of one axis. Each apply operation adds one effect's contribution: springs and the
// weight lower force and set springGain, shakers add to vibration.
struct AxisForces
{
    // Sum of the spring and weight terms.
    float force = 0;
    // Sum of the shaker square waves.
    float vibration = 0;
    // Magnitude of the last spring term computed for the axis.
    float springGain = 0;

    // x is the spring's input, the deflection in percent for the simple spring.
    void applyCurveSpring(float x, const SimpleSpringSettings &spring);
    // A curve spring whose strength follows a telemetry value (G or angle of attack).
    void applyTelemetrySpring(float value, float position, const SimpleSpringSettings &spring);
    void applyAirflowSpring(const AirflowSpringSettings &settings, const AirflowInput &input);
    void applyWeight(const SimpleEffectSettings &settings, float gForce);
    // One step of a square-wave oscillator with random jitter.
    void applyShaker(ShakerState &state, const ShakerDrive &drive);
    void applyAoaShaker(const AoAShakerSettings &settings, ShakerState &state,
                        const ShakerInput &input);
    // The gear, flaps, airbrake and on-ground shakers.
    void applySpeedShaker(const GenericShakerSettings &settings, ShakerState &state,
                          const ShakerInput &input);
    void applyLandingJolt(const LandingJoltSettings &settings, LandingJoltState &jolt,
                          const ShakerInput &input);
};

Q_DECLARE_METATYPE(AxisForces)
