/*
 * Parses the body once into a JSON object and copies three members into the telemetry, each read
 * as a double and passed through toFiniteFloat; airspeed goes through its setter.
 */
#include "WarthunderStateParser.h"

#include "FiniteFloat.h"

#include <QJsonDocument>
#include <QJsonObject>

void WarthunderStateParser::parse(const QByteArray &body, WarthunderTelemetry &telemetry)
{
    const QJsonObject state = QJsonDocument::fromJson(body).object();
    telemetry.setAirspeed(toFiniteFloat(state.value(QLatin1String("IAS, km/h")).toDouble()));
    telemetry.gForce = toFiniteFloat(state.value(QLatin1String("Ny")).toDouble());
    telemetry.aoa = toFiniteFloat(state.value(QLatin1String("AoA, deg")).toDouble());
}
