#pragma once

#include <QMetaType>

#include "AxisEffectsSettings.h"

// The whole effect configuration: one block per axis, in axis order 0..3.
struct EffectsSettings
{
    static constexpr int axisCount = 4;

    AxisEffectsSettings ailerons;
    AxisEffectsSettings elevator;
    AxisEffectsSettings rudder;
    AxisEffectsSettings throttleCollective;

    void reset();
    // The block of axis 0..3 (ailerons, elevator, rudder, throttle/collective).
    const AxisEffectsSettings &axis(int index) const;
    AxisEffectsSettings &axis(int index);

    // JSON form of the profile documents; the reader fills the record and never fails.
    QJsonObject toJson() const;
    void fromJson(const QJsonObject &json);
};

Q_DECLARE_METATYPE(EffectsSettings)
