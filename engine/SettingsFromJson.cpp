/*
 * Fills each effect record from JSON by handing the record and the JSON value to
 * EffectRecordReader::read, whose overload is picked by the record's static type. None of these
 * members parses anything itself. Which keys are read, and what happens to missing or ill-typed
 * ones, is settled by those read overloads alone.
 */
#include "EffectRecordReader.h"

#include <QJsonArray>
#include <QJsonObject>

// The record is passed as *this by non-const reference, so read fills it in place and nothing is
// returned.
void EffectRange::fromJson(const QJsonObject &json)
{
    EffectRecordReader::read(*this, json);
}
void CurvePoint::fromJson(const QJsonObject &json)
{
    EffectRecordReader::read(*this, json);
}
// PointCurve alone is read from a QJsonArray, matching PointCurve::toJson, which writes one object
// per point.
void PointCurve::fromJson(const QJsonArray &json)
{
    EffectRecordReader::read(*this, json);
}
void SimpleEffectSettings::fromJson(const QJsonObject &json)
{
    EffectRecordReader::read(*this, json);
}
void AirflowSpringSettings::fromJson(const QJsonObject &json)
{
    EffectRecordReader::read(*this, json);
}
void SimpleSpringSettings::fromJson(const QJsonObject &json)
{
    EffectRecordReader::read(*this, json);
}
void GenericShakerSettings::fromJson(const QJsonObject &json)
{
    EffectRecordReader::read(*this, json);
}
void AoAShakerSettings::fromJson(const QJsonObject &json)
{
    EffectRecordReader::read(*this, json);
}
void LandingJoltSettings::fromJson(const QJsonObject &json)
{
    EffectRecordReader::read(*this, json);
}
void DirectXSettings::fromJson(const QJsonObject &json)
{
    EffectRecordReader::read(*this, json);
}
void CondorShakerSettings::fromJson(const QJsonObject &json)
{
    EffectRecordReader::read(*this, json);
}
void SmartDampeningSettings::fromJson(const QJsonObject &json)
{
    EffectRecordReader::read(*this, json);
}
void AxisEffectsSettings::fromJson(const QJsonObject &json)
{
    EffectRecordReader::read(*this, json);
}
// The top-level settings and the profile take the same single call as the leaf records; their read
// overloads decide how the nested parts are handled.
void EffectsSettings::fromJson(const QJsonObject &json)
{
    EffectRecordReader::read(*this, json);
}
void EffectsProfileMetadata::fromJson(const QJsonObject &json)
{
    EffectRecordReader::read(*this, json);
}
void EffectsProfile::fromJson(const QJsonObject &json)
{
    EffectRecordReader::read(*this, json);
}
