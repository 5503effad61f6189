#include "TelemetrySourceCondor2.h"

#include "TelemetryNumbers.h"

#include <optional>

namespace {

constexpr double MS_TO_KMH = 3.6;

// Most lines of a datagram carry other keys; the first byte turns them away cheaply.
bool startsWithKey(QByteArrayView line, QByteArrayView key)
{
    return !line.isEmpty() && line.front() == key.front() && line.startsWith(key);
}

// The text between the first "=" and the next one (or the end of the line); a line without
// "=" has no value and is ignored.
std::optional<float> valueOf(QByteArrayView line)
{
    const qsizetype start = line.indexOf('=');
    if (start < 0)
        return std::nullopt;
    qsizetype end = line.indexOf('=', start + 1);
    if (end < 0)
        end = line.size();
    return TelemetryNumbers::parseFloat(line.sliced(start + 1, end - start - 1));
}

} // namespace

TelemetrySourceCondor2::TelemetrySourceCondor2(QObject *parent, quint16 port)
    : TelemetrySourceUdp(parent, port)
{
}

void TelemetrySourceCondor2::parse(const QByteArray &datagram)
{
    const QByteArrayView text(datagram);
    qsizetype start = 0;
    while (start <= text.size()) {
        qsizetype end = text.indexOf('\n', start);
        if (end < 0)
            end = text.size();
        parseLine(text.sliced(start, end - start));
        start = end + 1;
    }
}

// Keys are prefixes matched at the very start of the line, before any white space is removed.
void TelemetrySourceCondor2::parseLine(QByteArrayView line)
{
    if (startsWithKey(line, "airspeed")) {
        if (const auto value = valueOf(line))
            telemetry.setAirspeed(toFiniteFloat(double(*value) * MS_TO_KMH));
    } else if (startsWithKey(line, "gforce")) {
        if (const auto value = valueOf(line))
            telemetry.gForce = *value;
    } else if (startsWithKey(line, "turbulencestrength")) {
        if (const auto value = valueOf(line))
            telemetry.turbulenceStrength = *value;
    }
}

QString TelemetrySourceCondor2::aircraftName(const QByteArray &)
{
    return QStringLiteral("Generic glider");
}

Telemetry::Source TelemetrySourceCondor2::sourceId()
{
    return Telemetry::TELEMETRY_SOURCE_CONDOR;
}

void TelemetrySourceCondor2::startupTick(float) {}

void TelemetrySourceCondor2::emitTelemetry()
{
    emit telemetryChanged(telemetry);
}

void TelemetrySourceCondor2::emitEmptyTelemetry()
{
    emit telemetryChanged(emptyTelemetry);
}
