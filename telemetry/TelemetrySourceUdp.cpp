#include "TelemetrySourceUdp.h"

#include <QDebug>
#include <QNetworkDatagram>

namespace {

// Telemetry moves motors and selects profiles, so only this machine may send it.
bool isFromThisMachine(const QHostAddress &sender)
{
    if (sender.isLoopback())
        return true;
    bool isMappedIpv4 = false;
    const quint32 ipv4 = sender.toIPv4Address(&isMappedIpv4);
    return isMappedIpv4 && QHostAddress(ipv4).isLoopback();
}

} // namespace

TelemetrySourceUdp::TelemetrySourceUdp(QObject *parent, quint16 port)
    : TelemetrySource(parent), socket(this)
{
    if (!socket.bind(QHostAddress::Any, port))
        qDebug() << "telemetry: cannot listen on UDP port" << port << ":" << socket.errorString();
}

void TelemetrySourceUdp::poll()
{
    QByteArray datagram;
    const Drain result = drain(datagram);
    if (result == Drain::Received) {
        handle(datagram);
        lastDatagramTimer.restart();
    } else if (result == Drain::Nothing && active && elapsedMs(lastDatagramTimer) > SILENCE_MS) {
        emitEmptyTelemetry();
        emit telemetryEnded();
        active = false;
    }
}

TelemetrySourceUdp::Drain TelemetrySourceUdp::drain(QByteArray &newest)
{
    Drain result = Drain::Nothing;
    for (int reads = 0; reads < MAX_DATAGRAMS_PER_POLL && socket.hasPendingDatagrams(); ++reads) {
        const QNetworkDatagram datagram = socket.receiveDatagram();
        if (datagram.isValid() && !isFromThisMachine(datagram.senderAddress()))
            continue;
        if (!datagram.isValid() || datagram.data().isEmpty()) {
            if (result == Drain::Nothing)
                result = Drain::Unreadable;
            continue;
        }
        newest = datagram.data();
        result = Drain::Received;
    }
    return result;
}

void TelemetrySourceUdp::handle(const QByteArray &datagram)
{
    if (!active) {
        active = true;
        activeTimer.restart();
        emit telemetrySourceChanged(sourceId(), aircraftName(datagram));
        return;
    }
    parse(datagram);
    const qint64 sinceActivation = elapsedMs(activeTimer);
    if (sinceActivation < STARTUP_MS)
        startupTick(float(sinceActivation / 1000));
    emitTelemetry();
}
