#pragma once

#include "TelemetrySourceUdp.h"

// Condor 2: text datagrams of key=value lines, of which airspeed, load factor and turbulence
// strength are used.
class TelemetrySourceCondor2 : public TelemetrySourceUdp
{
    Q_OBJECT

public:
    TelemetrySourceCondor2(QObject *parent, quint16 port);

    // Public so that one datagram can be parsed without a socket (fuzzing, benchmarks).
    void parse(const QByteArray &datagram) override;

signals:
    void telemetryChanged(Condor2Telemetry telemetry);

protected:
    QString aircraftName(const QByteArray &datagram) override;
    Telemetry::Source sourceId() override;
    void startupTick(float seconds) override;
    void emitTelemetry() override;
    void emitEmptyTelemetry() override;

private:
    void parseLine(QByteArrayView line);

    Condor2Telemetry telemetry;
    Condor2Telemetry emptyTelemetry;
};
