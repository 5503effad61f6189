/*
 * Holds the four per-axis effect blocks under fixed indices 0..3 and moves them to and from a JSON
 * object keyed by axis name. The metatype is registered during static initialization, before any
 * queued signal carries the value. fromJson hands each block to JsonFields::readRecord, so a
 * missing or non-object axis key resets that block instead of failing.
 */
#include "EffectsSettings.h"

#include "JsonFields.h"

#include <utility>

namespace {

// Settings cross from the user interface to the engine thread in queued connections.
const bool metaTypeRegistered = [] {
    qRegisterMetaType<EffectsSettings>("EffectsSettings");
    return true;
}();

} // namespace

void EffectsSettings::reset()
{
    ailerons.reset();
    elevator.reset();
    rudder.reset();
    throttleCollective.reset();
}

const AxisEffectsSettings &EffectsSettings::axis(int index) const
{
    Q_ASSERT(index >= 0 && index < axisCount);
    switch (index) {
    case 0:
        return ailerons;
    case 1:
        return elevator;
    case 2:
        return rudder;
    default:
        // Index 3 lands here. When Q_ASSERT is compiled out, any out-of-range index also returns
        // throttleCollective.
        return throttleCollective;
    }
}

AxisEffectsSettings &EffectsSettings::axis(int index)
{
    // The non-const overload reuses the const switch. The referenced member belongs to a non-const
    // object, so writing through the returned reference is allowed.
    return const_cast<AxisEffectsSettings &>(std::as_const(*this).axis(index));
}

QJsonObject EffectsSettings::toJson() const
{
    return {{QLatin1String("ailerons"), ailerons.toJson()},
            {QLatin1String("elevator"), elevator.toJson()},
            {QLatin1String("rudder"), rudder.toJson()},
            {QLatin1String("throttle_collective"), throttleCollective.toJson()}};
}

void EffectsSettings::fromJson(const QJsonObject &json)
{
    JsonFields::readRecord(ailerons, json, QLatin1String("ailerons"));
    JsonFields::readRecord(elevator, json, QLatin1String("elevator"));
    JsonFields::readRecord(rudder, json, QLatin1String("rudder"));
    JsonFields::readRecord(throttleCollective, json, QLatin1String("throttle_collective"));
}
