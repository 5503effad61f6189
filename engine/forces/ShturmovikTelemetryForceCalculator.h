#pragma once

#include "CommonTelemetryForceCalculator.h"

struct AxisForces;

// The simulator's own step after the common effects; the simulator needs none so far.
class ShturmovikTelemetryForceCalculator : public CommonTelemetryForceCalculator
{
    Q_OBJECT

public:
    explicit ShturmovikTelemetryForceCalculator(QObject *parent = nullptr);

    void calculateSpecificForces(AxisForces &out, int axis, qint64 timeMs);
};
