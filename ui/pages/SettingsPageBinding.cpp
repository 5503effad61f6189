/*
 * Implements the non-template part of the binding: one connection per box that writes and signals,
 * the conversion of record values to spin box integers, and the push rule for minimum and maximum
 * pairs.
 */
#include "SettingsPageBinding.h"

#include "EffectRange.h"

#include <QSpinBox>

#include <algorithm>
#include <cmath>
#include <utility>

SettingsPageBinding::SettingsPageBinding(bool &loading, std::function<void()> changed)
    : loading(loading), changed(std::move(changed))
{
}

void SettingsPageBinding::bindWrite(QSpinBox *box, std::function<bool(int)> write) const
{
    // The box is the context object, so the connection ends with the box; the lambda holds this,
    // so the binding has to outlive the box's signals.
    QObject::connect(box, &QSpinBox::valueChanged, box, [this, box, write = std::move(write)] {
        if (loading || !write(box->value()))
            return;
        changed();
    });
}

int SettingsPageBinding::displayValue(float value, int minimum, int maximum)
{
    // Example in a 0..100 box: 42.9 shows 42, -3.7 shows 0 and NaN shows 0.
    if (!std::isfinite(value))
        return minimum;
    // Every int is exact as a double, so the clamped value always fits.
    return int(std::clamp(double(value), double(minimum), double(maximum)));
}

void SettingsPageBinding::show(QSpinBox *box, float value)
{
    box->setValue(displayValue(value, box->minimum(), box->maximum()));
}

void SettingsPageBinding::show(QSpinBox *box, qint64 value)
{
    // The value is clamped in 64 bits before narrowing, so 5000000000 in a 0..99 box shows 99.
    box->setValue(int(std::clamp(value, qint64(box->minimum()), qint64(box->maximum()))));
}

void SettingsPageBinding::showRange(QSpinBox *min, QSpinBox *max, QSpinBox *exp,
                                    const EffectRange &range)
{
    show(min, range.min);
    show(max, range.max);
    show(exp, range.exp);
}

void SettingsPageBinding::pushMaximumAbove(QSpinBox *maximum, int minimumValue)
{
    if (maximum->value() <= minimumValue)
        maximum->setValue(minimumValue + 1);
}

void SettingsPageBinding::pushMinimumBelow(QSpinBox *minimum, int maximumValue)
{
    if (minimum->value() >= maximumValue)
        minimum->setValue(maximumValue - 1);
}
