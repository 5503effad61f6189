/*
 * A per-simulator step after the common effects that leaves out unchanged.
 */
#include "WarthunderForceCalculator.h"

WarthunderForceCalculator::WarthunderForceCalculator(QObject *parent) : QObject(parent) {}

void WarthunderForceCalculator::calculateSpecificForces(AxisForces &out, int axis, qint64 timeMs)
{
    Q_UNUSED(out)
    Q_UNUSED(axis)
    Q_UNUSED(timeMs)
}
