#include "TelemetryNumbers.h"

#include <QString>
#include <algorithm>
#include <cmath>

namespace {

bool isAscii(QByteArrayView text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return uchar(c) < 0x80; });
}

} // namespace

float TelemetryNumbers::finiteOrZero(float value)
{
    return std::isfinite(value) ? value : 0.f;
}

float TelemetryNumbers::toFiniteFloat(QByteArrayView text)
{
    bool ok = false;
    // Text beyond ASCII is decoded first, so that Unicode white space around a number is
    // skipped like ASCII white space.
    const float value = isAscii(text) ? text.toFloat(&ok) : QString::fromUtf8(text).toFloat(&ok);
    return ok ? finiteOrZero(value) : 0.f;
}
