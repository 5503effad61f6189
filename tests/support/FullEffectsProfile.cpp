/*
 * Fills an EffectsProfile's metadata from the arguments and every effect of every axis with active
 * flags and values away from their defaults. Each axis gets its own base value, so no two axes
 * hold equal numbers.
 */
#include "FullEffectsProfile.h"

namespace {

// Every effect record is switched on together with a non-default strength.
void activate(SimpleEffectSettings &record, float strength)
{
    record.active = true;
    record.totalEffectStrength = strength;
}

void fillAxis(AxisEffectsSettings &axis, float base)
{
    activate(axis.airflowSpring, base);
    axis.airflowSpring.airspeedForce = base + 1.7f;
    axis.airflowSpring.setAttenuationAirspeeds(base + 300, base + 900);
    // The three spring kinds share SimpleSpringSettings. Point p gets x = 10.1 p and y = 0.37 p +
    // base, so point 2 of the first axis (base 10.3) is {20.2, 11.04}.
    for (SimpleSpringSettings *spring : {&axis.simpleSpring, &axis.gForceSpring, &axis.aoaSpring}) {
        activate(*spring, base + 2.1f);
        for (int p = 0; p < PointCurve::pointCount; ++p)
            spring->curve.points[p] = {p * 10.1f, p * 0.37f + base};
        spring->curve.initialized = true;
    }
    // The casts give all six entries the same pointer type, so that one initializer list can hold
    // them.
    for (GenericShakerSettings *shaker :
         {static_cast<GenericShakerSettings *>(&axis.aoaShaker), &axis.gearShaker,
          &axis.flapsShaker, &axis.airbrakeShaker, &axis.onGroundShaker,
          static_cast<GenericShakerSettings *>(&axis.landingJolt)}) {
        activate(*shaker, base + 3.3f);
        shaker->speed = {base, base + 250.5f, -33.3f};
        shaker->frequency = {5.5f, 40.25f, 12.5f};
    }
    axis.aoaShaker.aoa = {8.1f, 16.2f, 0.3f};
    axis.landingJolt.effectTime = 1234;
    activate(axis.elevatorWeight, base + 4.4f);
    activate(axis.il2Shaker, base + 5.5f);
    activate(axis.directX, base + 6.6f);
    axis.directX.trimmer = 11.1f;
    axis.directX.force = 22.2f;
    axis.directX.periodic = 33.3f;
    activate(axis.condorShaker, base + 7.7f);
    axis.condorShaker.frequency = {3.5f, 20.5f, -10.0f};
    activate(axis.smartDamper, base + 8.8f);
    axis.smartDamper.staticDampening = 123.4f;
    axis.smartDamper.dynamicDampening = 432.1f;
}

} // namespace

EffectsProfile fullEffectsProfile(int flightDataSource, const QString &flightModule,
                                  const QString &comment)
{
    EffectsProfile profile;
    profile.metadata.flightDataSource = flightDataSource;
    profile.metadata.flightModule = flightModule;
    profile.metadata.comment = comment;
    for (int i = 0; i < EffectsSettings::axisCount; ++i)
        fillAxis(profile.effects.axis(i), 10.3f * (i + 1));
    return profile;
}
