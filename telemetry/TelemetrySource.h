#pragma once

#include "Telemetry.h"

#include <QObject>
#include <QString>

// One simulator's telemetry: turns what the simulator sends into records and announces when
// the simulator starts and stops talking. Each concrete source adds its own
// telemetryChanged(<its record>) signal.
class TelemetrySource : public QObject
{
    Q_OBJECT

public:
    explicit TelemetrySource(QObject *parent);

    virtual void poll() = 0;

signals:
    void telemetrySourceChanged(Telemetry::Source source, QString aircraftName);
    void telemetryEnded();
    void landed(float verticalSpeed, float airspeed);
};
