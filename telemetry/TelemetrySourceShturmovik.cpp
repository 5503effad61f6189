/*
 * Decodes IL-2 datagrams: a header whose byte 10 holds the record count, then records made of a
 * two-byte little-endian identifier, a signed value-count byte and that many little-endian floats.
 * readRecord walks the records and hands each one's first four values to store, which keeps them
 * in fields that persist across datagrams. After the walk, deriveTelemetry rebuilds the whole
 * record from those fields, so an identifier missing from one datagram keeps its last value. Climb
 * values go through a ring of differences whose sum is the vertical speed.
 */
#include "TelemetrySourceShturmovik.h"

#include "FiniteFloat.h"

#include <QtEndian>
#include <algorithm>
#include <numeric>

namespace {

constexpr qsizetype RECORD_COUNT_OFFSET = 10;
constexpr qsizetype FIRST_RECORD_OFFSET = 11;
constexpr qsizetype RECORD_HEADER_SIZE = 3;
constexpr qsizetype VALUE_SIZE = 4;
static_assert(sizeof(float) == VALUE_SIZE, "IL-2 values are IEEE 754 single-precision floats");

enum RecordId : quint16
{
    ID_ENGINE_FACTORS_A = 0,
    ID_ENGINE_FACTORS_B = 1,
    ID_GEAR = 4,
    ID_GROUND_CONTACT = 5,
    ID_AIRSPEED = 6,
    ID_AOA = 7,
    ID_RECORD8 = 8,
    ID_RECORD9 = 9,
    ID_CLIMB = 10,
    ID_FLAPS = 11,
    ID_AIRBRAKE = 12,
};

// Thrust is the engines' mean product of the two factor lists on this scale, at most 1.
constexpr float THRUST_SCALE_A = 100000.f;
constexpr float THRUST_SCALE_B = 3700.f;
constexpr double GROUND_CONTACT_THRESHOLD = 0.01;
constexpr double MS_TO_KMH = 3.6;
constexpr double RADIANS_TO_DEGREES = 57.2958;

} // namespace

// An empty list has no mean; it counts as 0.
float TelemetrySourceShturmovik::ValueList::mean() const
{
    if (count == 0)
        return 0;
    return std::accumulate(values.begin(), values.begin() + count, 0.f) / float(count);
}

TelemetrySourceShturmovik::TelemetrySourceShturmovik(QObject *parent, quint16 port)
    : TelemetrySourceUdp(parent, port)
{
}

// A datagram that ends early or announces a negative value count stops being read there; what
// was stored before stays.
void TelemetrySourceShturmovik::parse(const QByteArray &datagram)
{
    if (datagram.size() < FIRST_RECORD_OFFSET)
        return;
    // Read as signed: a byte of 0x80 or more is a negative count and, like 0, leaves everything
    // untouched without deriving.
    const int recordCount = qint8(datagram[RECORD_COUNT_OFFSET]);
    if (recordCount <= 0)
        return;
    qsizetype offset = FIRST_RECORD_OFFSET;
    for (int record = 0; record < recordCount; ++record) {
        // A record cut short ends the walk, yet the records stored before it are kept and the
        // record is still derived.
        if (!readRecord(datagram, offset))
            break;
    }
    deriveTelemetry();
}

bool TelemetrySourceShturmovik::readRecord(QByteArrayView datagram, qsizetype &offset)
{
    const qsizetype available = datagram.size() - offset;
    if (available < RECORD_HEADER_SIZE)
        return false;
    const uchar *record = reinterpret_cast<const uchar *>(datagram.data()) + offset;
    const int valueCount = qint8(record[2]);
    // A value count of 2 needs 8 bytes after the 3-byte header; fewer bytes left means the record
    // is cut short.
    if (valueCount < 0 || available - RECORD_HEADER_SIZE < valueCount * VALUE_SIZE)
        return false;

    Values values{};
    // Only the first four values are kept, but the offset below still skips all of them.
    const int kept = std::min(valueCount, MAX_VALUES);
    for (int i = 0; i < kept; ++i) {
        const uchar *value = record + RECORD_HEADER_SIZE + i * VALUE_SIZE;
        values[i] = toFiniteFloat(qFromLittleEndian<float>(value));
    }
    store(qFromLittleEndian<quint16>(record), values, kept);
    offset += RECORD_HEADER_SIZE + valueCount * VALUE_SIZE;
    return true;
}

