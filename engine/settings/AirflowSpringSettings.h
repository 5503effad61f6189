#pragma once

#include "PointCurve.h"
#include "SimpleEffectSettings.h"

// The natural airflow spring: an airspeed and a thrust term, attenuated between two airspeeds.
struct AirflowSpringSettings : SimpleEffectSettings
{
    float airspeedForce = 0;
    float thrustForce = 0;
    float attenuationStrength = 100;
    float localAoaInfluenceStrength = 0;
    // Derived from the two airspeeds by setAttenuationAirspeeds; never stored.
    PointCurve attenuationCurve;
    float attenuationStartAirspeed = 500;
    float attenuationEndAirspeed = 1000;

    void reset();
    // Stores both airspeeds (km/h) and rebuilds the attenuation curve from them.
    void setAttenuationAirspeeds(float start, float end);
    // The attenuation at x, a position 0..1 between the two airspeeds.
    float attenuation(float x) const;

    // JSON form of the profile documents; the reader fills the record and never fails.
    QJsonObject toJson() const;
    void fromJson(const QJsonObject &json);
};
