#pragma once

#include <QObject>

struct AxisForces;

// The simulator's own step after the common effects; the simulator needs none so far.
class WarthunderForceCalculator : public QObject
{
    Q_OBJECT

public:
    explicit WarthunderForceCalculator(QObject *parent = nullptr);

    void calculateSpecificForces(AxisForces &out, int axis, qint64 timeMs);
};
