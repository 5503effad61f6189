/*
 * Reads every settings record through overloaded static templates, so Qt's JSON and another tree
 * type share one set of keys and defaults. Reading descends from the profile through effects and
 * axes down to each record. Every nested part goes through readRecord, which either reads it or
 * resets it. A derived record first reads its base part through a cast to the base type, then its
 * own keys. A plain field the object lacks takes the default passed to the JsonFields helper.
 */
#pragma once

#include "EffectsProfile.h"
#include "JsonFields.h"
#include "Telemetry.h"

// The reading rules of every settings record: the one definition behind the records' fromJson
// and the profile text reader. Object and Array are Qt's JSON object and array or any types
// with the same lookups (value(key), size(), at(i)) whose values answer QJsonValue's tests and
// conversions. Members of a class rather than a namespace, so that readRecord finds the readers
// declared after it.
class EffectRecordReader
{
public:
    // These defaults equal EffectRange's initializers, so an empty object gives the same range as
    // reset.
    template <typename Object> static void read(EffectRange &range, const Object &json)
    {
        range.min = JsonFields::readFloat(json, QLatin1String("min"), 0);
        range.max = JsonFields::readFloat(json, QLatin1String("max"), 100);
        range.exp = JsonFields::readFloat(json, QLatin1String("exp"), 0);
    }

    template <typename Object> static void read(CurvePoint &point, const Object &json)
    {
        point.in = JsonFields::readFloat(json, QLatin1String("in"), 0);
        point.out = JsonFields::readFloat(json, QLatin1String("out"), 0);
    }

    template <typename Array> static void read(PointCurve &curve, const Array &json)
    {
        using Object = decltype(json.at(0).toObject());
        // Every point is set. Indexes past the array's end read an empty object and get in 0 and
        // out 0, and extra array entries are ignored.
        for (int i = 0; i < PointCurve::pointCount; ++i)
            read(curve.points[i], i < json.size() ? json.at(i).toObject() : Object());
        // Marks the curve loaded even for an empty array, so the next save writes it.
        curve.initialized = true;
    }

    // Reads the record stored under `key`, or resets it when the key holds no object: a record
    // that was inactive when saved is not stored, so it comes back reset.
    template <typename Record, typename Object>
    static void readRecord(Record &record, const Object &json, QLatin1String key)
    {
        const auto value = json.value(key);
        // Any value that is not an object, such as a number, null or an array, counts as absent
        // and resets the record.
        if (value.isObject())
            read(record, value.toObject());
        else
            record.reset();
    }

    template <typename Object> static void read(SimpleEffectSettings &record, const Object &json)
    {
        // An object with neither key yields an inactive record with zero strength.
        record.active = JsonFields::readBool(json, QLatin1String("active"), false);
        record.totalEffectStrength =
            JsonFields::readFloat(json, QLatin1String("total_effect_strength"), 0);
    }

    template <typename Object> static void read(AirflowSpringSettings &record, const Object &json)
    {
        read(static_cast<SimpleEffectSettings &>(record), json);
        // Both airspeeds are read first (defaults 500 and 1000), then handed to
        // setAttenuationAirspeeds together rather than assigned one at a time.
        const float start =
            JsonFields::readFloat(json, QLatin1String("attenuation_start_airspeed"), 500);
        const float end =
            JsonFields::readFloat(json, QLatin1String("attenuation_end_airspeed"), 1000);
        record.setAttenuationAirspeeds(start, end);
        record.airspeedForce = JsonFields::readFloat(json, QLatin1String("airspeed_force"), 0);
        record.thrustForce = JsonFields::readFloat(json, QLatin1String("thrust_force"), 0);
        record.attenuationStrength =
            JsonFields::readFloat(json, QLatin1String("attenuation_strength"), 0);
        record.localAoaInfluenceStrength =
            JsonFields::readFloat(json, QLatin1String("local_aoa_influence_strength"), 0);
    }

    template <typename Object> static void read(SimpleSpringSettings &record, const Object &json)
    {
        read(static_cast<SimpleEffectSettings &>(record), json);
        // An absent or non-array curve leaves record.curve as it was, neither reset nor marked
        // initialized. This matches the writer, which leaves out a curve that was never loaded.
        const auto value = json.value(QLatin1String("curve"));
        if (value.isArray())
            read(record.curve, value.toArray());
    }

    template <typename Object> static void read(GenericShakerSettings &record, const Object &json)
    {
        read(static_cast<SimpleEffectSettings &>(record), json);
        // Unlike the curve, a missing speed or frequency range is reset to its defaults.
        readRecord(record.speed, json, QLatin1String("speed"));
        readRecord(record.frequency, json, QLatin1String("frequency"));
    }

