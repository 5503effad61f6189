#include "JsonFields.h"

#include <cfloat>
#include <climits>
#include <cmath>

namespace JsonFields {

namespace {

// Half a unit in the last place above the largest float: every double below it rounds to a finite
// float (the common printing 3.4028235e38 of the largest float among them), the rest overflow.
constexpr double floatOverflow = double(FLT_MAX) + 0x1p103;

} // namespace

float narrowed(double number, float missing)
{
    const double magnitude = std::fabs(number);
    if (!(magnitude < floatOverflow))
        return missing;
    // Said outright rather than left to the conversion, which need not round beyond FLT_MAX.
    if (magnitude > double(FLT_MAX))
        return std::signbit(number) ? -FLT_MAX : FLT_MAX;
    return float(number);
}

int wholeNumber(double number)
{
    if (!(number >= double(INT_MIN) && number <= double(INT_MAX)) || std::trunc(number) != number)
        return 0;
    return int(number);
}

bool readBool(const QJsonObject &object, QLatin1String key, bool missing)
{
    const QJsonValue value = object.value(key);
    return value.isBool() ? value.toBool() : missing;
}

float readFloat(const QJsonObject &object, QLatin1String key, float missing)
{
    const QJsonValue value = object.value(key);
    return value.isDouble() ? narrowed(value.toDouble(), missing) : missing;
}

int readWholeNumber(const QJsonObject &object, QLatin1String key, int missing)
{
    const QJsonValue value = object.value(key);
    return value.isDouble() ? wholeNumber(value.toDouble()) : missing;
}

qint64 lowWord(int64_t value)
{
    return int32_t(uint32_t(uint64_t(value) & 0xFFFFFFFFu));
}

} // namespace JsonFields
