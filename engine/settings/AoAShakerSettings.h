#pragma once

#include "GenericShakerSettings.h"

// A shaker that also rises over an angle-of-attack range.
struct AoAShakerSettings : GenericShakerSettings
{
    // Degrees.
    EffectRange aoa;

    void reset();

    // JSON form of the profile documents; the reader fills the record and never fails.
    QJsonObject toJson() const;
    void fromJson(const QJsonObject &json);
};
