#include "JsonFields.h"

#include <cfloat>
#include <climits>
#include <cmath>

namespace JsonFields {

bool readBool(const QJsonObject &object, QLatin1String key, bool missing)
{
    const QJsonValue value = object.value(key);
    return value.isBool() ? value.toBool() : missing;
}

float readFloat(const QJsonObject &object, QLatin1String key, float missing)
{
    const QJsonValue value = object.value(key);
    if (!value.isDouble())
        return missing;
    const double number = value.toDouble();
    if (!(std::fabs(number) <= double(FLT_MAX)))
        return missing;
    return float(number);
}

int readWholeNumber(const QJsonObject &object, QLatin1String key, int missing)
{
    const QJsonValue value = object.value(key);
    if (!value.isDouble())
        return missing;
    const double number = value.toDouble();
    if (!(number >= double(INT_MIN) && number <= double(INT_MAX)) || std::trunc(number) != number)
        return 0;
    return int(number);
}

qint64 lowWord(int64_t value)
{
    return int32_t(uint32_t(uint64_t(value) & 0xFFFFFFFFu));
}

} // namespace JsonFields
