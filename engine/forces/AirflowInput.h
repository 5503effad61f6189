#pragma once

// The input of the natural airflow spring.
struct AirflowInput
{
    // Axis position, about -1..1.
    float position = 0;
    // km/h.
    float airspeed = 0;
    // Thrust, percent.
    float propAirflow = 0;
    // Degrees.
    float localAoa = 0;
};
