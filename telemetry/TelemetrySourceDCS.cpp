/*
 * Reads DCS World datagrams of ";"-separated text fields into a DCSTelemetry record. parse splits
 * each datagram into the fixed field list and reads its numbers. It scales the gear, airbrake and
 * flaps fractions to percent and emits landed when the on-ground flag turns on. aircraftName reads
 * only the first field, which the UDP base asks for on the first datagram, before any parse. The
 * record persists between datagrams so that the on-ground change can be seen.
 */
#include "TelemetrySourceDCS.h"

#include "TelemetryNumbers.h"

#include <algorithm>
#include <array>

namespace {

// Field positions in datagram order; FIELD_COUNT sizes the split, so any fields past the last one
// are dropped.
enum Field
{
    FIELD_AIRCRAFT_NAME,
    FIELD_AIRSPEED,
    FIELD_VERTICAL_SPEED,
    FIELD_AOA,
    FIELD_G_FORCE,
    FIELD_GEAR,
    FIELD_AIRBRAKE,
    FIELD_FLAPS,
    FIELD_PROP_AIRFLOW,
    FIELD_ON_GROUND,
    FIELD_COUNT
};

using Fields = std::array<QByteArrayView, FIELD_COUNT>;

// Fields the datagram does not have stay empty, so they read as 0 and as not on ground.
Fields splitFields(QByteArrayView datagram)
{
    Fields fields;
    qsizetype start = 0;
    // Each slot takes the text up to the next ";" or the end; once the text is used up the
    // remaining slots stay empty. For "A;1" the slots are "A" and "1", then start becomes 4, past
    // the size 3, and the loop stops.
    for (QByteArrayView &field : fields) {
        if (start > datagram.size())
            break;
        qsizetype end = datagram.indexOf(';', start);
        if (end < 0)
            end = datagram.size();
        field = datagram.sliced(start, end - start);
        start = end + 1;
    }
    return fields;
}

float percent(QByteArrayView field)
{
    // A fraction such as "0.5" becomes 50.
    return toFiniteFloat(TelemetryNumbers::parseFloat(field) * 100.f);
}

// Digits with an optional sign and white space around them. The number conversion alone would
// take the text before a NUL byte for the whole field.
bool isDecimalInteger(QByteArrayView field)
{
    QByteArrayView digits = field.trimmed();
    if (digits.startsWith('+') || digits.startsWith('-'))
        digits = digits.sliced(1);
    return !digits.isEmpty() &&
           std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool isOnGround(QByteArrayView field)
{
    if (!isDecimalInteger(field))
        return false;
    bool ok = false;
    // Reached only for plain digits, so "1" or "-2" counts as on ground, while "0", "1.0" or an
    // empty field does not.
    const int value = field.toInt(&ok, 10);
    return ok && value != 0;
}

} // namespace

TelemetrySourceDCS::TelemetrySourceDCS(QObject *parent, quint16 port)
    : TelemetrySourceUdp(parent, port)
{
}

void TelemetrySourceDCS::parse(const QByteArray &datagram)
{
    using TelemetryNumbers::parseFloat;
    const Fields fields = splitFields(datagram);
    telemetry.setAirspeed(parseFloat(fields[FIELD_AIRSPEED]));
    telemetry.verticalSpeed = parseFloat(fields[FIELD_VERTICAL_SPEED]);
    telemetry.aoa = parseFloat(fields[FIELD_AOA]);
    telemetry.gForce = parseFloat(fields[FIELD_G_FORCE]);
    telemetry.gear = percent(fields[FIELD_GEAR]);
    telemetry.airbrake = percent(fields[FIELD_AIRBRAKE]);
    telemetry.flaps = percent(fields[FIELD_FLAPS]);
    telemetry.propAirflow = parseFloat(fields[FIELD_PROP_AIRFLOW]);

    const bool onGround = isOnGround(fields[FIELD_ON_GROUND]);
    // Only the change from airborne to on ground emits landed, carrying this datagram's vertical
    // speed and airspeed.
    if (onGround && !telemetry.onGround)
        emit landed(telemetry.verticalSpeed, telemetry.airspeed());
    telemetry.onGround = onGround;
}

QString TelemetrySourceDCS::aircraftName(const QByteArray &datagram)
{
    return QString::fromUtf8(splitFields(datagram)[FIELD_AIRCRAFT_NAME]);
}

Telemetry::Source TelemetrySourceDCS::sourceId()
{
    return Telemetry::TELEMETRY_SOURCE_DCS;
}

void TelemetrySourceDCS::startupTick(float) {}

void TelemetrySourceDCS::emitTelemetry()
{
    emit telemetryChanged(telemetry);
}

void TelemetrySourceDCS::emitEmptyTelemetry()
{
    emit telemetryChanged(emptyTelemetry);
}