void TelemetrySourceShturmovik::store(quint16 id, const Values &values, int count)
{
    switch (id) {
    case ID_ENGINE_FACTORS_A:
        engineFactorsA = {values, count};
        break;
    case ID_ENGINE_FACTORS_B:
        engineFactorsB = {values, count};
        break;
    case ID_GEAR:
        gearValues = {values, count};
        break;
    case ID_GROUND_CONTACT:
        groundContactValues = {values, count};
        break;
    case ID_AIRSPEED:
        // Single-value identifiers use the first slot, which is 0 when the record carried no
        // values.
        airspeedMs = values[0];
        break;
    case ID_AOA:
        aoaRadians = values[0];
        break;
    case ID_RECORD8:
        std::copy_n(values.begin(), record8.size(), record8.begin());
        break;
    case ID_RECORD9:
        std::copy_n(values.begin(), record9.size(), record9.begin());
        break;
    case ID_CLIMB:
        storeClimbValue(values[0]);
        break;
    case ID_FLAPS:
        flapsFraction = values[0];
        break;
    case ID_AIRBRAKE:
        airbrakeFraction = values[0];
        break;
    default:
        break;
    }
}

void TelemetrySourceShturmovik::storeClimbValue(float value)
{
    // The ring holds the last 25 differences, so their sum telescopes to the newest climb value
    // minus the one 25 records back; until 25 have come, that earlier value is the starting 0.
    // With values 100, 101 and 103 the differences are 100, 1 and 2.
    climbDifferences[climbPosition] = toFiniteFloat(value - previousClimbValue);
    previousClimbValue = value;
    climbPosition = (climbPosition + 1) % CLIMB_RING_SIZE;
}

void TelemetrySourceShturmovik::deriveTelemetry()
{
    // Gear is the mean of the gear values as percent: {1, 0} gives 50.
    telemetry.gear = toFiniteFloat(100.f * gearValues.mean());
    telemetry.propAirflow = thrust();
    telemetry.verticalSpeed = climbRate();
    telemetry.setAirspeed(toFiniteFloat(double(airspeedMs) * MS_TO_KMH));
    telemetry.aoa = toFiniteFloat(double(aoaRadians) * RADIANS_TO_DEGREES);
    telemetry.airbrake = toFiniteFloat(airbrakeFraction * 100.f);
    telemetry.flaps = toFiniteFloat(flapsFraction * 100.f);
    telemetry.record9[0] = record9[0];
    telemetry.record9[1] = record9[1];

    // Ground-contact values {0, 0.05} have a mean of 0.025, above 0.01, so on ground; an empty
    // list gives 0 and reads as airborne.
    const bool onGround = double(groundContactValues.mean()) > GROUND_CONTACT_THRESHOLD;
    if (onGround && !telemetry.onGround)
        emit landed(telemetry.verticalSpeed, telemetry.airspeed());
    telemetry.onGround = onGround;
}

float TelemetrySourceShturmovik::thrust() const
{
    if (engineFactorsA.count == 0)
        return 0;
    float sum = 0;
    // Pairs each engine's A factor with its B factor; a B slot past the B count holds 0, so that
    // engine adds nothing.
    for (int engine = 0; engine < engineFactorsA.count; ++engine)
        sum += engineFactorsA.values[engine] * engineFactorsB.values[engine];
    // One engine with A 100000 and B 1850 gives 1.85e8 / 100000 / 3700 = 0.5.
    const float thrust = sum / float(engineFactorsA.count) / THRUST_SCALE_A / THRUST_SCALE_B;
    return toFiniteFloat(std::min(thrust, 1.f));
}

float TelemetrySourceShturmovik::climbRate() const
{
    return toFiniteFloat(std::accumulate(climbDifferences.begin(), climbDifferences.end(), 0.f));
}

QString TelemetrySourceShturmovik::aircraftName(const QByteArray &)
{
    return QStringLiteral("Generic warbird");
}

Telemetry::Source TelemetrySourceShturmovik::sourceId()
{
    return Telemetry::TELEMETRY_SOURCE_IL2;
}

void TelemetrySourceShturmovik::startupTick(float) {}

void TelemetrySourceShturmovik::emitTelemetry()
{
    emit telemetryChanged(telemetry);
}

void TelemetrySourceShturmovik::emitEmptyTelemetry()
{
    emit telemetryChanged(emptyTelemetry);
}
