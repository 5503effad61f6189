#pragma once

#include "SimpleEffectSettings.h"

// Damper gains sent to the device, in percent (0..500 in the editor).
struct SmartDampeningSettings : SimpleEffectSettings
{
    float staticDampening = 0;
    float dynamicDampening = 0;

    void reset();

    // JSON form of the profile documents; the reader fills the record and never fails.
    QJsonObject toJson() const;
    void fromJson(const QJsonObject &json);
};
