#pragma once

#include "CommonTelemetryForceCalculator.h"

struct AxisForces;

// The simulator's own step after the common effects; the simulator needs none so far.
class MSFSTelemetryForceCalculator : public CommonTelemetryForceCalculator
{
    Q_OBJECT

public:
    explicit MSFSTelemetryForceCalculator(QObject *parent = nullptr);

    void calculateSpecificForces(AxisForces &out, int axis, qint64 timeMs);
};
