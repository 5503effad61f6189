#pragma once

#include <QMetaType>
#include <QObject>

// One sample of the simulated aircraft's flight state, in the units the force effects use.
class Telemetry
{
    Q_GADGET

public:
    enum Source {
        TELEMETRY_SOURCE_NONE = 0,
        TELEMETRY_SOURCE_MSFS = 1,
        TELEMETRY_SOURCE_DCS = 2,
        TELEMETRY_SOURCE_IL2 = 3,
        TELEMETRY_SOURCE_WARTHUNDER = 4,
        TELEMETRY_SOURCE_CONDOR = 5,
    };
    Q_ENUM(Source)

    float verticalSpeed = 0;
    // The four local angles of attack stay consecutive: the airflow spring reads them by axis.
    float aileronLocalAoa = 0;
    float aoa = 0;
    float sideslip = 0;
    float rollRate = 0;
    float gForce = 0;
    float propAirflow = 0;
    float trimmerRoll = 0;
    float trimmerPitch = 0;
    float trimmerYaw = 0;
    float gear = 0;
    float airbrake = 0;
    float flaps = 0;
    bool onGround = false;

    float airspeed() const;
    void setAirspeed(float value) { airspeedValue = value; }

    // The local angle of attack that the airflow spring of one axis (0..3) reads.
    float localAoa(int axis) const;

private:
    float airspeedValue = 0;
};

class MSFSTelemetry : public Telemetry
{
};

class DCSTelemetry : public Telemetry
{
};

class ShturmovikTelemetry : public Telemetry
{
public:
    float record9[2] = {0, 0};
};

class WarthunderTelemetry : public Telemetry
{
};

class Condor2Telemetry : public Telemetry
{
public:
    float turbulenceStrength = 0;
};

Q_DECLARE_METATYPE(Telemetry)
Q_DECLARE_METATYPE(MSFSTelemetry)
Q_DECLARE_METATYPE(DCSTelemetry)
Q_DECLARE_METATYPE(ShturmovikTelemetry)
Q_DECLARE_METATYPE(WarthunderTelemetry)
Q_DECLARE_METATYPE(Condor2Telemetry)
