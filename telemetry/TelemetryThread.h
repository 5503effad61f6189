#pragma once

#include "Telemetry.h"

#include <QObject>
#include <QString>
#include <array>

class QTimer;
class TelemetrySource;

// Runs in the telemetry thread: owns one source per simulator, polls the current source (all
// of them while none is current) every 20 ms and relays what the sources emit.
class TelemetryThread : public QObject
{
    Q_OBJECT

public:
    explicit TelemetryThread(QObject *parent);

    static constexpr int POLL_INTERVAL_MS = 20;
    static constexpr quint16 DCS_PORT = 29778;
    static constexpr quint16 IL2_PORT = 29777;
    static constexpr quint16 CONDOR2_PORT = 55278;

signals:
    void msfsTelemetryChanged(MSFSTelemetry telemetry);
    void dcsTelemetryChanged(DCSTelemetry telemetry);
    void shturmovikTelemetryChanged(ShturmovikTelemetry telemetry);
    void condor2TelemetryChanged(Condor2Telemetry telemetry);
    void warthunderTelemetryChanged(WarthunderTelemetry telemetry);
    void telemetrySourceChanged(Telemetry::Source source, QString aircraftName);
    void telemetryEnded();
    void landed(float verticalSpeed, float airspeed);

public slots:
    void start();
    void onTimeout();

private:
    void followActivity(TelemetrySource *source);

    QTimer *pollTimer;
    int currentSource = Telemetry::TELEMETRY_SOURCE_NONE;
    // Indexed by Telemetry::Source; entry 0 stays empty.
    std::array<TelemetrySource *, 6> sources{};
};
