#pragma once

#include <QObject>

struct AxisForces;

// The simulator's own step after the common effects; the simulator needs none so far.
class DCSTelemetryForceCalculator : public QObject
{
    Q_OBJECT

public:
    explicit DCSTelemetryForceCalculator(QObject *parent = nullptr);

    void calculateSpecificForces(AxisForces &out, int axis, qint64 timeMs);
};
