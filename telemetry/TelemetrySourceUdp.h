#pragma once

#include "TelemetrySource.h"

#include <QElapsedTimer>
#include <QHostAddress>
#include <QList>
#include <QUdpSocket>

// Base of the sources that receive datagrams: listens on the port on the loopback addresses,
// drains the sockets keeping the newest datagram, activates on the first one, parses the later
// ones and ends after a second of silence.
class TelemetrySourceUdp : public TelemetrySource
{
    Q_OBJECT

public:
    TelemetrySourceUdp(QObject *parent, quint16 port);

    void poll() override;

    // Telemetry moves motors and selects profiles, so only this machine may send it.
    static bool isFromThisMachine(const QHostAddress &sender);

    // A poll reads at most this many datagrams; whatever is left waits for the next poll.
    static constexpr int MAX_DATAGRAMS_PER_POLL = 256;
    static constexpr qint64 SILENCE_MS = 1000;
    static constexpr qint64 STARTUP_MS = 1000;

protected:
    virtual void parse(const QByteArray &datagram) = 0;
    virtual QString aircraftName(const QByteArray &datagram) = 0;
    virtual Telemetry::Source sourceId() = 0;
    virtual void startupTick(float seconds) = 0;
    virtual void emitTelemetry() = 0;
    virtual void emitEmptyTelemetry() = 0;

    // Milliseconds since the timer was restarted; tests replace it to step through the silence
    // rule without waiting.
    virtual qint64 elapsedMs(const QElapsedTimer &timer) const { return timer.elapsed(); }

private:
    enum class Drain
    {
        Nothing,
        Unreadable,
        Received
    };
    void listen(QUdpSocket &udpSocket, const QHostAddress &address, quint16 port);
    Drain drain(QByteArray &newest);
    void handle(const QByteArray &datagram);

    // On 127.0.0.1 and on ::1 where the machine has it; only the bound ones are polled.
    QUdpSocket socket;
    QUdpSocket socketIpv6;
    QList<QUdpSocket *> listening;
    QElapsedTimer lastDatagramTimer;
    QElapsedTimer activeTimer;
    bool active = false;
};
