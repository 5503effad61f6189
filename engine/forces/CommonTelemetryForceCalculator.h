#pragma once

#include <QObject>

#include "LandingJoltState.h"
#include "ShakerState.h"

struct AxisForces;
struct EffectsSettings;
struct ShakerInput;
class Telemetry;

// Applies the active effects of one axis in a fixed order and keeps the oscillators and landing
// jolts of every axis between ticks.
class CommonTelemetryForceCalculator : public QObject
{
    Q_OBJECT

public:
    static constexpr int axisCount = 4;

    explicit CommonTelemetryForceCalculator(QObject *parent = nullptr);

    // Adds the effects of axis 0..3 to out. timeMs is the effect time; position includes the
    // position bias. Nothing that leaves is NaN or infinite.
    void calculateAxisForces(AxisForces &out, int axis, qint64 timeMs, float position,
                             const Telemetry &telemetry, const EffectsSettings &settings);
    // Arms the landing jolts of the ailerons, elevator and rudder. landing.value is the absolute
    // vertical speed at touchdown.
    void startLandingJolt(ShakerInput landing, const EffectsSettings &settings);

    const LandingJoltState &joltState(int axis) const { return joltStates[axis]; }

private:
    // The throttle/collective never gets a landing jolt.
    static constexpr int joltAxisCount = 3;

    void applyEffects(AxisForces &out, int axis, qint64 timeMs, float position,
                      const Telemetry &telemetry, const EffectsSettings &settings);

    LandingJoltState joltStates[axisCount] = {};
    ShakerState aoaShakerStates[axisCount] = {};
    ShakerState gearShakerStates[axisCount] = {};
    ShakerState flapsShakerStates[axisCount] = {};
    ShakerState airbrakeShakerStates[axisCount] = {};
    ShakerState onGroundShakerStates[axisCount] = {};
};
