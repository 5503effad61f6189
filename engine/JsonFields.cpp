/*
 * Checks that keep a number read from a document within what its field can hold.
 */
#include "JsonFields.h"

#include <cfloat>
#include <climits>
#include <cmath>

namespace JsonFields {

float narrowed(double number, float missing)
{
    // The comparison also fails for NaN, so NaN and 1e39 both give missing.
    if (!(std::fabs(number) <= double(FLT_MAX)))
        return missing;
    return float(number);
}

int wholeNumber(double number)
{
    if (!(number >= double(INT_MIN) && number <= double(INT_MAX)) || std::trunc(number) != number)
        return 0;
    return int(number);
}

qint64 lowWord(int64_t value)
{
    // The low 32 bits are read as signed: 0x100000005 gives 5, and a low word of 0xFFFFFFFF gives
    // -1.
    return int32_t(uint32_t(uint64_t(value) & 0xFFFFFFFFu));
}

} // namespace JsonFields
