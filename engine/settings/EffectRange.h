#pragma once

#include <QJsonObject>

#include "EffectMath.h"

// An input range over which an effect value rises, with a curvature.
struct EffectRange
{
    float min = 0;
    float max = 100;
    // Curvature in percent, -100..100.
    float exp = 0;

    void reset();
    // The value at position t (0..1) of the range, shaped by its curvature.
    float valueAt(float t) const { return min + (max - min) * ease(t, exp / 100); }
    // Where value lies in the range, limited to 0..1. An empty range (min = max) is a threshold:
    // 1 above it, 0 at or below it. A NaN value gives 0.
    float position(float value) const
    {
        const float span = max - min;
        if (span == 0)
            return value > min ? 1 : 0;
        const float p = (value - min) / span;
        if (!(p > 0))
            return 0;
        return p > 1 ? 1 : p;
    }

    // JSON form of the profile documents; the reader fills the record and never fails.
    QJsonObject toJson() const;
    void fromJson(const QJsonObject &json);
};
