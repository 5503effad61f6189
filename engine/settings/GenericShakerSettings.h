#pragma once

#include "EffectRange.h"
#include "SimpleEffectSettings.h"

// A shaker rising over an airspeed range: gear, flaps, airbrake and on-ground rolling.
struct GenericShakerSettings : SimpleEffectSettings
{
    // km/h.
    EffectRange speed;
    // Hz.
    EffectRange frequency;

    void reset();

    // JSON form of the profile documents; the reader fills the record and never fails.
    QJsonObject toJson() const;
    void fromJson(const QJsonObject &json);
};
