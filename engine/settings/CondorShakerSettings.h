#pragma once

#include "EffectRange.h"
#include "SimpleEffectSettings.h"

// Stored and edited for Condor 2 profiles; no force is computed from it.
struct CondorShakerSettings : SimpleEffectSettings
{
    // Hz.
    EffectRange frequency;

    void reset();

    // JSON form of the profile documents; the reader fills the record and never fails.
    QJsonObject toJson() const;
    void fromJson(const QJsonObject &json);
};