    template <typename Object> static void read(AoAShakerSettings &record, const Object &json)
    {
        // Casting to the generic shaker type selects its overload, which also reads the active and
        // strength fields.
        read(static_cast<GenericShakerSettings &>(record), json);
        readRecord(record.aoa, json, QLatin1String("aoa"));
    }

    template <typename Object> static void read(LandingJoltSettings &record, const Object &json)
    {
        // Example: a missing effect_time gives 250, and -5 is raised to 0.
        read(static_cast<GenericShakerSettings &>(record), json);
        // A negative time would keep the jolt shaking without end.
        record.effectTime =
            qMax(0, JsonFields::readWholeNumber(json, QLatin1String("effect_time"), 250));
    }

    template <typename Object> static void read(DirectXSettings &record, const Object &json)
    {
        read(static_cast<SimpleEffectSettings &>(record), json);
        record.trimmer = JsonFields::readFloat(json, QLatin1String("trimmer"), 0);
        record.force = JsonFields::readFloat(json, QLatin1String("force"), 0);
        record.periodic = JsonFields::readFloat(json, QLatin1String("periodic"), 0);
    }

    template <typename Object> static void read(CondorShakerSettings &record, const Object &json)
    {
        read(static_cast<SimpleEffectSettings &>(record), json);
        readRecord(record.frequency, json, QLatin1String("frequency"));
    }

    template <typename Object> static void read(SmartDampeningSettings &record, const Object &json)
    {
        read(static_cast<SimpleEffectSettings &>(record), json);
        record.staticDampening = JsonFields::readFloat(json, QLatin1String("static_dampening"), 0);
        record.dynamicDampening =
            JsonFields::readFloat(json, QLatin1String("dynamic_dampening"), 0);
    }

    // The order of these reads carries no meaning, since each record is looked up by its own key.
    template <typename Object> static void read(AxisEffectsSettings &axis, const Object &json)
    {
        readRecord(axis.airflowSpring, json, QLatin1String("airflow_spring"));
        readRecord(axis.simpleSpring, json, QLatin1String("simple_spring"));
        readRecord(axis.elevatorWeight, json, QLatin1String("elevator_weight"));
        readRecord(axis.aoaShaker, json, QLatin1String("aoa_shaker"));
        readRecord(axis.gearShaker, json, QLatin1String("gear_shaker"));
        readRecord(axis.flapsShaker, json, QLatin1String("flaps_shaker"));
        readRecord(axis.airbrakeShaker, json, QLatin1String("airbrake_shaker"));
        readRecord(axis.onGroundShaker, json, QLatin1String("on_ground_shaker"));
        readRecord(axis.landingJolt, json, QLatin1String("landing_jolt"));
        readRecord(axis.il2Shaker, json, QLatin1String("il2_shaker"));
        readRecord(axis.directX, json, QLatin1String("direct_x"));
        readRecord(axis.condorShaker, json, QLatin1String("condor_shaker"));
        readRecord(axis.smartDamper, json, QLatin1String("smart_damper"));
        readRecord(axis.gForceSpring, json, QLatin1String("g_force_spring"));
        readRecord(axis.aoaSpring, json, QLatin1String("aoa_spring"));
    }

    template <typename Object> static void read(EffectsSettings &settings, const Object &json)
    {
        // A missing axis object resets that whole axis through its reset.
        readRecord(settings.ailerons, json, QLatin1String("ailerons"));
        readRecord(settings.elevator, json, QLatin1String("elevator"));
        readRecord(settings.rudder, json, QLatin1String("rudder"));
        readRecord(settings.throttleCollective, json, QLatin1String("throttle_collective"));
    }

    template <typename Object>
    static void read(EffectsProfileMetadata &metadata, const Object &json)
    {
        // With QJsonValue, toString gives an empty string for a missing or non-string value.
        metadata.flightModule = json.value(QLatin1String("flight_module")).toString();
        metadata.comment = json.value(QLatin1String("comment")).toString();
        // A missing source reads as 0 before the range test.
        const int source =
            JsonFields::readWholeNumber(json, QLatin1String("flight_data_source"), 0);
        // The user interface indexes its tables by the source, so an unknown one reads as none.
        const bool known = source >= Telemetry::TELEMETRY_SOURCE_NONE &&
                           source <= Telemetry::TELEMETRY_SOURCE_CONDOR;
        metadata.flightDataSource = known ? source : Telemetry::TELEMETRY_SOURCE_NONE;
    }

    template <typename Object> static void read(EffectsProfile &profile, const Object &json)
    {
        // A profile object with neither key comes out fully reset.
        readRecord(profile.effects, json, QLatin1String("effects"));
        readRecord(profile.metadata, json, QLatin1String("metadata"));
    }
};
