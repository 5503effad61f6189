#pragma once

#include <QJsonObject>

// The fields every effect record begins with; used alone by the elevator weight and IL-2 shaker.
struct SimpleEffectSettings
{
    bool active = false;
    // Percent, 0..100.
    float totalEffectStrength = 0;

    void reset();

    // JSON form of the profile documents; the reader fills the record and never fails.
    QJsonObject toJson() const;
    void fromJson(const QJsonObject &json);
};
