/*
 * Constructs the shared source base, handing the parent to QObject.
 */
#include "TelemetrySource.h"

TelemetrySource::TelemetrySource(QObject *parent) : QObject(parent) {}
