#pragma once

#include <QObject>

struct AxisForces;

// The simulator's own step after the common effects; the simulator needs none so far.
class CondorTelemetryForceCalculator : public QObject
{
    Q_OBJECT

public:
    explicit CondorTelemetryForceCalculator(QObject *parent = nullptr);

    void calculateSpecificForces(AxisForces &out, int axis, qint64 timeMs);
};
