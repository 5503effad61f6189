#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QLatin1String>
#include <cstdint>

// Reading and writing of the single fields of the effect settings documents. A reader never
// fails: a missing key, a value of another JSON type or a value the field cannot hold gives the
// value the caller names for a missing key.
namespace JsonFields {

// A number narrowed to float; a number that overflows the float range counts as missing.
float narrowed(double number, float missing);
// A whole number within the int range; any other number gives 0.
int wholeNumber(double number);

bool readBool(const QJsonObject &object, QLatin1String key, bool missing);
float readFloat(const QJsonObject &object, QLatin1String key, float missing);
int readWholeNumber(const QJsonObject &object, QLatin1String key, int missing);

// Reads the record stored under `key`, or resets it when the key holds no object: a record that
// was inactive when saved is not stored, so it comes back reset.
template <typename Record>
void readRecord(Record &record, const QJsonObject &object, QLatin1String key)
{
    const QJsonValue value = object.value(key);
    if (value.isObject())
        record.fromJson(value.toObject());
    else
        record.reset();
}

// A float written with its exact value widened to double.
inline QJsonValue number(float value)
{
    return QJsonValue(double(value));
}
// The low 32 bits of a 64-bit count, as the integer a document stores.
qint64 lowWord(int64_t value);

} // namespace JsonFields
