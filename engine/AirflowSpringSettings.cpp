#include "AirflowSpringSettings.h"

void AirflowSpringSettings::reset()
{
    SimpleEffectSettings::reset();
    setAttenuationAirspeeds(500, 1000);
    airspeedForce = 0;
    thrustForce = 0;
    attenuationStrength = 0;
    localAoaInfluenceStrength = 0;
}

void AirflowSpringSettings::setAttenuationAirspeeds(float start, float end)
{
    attenuationStartAirspeed = start;
    attenuationEndAirspeed = end;
    // Quadratic Bezier through (0, 0), (c, 1), (1, 1). Equal airspeeds make c, and so every
    // point's input, non-finite; attenuation() then answers 1 everywhere, the end of the curve.
    const float c = 0.5f * start / (end - start);
    for (int i = 0; i < PointCurve::pointCount; ++i) {
        const float t = i * 0.1f;
        attenuationCurve.points[i].in = 2 * (1 - t) * t * c + t * t;
        attenuationCurve.points[i].out = 2 * (1 - t) * t + t * t;
    }
}

float AirflowSpringSettings::attenuation(float x) const
{
    const CurvePoint *p = attenuationCurve.points;
    if (x <= p[0].in)
        return p[0].out;
    for (int i = 0; i < PointCurve::pointCount - 1; ++i) {
        if (p[i].in <= x && x < p[i + 1].in)
            return p[i].out + (p[i + 1].out - p[i].out) * (x - p[i].in) / (p[i + 1].in - p[i].in);
    }
    return p[PointCurve::pointCount - 1].out;
}
