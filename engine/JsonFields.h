#pragma once

#include <QJsonValue>
#include <QLatin1String>
#include <cstdint>

// Reading and writing of the single fields of the effect settings documents. A reader never
// fails: a missing key, a value of another JSON type or a value the field cannot hold gives the
// value the caller names for a missing key. The readers take any object with the lookup of
// QJsonObject (value(key) giving a value with QJsonValue's tests and conversions), so Qt's
// objects and the parsed profile text share them.
namespace JsonFields {

// A number narrowed to float; a number beyond the float range counts as missing.
float narrowed(double number, float missing);
// A whole number within the int range; any other number gives 0.
int wholeNumber(double number);

template <typename Object> bool readBool(const Object &object, QLatin1String key, bool missing)
{
    const auto value = object.value(key);
    return value.isBool() ? value.toBool() : missing;
}

template <typename Object> float readFloat(const Object &object, QLatin1String key, float missing)
{
    const auto value = object.value(key);
    return value.isDouble() ? narrowed(value.toDouble(), missing) : missing;
}

template <typename Object> int readWholeNumber(const Object &object, QLatin1String key, int missing)
{
    const auto value = object.value(key);
    return value.isDouble() ? wholeNumber(value.toDouble()) : missing;
}

// A float written with its exact value widened to double.
inline QJsonValue number(float value)
{
    return QJsonValue(double(value));
}
// The low 32 bits of a 64-bit count, as the integer a document stores.
qint64 lowWord(int64_t value);

} // namespace JsonFields
