/*
 * Lists the variables asked of the simulator, decodes the raw bytes of one data message into
 * eighteen doubles and a title, and turns the doubles into a telemetry record. definition and the
 * Value enum share one order, so each value's index in decode is its place in the message; a
 * variable added or moved must change in both. fill reads only what decode stored, so decode comes
 * first.
 */
#include "MSFSAircraftData.h"

#include "FiniteFloat.h"

#include <cmath>
#include <cstdint>
#include <cstring>

namespace {

double readFloat64(const unsigned char *bytes)
{
    // Builds the bits with byte 0 lowest and byte 7 highest, then memcpy carries them into a
    // double without breaking aliasing rules.
    uint64_t bits = 0;
    for (int i = 7; i >= 0; --i)
        bits = bits << 8 | bytes[i];
    double value;
    static_assert(sizeof(value) == sizeof(bits), "64-bit floats");
    std::memcpy(&value, &bits, sizeof(value));
    return value;
}

constexpr int MAX_ENGINES = 4;

} // namespace

const std::array<MSFSVariable, MSFSAircraftData::VALUE_COUNT + 1> &MSFSAircraftData::definition()
{
    // The final entry, the title, has no Value index, which is why the array holds VALUE_COUNT + 1
    // entries; a string has no units, hence the null.
    static const std::array<MSFSVariable, VALUE_COUNT + 1> variables = {{
        {"SIM ON GROUND", "Bool", SIMCONNECT_DATATYPE_FLOAT64},
        {"TRAILING EDGE FLAPS LEFT PERCENT", "percent over 100", SIMCONNECT_DATATYPE_FLOAT64},
        {"TRAILING EDGE FLAPS RIGHT PERCENT", "percent over 100", SIMCONNECT_DATATYPE_FLOAT64},
        {"AILERON TRIM PCT", "percent over 100", SIMCONNECT_DATATYPE_FLOAT64},
        {"ELEVATOR TRIM PCT", "percent over 100", SIMCONNECT_DATATYPE_FLOAT64},
        {"RUDDER TRIM PCT", "percent over 100", SIMCONNECT_DATATYPE_FLOAT64},
        {"G FORCE", "GForce", SIMCONNECT_DATATYPE_FLOAT64},
        {"INCIDENCE ALPHA", "degree", SIMCONNECT_DATATYPE_FLOAT64},
        {"AIRSPEED INDICATED", "kilometer per hour", SIMCONNECT_DATATYPE_FLOAT64},
        {"GEAR CENTER POSITION", "percent over 100", SIMCONNECT_DATATYPE_FLOAT64},
        {"GEAR LEFT POSITION", "percent over 100", SIMCONNECT_DATATYPE_FLOAT64},
        {"GEAR RIGHT POSITION", "percent over 100", SIMCONNECT_DATATYPE_FLOAT64},
        {"NUMBER OF ENGINES", "Number", SIMCONNECT_DATATYPE_FLOAT64},
        {"PROP MAX RPM PERCENT:1", "percent", SIMCONNECT_DATATYPE_FLOAT64},
        {"PROP MAX RPM PERCENT:2", "percent", SIMCONNECT_DATATYPE_FLOAT64},
        {"PROP MAX RPM PERCENT:3", "percent", SIMCONNECT_DATATYPE_FLOAT64},
        {"PROP MAX RPM PERCENT:4", "percent", SIMCONNECT_DATATYPE_FLOAT64},
        {"VERTICAL SPEED", "m/s", SIMCONNECT_DATATYPE_FLOAT64},
        {"TITLE", nullptr, SIMCONNECT_DATATYPE_STRING256},
    }};
    return variables;
}

bool MSFSAircraftData::decode(const unsigned char *bytes, size_t size, MSFSAircraftData &data)
{
    if (!bytes || size < SIZE)
        return false;
    for (int i = 0; i < VALUE_COUNT; ++i)
        data.values[i] = readFloat64(bytes + i * sizeof(double));
    // The title starts right after the eighteen doubles, at byte 144.
    const unsigned char *title = bytes + VALUE_COUNT * sizeof(double);
    // With no zero byte within the 256 bytes, all 256 are taken as the title.
    const void *end = std::memchr(title, 0, TITLE_SIZE);
    const size_t length =
        end ? size_t(static_cast<const unsigned char *>(end) - title) : TITLE_SIZE;
    data.title = QString::fromUtf8(reinterpret_cast<const char *>(title), qsizetype(length));
    return true;
}

void MSFSAircraftData::fill(MSFSTelemetry &telemetry) const
{
    telemetry.setAirspeed(toFiniteFloat(values[AIRSPEED_INDICATED]));
    telemetry.verticalSpeed = toFiniteFloat(values[VERTICAL_SPEED]);
    telemetry.aoa = toFiniteFloat(values[INCIDENCE_ALPHA]);
    telemetry.gForce = toFiniteFloat(values[G_FORCE]);
    // Averages the three gear positions and turns 0..1 into percent: 1, 1 and 0.5 give 2.5 / 3 *
    // 100, about 83.3.
    telemetry.gear =
        toFiniteFloat((values[GEAR_LEFT] + values[GEAR_RIGHT] + values[GEAR_CENTER]) / 3 * 100);
    // Left 0.4 and right 0.6 give 0.5 * 100 = 50.
    telemetry.flaps = toFiniteFloat((values[FLAPS_LEFT] + values[FLAPS_RIGHT]) * 0.5 * 100);

    const int engines = engineCount();
    double rpmSum = 0;
    // Only the first engineCount RPM values are averaged: two engines at 80 and 90 give 85.
    for (int engine = 0; engine < engines; ++engine)
        rpmSum += values[PROP_RPM_1 + engine];
    // With no engine the average would divide by zero, so 0 is written instead.
    telemetry.propAirflow = engines > 0 ? toFiniteFloat(rpmSum / engines) : 0;

    // Trim comes as a fraction: -0.25 becomes -25.
    telemetry.trimmerRoll = toFiniteFloat(values[AILERON_TRIM] * 100);
    telemetry.trimmerPitch = toFiniteFloat(values[ELEVATOR_TRIM] * 100);
    telemetry.trimmerYaw = toFiniteFloat(values[RUDDER_TRIM] * 100);
}

int MSFSAircraftData::engineCount() const
{
    const double engines = values[NUMBER_OF_ENGINES];
    // A count that is not a finite number means no usable engine, like a count of 0.
    if (!std::isfinite(engines) || engines <= 0)
        return 0;
    // Only four RPM values exist, so larger counts are clamped to four; a fractional count is
    // truncated, so 2.7 gives 2.
    if (engines > MAX_ENGINES)
        return MAX_ENGINES;
    return int(engines);
}
