#include "TelemetryNumbers.h"

#include <QString>
#include <algorithm>

namespace {

bool isAscii(QByteArrayView text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return uchar(c) < 0x80; });
}

} // namespace

float TelemetryNumbers::parseFloat(QByteArrayView text)
{
    bool ok = false;
    // Text beyond ASCII is decoded first, so that Unicode white space around a number is
    // skipped like ASCII white space.
    const double value = isAscii(text) ? text.toDouble(&ok) : QString::fromUtf8(text).toDouble(&ok);
    return ok ? toFiniteFloat(value) : 0.f;
}
