#pragma once

#include "LoopbackHttpGet.h"
#include "TelemetrySource.h"

// Reads the game's local HTTP endpoint: one GET of /state at a time on the IPv4 loopback
// address, the first good answer announces the game, later ones become records, the first
// failed one ends the activity.
class TelemetrySourceWarthunder : public TelemetrySource
{
    Q_OBJECT

public:
    explicit TelemetrySourceWarthunder(QObject *parent);
    // Tests serve the endpoint on a port of their own; the address stays the loopback one.
    TelemetrySourceWarthunder(QObject *parent, quint16 port);

    void poll() override;

    // The deadline of a whole request, from connecting to the answer's last byte; applies from
    // the next request on. Tests lengthen it, so that an answer slowed down by a busy machine is
    // not taken for a silent game.
    void setTransferTimeout(int milliseconds);

    static constexpr quint16 PORT = 8111;
    static constexpr int TRANSFER_TIMEOUT_MS = 100;
    // Far more than the endpoint ever sends; a longer answer counts as a failed one.
    static constexpr qint64 MAX_BODY_BYTES = LoopbackHttpAnswer::MAX_BODY_BYTES;

signals:
    void telemetryChanged(WarthunderTelemetry telemetry);

private:
    void onRequestFinished();
    void handleAnswer();
    void handleFailure();

    // The answer is read on a connection of the source's own, so that a failed or late answer
    // closes it at once and nothing keeps reading after the source has given up.
    LoopbackHttpGet stateRequest;
    bool requestPending = false;
    bool active = false;
    WarthunderTelemetry telemetry;
    WarthunderTelemetry emptyTelemetry;
};
