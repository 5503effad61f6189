#include "TelemetryNumbers.h"

#include <QString>
#include <algorithm>
#include <charconv>

namespace {

bool isAscii(QByteArrayView text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return uchar(c) < 0x80; });
}

// Rounded once, from the text straight to the nearest float: going through a double first can
// round a text just below the overflow midpoint up onto it. from_chars knows no locale, and it
// reports an overflow (and an underflow to zero) as out of range.
float nearestFloat(QByteArrayView number)
{
    const char *begin = number.begin();
    const char *end = number.end();
    if (begin != end && *begin == '+') {
        ++begin;
        if (begin != end && *begin == '-')
            return 0;
    }
    float value = 0;
    const auto [stop, error] = std::from_chars(begin, end, value);
    if (error != std::errc() || stop != end)
        return 0;
    return toFiniteFloat(value);
}

} // namespace

float TelemetryNumbers::parseFloat(QByteArrayView text)
{
    if (isAscii(text))
        return nearestFloat(text.trimmed());
    // Unicode white space around a number is skipped like ASCII white space; anything else
    // beyond ASCII (another minus sign, other digits) makes the text no number.
    const QString trimmed = QString::fromUtf8(text).trimmed();
    if (std::any_of(trimmed.begin(), trimmed.end(), [](QChar c) { return c.unicode() >= 0x80; }))
        return 0;
    return nearestFloat(trimmed.toLatin1());
}
