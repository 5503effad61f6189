#pragma once

#include "TelemetrySourceUdp.h"

// DCS World: text datagrams of ";"-separated fields, the aircraft name first.
class TelemetrySourceDCS : public TelemetrySourceUdp
{
    Q_OBJECT

public:
    TelemetrySourceDCS(QObject *parent, quint16 port);

    // Public so that one datagram can be parsed without a socket (fuzzing, benchmarks).
    void parse(const QByteArray &datagram) override;

signals:
    void telemetryChanged(DCSTelemetry telemetry);

protected:
    QString aircraftName(const QByteArray &datagram) override;
    Telemetry::Source sourceId() override;
    void startupTick(float seconds) override;
    void emitTelemetry() override;
    void emitEmptyTelemetry() override;

private:
    DCSTelemetry telemetry;
    DCSTelemetry emptyTelemetry;
};
