#pragma once

#include "SimpleEffectSettings.h"

// Scaling of the device's own DirectX effects, in percent.
struct DirectXSettings : SimpleEffectSettings
{
    float trimmer = 0;
    float force = 0;
    float periodic = 0;

    void reset();

    // JSON form of the profile documents; the reader fills the record and never fails.
    QJsonObject toJson() const;
    void fromJson(const QJsonObject &json);
};
