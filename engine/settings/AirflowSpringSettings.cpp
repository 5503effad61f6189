/*
 * Holds the airflow spring's settings and turns its two attenuation airspeeds into a point curve
 * that attenuation() interpolates. SimpleEffectSettings handles the base fields first; then come
 * the airspeeds, rebuilt into the curve, and four strengths. The curve is never serialised: reset
 * and fromJson rebuild it through setAttenuationAirspeeds, so assigning the airspeed fields
 * directly leaves it stale.
 */
#include "AirflowSpringSettings.h"

#include "JsonFields.h"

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
    // An input at or below the first point gives that point's output. Otherwise the loop finds the
    // segment where in <= x < next in and interpolates linearly. An input past the last point, or
    // a NaN, falls through to the last output.
    if (x <= p[0].in)
        return p[0].out;
    for (int i = 0; i < PointCurve::pointCount - 1; ++i) {
        if (p[i].in <= x && x < p[i + 1].in)
            return p[i].out + (p[i + 1].out - p[i].out) * (x - p[i].in) / (p[i + 1].in - p[i].in);
    }
    return p[PointCurve::pointCount - 1].out;
}

QJsonObject AirflowSpringSettings::toJson() const
{
    QJsonObject json = SimpleEffectSettings::toJson();
    json.insert(QLatin1String("attenuation_start_airspeed"),
                JsonFields::number(attenuationStartAirspeed));
    json.insert(QLatin1String("attenuation_end_airspeed"),
                JsonFields::number(attenuationEndAirspeed));
    json.insert(QLatin1String("airspeed_force"), JsonFields::number(airspeedForce));
    json.insert(QLatin1String("thrust_force"), JsonFields::number(thrustForce));
    json.insert(QLatin1String("local_aoa_influence_strength"),
                JsonFields::number(localAoaInfluenceStrength));
    json.insert(QLatin1String("attenuation_strength"), JsonFields::number(attenuationStrength));
    return json;
}

void AirflowSpringSettings::fromJson(const QJsonObject &json)
{
    SimpleEffectSettings::fromJson(json);
    // These fallbacks match reset, so a document without the airspeeds builds the same curve that
    // reset does.
    const float start =
        JsonFields::readFloat(json, QLatin1String("attenuation_start_airspeed"), 500);
    const float end = JsonFields::readFloat(json, QLatin1String("attenuation_end_airspeed"), 1000);
    setAttenuationAirspeeds(start, end);
    airspeedForce = JsonFields::readFloat(json, QLatin1String("airspeed_force"), 0);
    thrustForce = JsonFields::readFloat(json, QLatin1String("thrust_force"), 0);
    attenuationStrength = JsonFields::readFloat(json, QLatin1String("attenuation_strength"), 0);
    localAoaInfluenceStrength =
        JsonFields::readFloat(json, QLatin1String("local_aoa_influence_strength"), 0);
}
