#pragma once

#include "CommonTelemetryForceCalculator.h"
#include "DirectXOverrideTypeDef.h"
#include "EffectsSettings.h"
#include "Forces.h"
#include "PositionInput.h"
#include "Telemetry.h"

#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <cstdint>

class CondorTelemetryForceCalculator;
class DCSTelemetryForceCalculator;
class MSFSTelemetryForceCalculator;
class QThread;
class QTimer;
class ShturmovikTelemetryForceCalculator;
class TelemetryThread;
class WarthunderForceCalculator;
struct DirectControlTypeDef;
struct hid_device_;

// The force program's engine. In a thread of its own it keeps the link to the joystick, the rudder
// and the throttle/collective, reads their positions every 10 ms, computes the forces of the four
// axes (ailerons, elevator, rudder, throttle/collective) from the effect settings and the newest
// telemetry, and sends them to the devices. It also owns the telemetry thread.
class MainBackgroundThread : public QObject
{
    Q_OBJECT

public:
    explicit MainBackgroundThread(QObject *parent = nullptr);
    // Stops the way the end of the engine's thread does, unless that already happened.
    ~MainBackgroundThread() override;

    // Starts the 10 ms tick and both clocks; must run in the engine's thread.
    void start();

    // The tick and the force computation at given readings of the effect clock and of the ramp
    // clock; onTimout and calculateForces read the real clocks. Tests drive time through these.
    void tickAt(qint64 effectMs, qint64 blendMs);
    Forces calculateForcesAt(const PositionInput &position, qint64 effectMs);
    const QElapsedTimer &rampClock() const { return blendClock; }

signals:
    void telemetryChanged(Telemetry telemetry);
    void telemetrySourceChanged(Telemetry::Source source, QString aircraftName);
    void telemetryEnded();
    void joystickConnected(uint32_t version);
    void joystickDisconnected();
    void rudderConnected(uint32_t version);
    void rudderDisconnected();
    void throttleConnected(uint32_t version);
    void throttleDisconnected();
    void positionChanged(PositionInput position);

public slots:
    void changeSettingsSuddenly(const EffectsSettings &newSettings);
    void changeSettingsModerately(const EffectsSettings &newSettings);
    void enableTelemetryOverride();
    void disableTelemetryOverride();
    void overrideTelemetry(const Telemetry &telemetry);
    void setMsfsTelemetry(const MSFSTelemetry &telemetry);
    void setDcsTelemetry(const DCSTelemetry &telemetry);
    void setShturmovikTelemetry(const ShturmovikTelemetry &telemetry);
    void setWarthunderTelemetry(const WarthunderTelemetry &telemetry);
    void setCondor2Telemetry(const Condor2Telemetry &telemetry);
    void setLanded(float verticalSpeed, float airspeed);
    Forces calculateForces(const PositionInput &position);
    void onTimout();
    uint32_t readJoystickVersion();
    void disconnectJoystick();
    void readJoystickPosition(PositionInput *position, PositionInput *offset);
    void writeJoystickDirectControl(const Forces &forces);
    void writeJoystickDirectXOverride(const DirectXOverrideTypeDef &record);
    uint32_t readRudderVersion();
    void disconnectRudder();
    void readRudderPosition(PositionInput *position, PositionInput *offset);
    void writeRudderDirectControl(const Forces &forces);
    void writeRudderDirectXOverride(const DirectXOverrideTypeDef &record);
    uint32_t readThrottleVersion();
    void disconnectThrottle();
    void readThrottlePosition(PositionInput *position, PositionInput *offset);
    void writeThrottleDirectControl(const Forces &forces);
    void writeThrottleDirectXOverride(const DirectXOverrideTypeDef &record);
    void writeDirectXOverride();

private:
    enum Device
    {
        JOYSTICK_DEVICE,
        RUDDER_DEVICE,
        THROTTLE_DEVICE,
        DEVICE_COUNT
    };

    hid_device_ *&handleOf(Device device);
    void openDevice(Device device);
    bool readVersion(Device device, uint32_t *version);
    void disconnectDevice(Device device);
    void readPosition(Device device, PositionInput *position, PositionInput *offset);
    void writeDirectControl(Device device, const Forces &forces);
    void writeDirectXOverrideTo(Device device, const DirectXOverrideTypeDef &record);
    DirectXOverrideTypeDef directXOverrideFor(Device device) const;
    DirectControlTypeDef directControlFor(Device device, const Forces &forces) const;
    void emitConnected(Device device, uint32_t version);
    void emitDisconnected(Device device);
    const Telemetry &activeTelemetry() const;
    void calculateSpecificForces(AxisForces &out, int axis, qint64 timeMs);
    void endThreadWhenApplicationQuits();
    void shutDown();

    QElapsedTimer effectClock;
    QElapsedTimer blendClock;
    QTimer *tickTimer = nullptr;
    hid_device_ *joystick = nullptr;
    hid_device_ *rudder = nullptr;
    hid_device_ *throttle = nullptr;
    int reopenCounters[DEVICE_COUNT] = {1000, 1000, 1000};
    int readFailureCounters[DEVICE_COUNT] = {1000, 1000, 1000};
    float positionBias[4] = {0, 0, 0, 0};
    EffectsSettings settings;
    bool telemetryOverride = false;
    int activeSource = Telemetry::TELEMETRY_SOURCE_NONE;
    Telemetry overrideRecord;
    MSFSTelemetry msfsTelemetry;
    DCSTelemetry dcsTelemetry;
    ShturmovikTelemetry shturmovikTelemetry;
    WarthunderTelemetry warthunderTelemetry;
    Condor2Telemetry condor2Telemetry;
    CommonTelemetryForceCalculator *commonCalculator = nullptr;
    MSFSTelemetryForceCalculator *msfsCalculator = nullptr;
    DCSTelemetryForceCalculator *dcsCalculator = nullptr;
    ShturmovikTelemetryForceCalculator *shturmovikCalculator = nullptr;
    WarthunderForceCalculator *warthunderCalculator = nullptr;
    CondorTelemetryForceCalculator *condorCalculator = nullptr;
    TelemetryThread *telemetryThread = nullptr;
    // The thread the telemetry object runs in; stopped, waited for and freed on shutdown.
    QThread *telemetryHost = nullptr;
    // Set by the first settings change: from then on every device that opens gets the DirectX
    // override in force; before it the device keeps the strengths stored in it.
    bool directXOverrideChosen = false;
    // True from hid_init until shutdown calls hid_exit.
    bool hidLibraryInitialised = false;
};
