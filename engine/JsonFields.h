#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QLatin1String>
#include <cstdint>

// Reading and writing of the single fields of the effect settings documents. A reader never
// fails: a missing key, a value of another JSON type or a value the field cannot hold gives the
// value the caller names for a missing key.
namespace JsonFields {

bool readBool(const QJsonObject &object, QLatin1String key, bool missing);
// A number narrowed to float; a number beyond the float range counts as missing.
float readFloat(const QJsonObject &object, QLatin1String key, float missing);
// A whole number within the int range; any other number reads as 0.
int readWholeNumber(const QJsonObject &object, QLatin1String key, int missing);

// A float written with its exact value widened to double.
inline QJsonValue number(float value)
{
    return QJsonValue(double(value));
}
// The low 32 bits of a 64-bit count, as the integer a document stores.
qint64 lowWord(int64_t value);

} // namespace JsonFields
