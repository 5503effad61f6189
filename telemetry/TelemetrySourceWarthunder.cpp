/*
 * Polls the game's /state endpoint with one request at a time and turns the answers into activity
 * changes and records.
 */
#include "TelemetrySourceWarthunder.h"

#include "WarthunderStateParser.h"

TelemetrySourceWarthunder::TelemetrySourceWarthunder(QObject *parent)
    : TelemetrySourceWarthunder(parent, PORT)
{
}

TelemetrySourceWarthunder::TelemetrySourceWarthunder(QObject *parent, quint16 port)
    : TelemetrySource(parent), stateRequest(port, "/state", this)
{
    stateRequest.setDeadline(TRANSFER_TIMEOUT_MS);
    connect(&stateRequest, &LoopbackHttpGet::finished, this,
            &TelemetrySourceWarthunder::onRequestFinished);
}

void TelemetrySourceWarthunder::setTransferTimeout(int milliseconds)
{
    stateRequest.setDeadline(milliseconds);
}

void TelemetrySourceWarthunder::poll()
{
    // While a request is out, polls start nothing; the flag is cleared only after that request's
    // finish is handled.
    if (requestPending)
        return;
    requestPending = true;
    stateRequest.start();
}

void TelemetrySourceWarthunder::onRequestFinished()
{
    // A finish with no request pending is ignored.
    if (!requestPending)
        return;
    if (stateRequest.succeeded())
        handleAnswer();
    else
        handleFailure();
    requestPending = false;
}

void TelemetrySourceWarthunder::handleAnswer()
{
    // The first good answer announces the game and is not parsed.
    if (!active) {
        active = true;
        emit telemetrySourceChanged(Telemetry::TELEMETRY_SOURCE_WARTHUNDER,
                                    QStringLiteral("Generic warbird"));
        return;
    }
    WarthunderStateParser::parse(stateRequest.body(), telemetry);
    emit telemetryChanged(telemetry);
}

void TelemetrySourceWarthunder::handleFailure()
{
    // Failures while inactive are silent, so a game that is not running emits nothing.
    if (!active)
        return;
    active = false;
    emit telemetryChanged(emptyTelemetry);
    emit telemetryEnded();
}
