#pragma once

#include <QObject>

#include "EffectsProfileMetadata.h"
#include "EffectsSettings.h"

// A stored effect profile: what it is for, and the effect settings of all four axes.
class EffectsProfile
{
    Q_GADGET

public:
    enum EffectType : unsigned
    {
        EFFECT_TYPE_NATURAL_AIRFLOW = 0,
        EFFECT_TYPE_SIMPLE_SPRING = 1,
        EFFECT_TYPE_ELEVATOR_WEIGHT = 2,
        EFFECT_TYPE_DIRECT_X_FFB = 3,
        EFFECT_TYPE_LANDING_JOLT = 4,
        EFFECT_TYPE_AOA_SHAKER = 5,
        EFFECT_TYPE_EXTENDED_GEAR_SHAKER = 6,
        EFFECT_TYPE_EXTENDED_FLAPS_SHAKER = 7,
        EFFECT_TYPE_EXTENDED_AIRBRAKES_SHAKER = 8,
        EFFECT_TYPE_ON_GROUND_ROLLING_SHAKER = 9,
        EFFECT_TYPE_IL2_SHAKING = 10,
        EFFECT_TYPE_CONDOR_SHAKER = 11,
        EFFECT_TYPE_SMART_DAMPER = 12,
        EFFECT_TYPE_G_FORCE_SPRING = 13,
        EFFECT_TYPE_AOA_SPRING = 14,
        EFFECT_TYPE_NATURAL_AIRFLOW_V2 = 15,
    };
    Q_ENUM(EffectType)

    EffectsProfileMetadata metadata;
    EffectsSettings effects;

    void reset();

    // JSON form of the profile documents; the reader fills the record and never fails.
    QJsonObject toJson() const;
    void fromJson(const QJsonObject &json);
};
