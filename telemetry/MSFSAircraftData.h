#pragma once

#include "Telemetry.h"

#include <SimConnect.h>

#include <QString>

#include <array>
#include <cstddef>

// One simulation variable of the Flight Simulator source's data definition.
struct MSFSVariable
{
    const char *name;
    const char *units;
    SIMCONNECT_DATATYPE type;
};

// The values of one data message for the user aircraft, in the order of the data definition:
// eighteen 64-bit floats, then the title as a 256-byte zero-terminated string.
class MSFSAircraftData
{
public:
    enum Value
    {
        SIM_ON_GROUND,
        FLAPS_LEFT,
        FLAPS_RIGHT,
        AILERON_TRIM,
        ELEVATOR_TRIM,
        RUDDER_TRIM,
        G_FORCE,
        INCIDENCE_ALPHA,
        AIRSPEED_INDICATED,
        GEAR_CENTER,
        GEAR_LEFT,
        GEAR_RIGHT,
        NUMBER_OF_ENGINES,
        PROP_RPM_1,
        PROP_RPM_2,
        PROP_RPM_3,
        PROP_RPM_4,
        VERTICAL_SPEED,
        VALUE_COUNT
    };
    static constexpr size_t TITLE_SIZE = 256;
    static constexpr size_t SIZE = VALUE_COUNT * sizeof(double) + TITLE_SIZE;
    static_assert(SIZE == 400, "eighteen 8-byte values and a 256-byte title");

    std::array<double, VALUE_COUNT> values{};
    QString title;

    // The nineteen variables, in the order they are added to the definition.
    static const std::array<MSFSVariable, VALUE_COUNT + 1> &definition();

    // False, leaving the data untouched, when fewer than SIZE bytes are given. The title is
    // read up to its terminating zero, and never past its 256 bytes.
    static bool decode(const unsigned char *bytes, size_t size, MSFSAircraftData &data);

    bool onGround() const { return values[SIM_ON_GROUND] > 0; }
    // Writes every field the simulator fills except onGround, which needs the touchdown rule.
    void fill(MSFSTelemetry &telemetry) const;

private:
    int engineCount() const;
};
