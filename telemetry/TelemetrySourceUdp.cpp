/*
 * Receives telemetry datagrams on loopback sockets and runs the activity cycle shared by the UDP
 * sources. Each poll drains the bound sockets and keeps only the newest usable datagram. The first
 * datagram activates the source and announces it; later ones go to the subclass's parse and emit
 * hooks. More than SILENCE_MS without a datagram ends the activity.
 */
#include "TelemetrySourceUdp.h"

#include <QDebug>
#include <QNetworkDatagram>

TelemetrySourceUdp::TelemetrySourceUdp(QObject *parent, quint16 port)
    : TelemetrySource(parent), socket(this), socketIpv6(this)
{
    listen(socket, QHostAddress(QHostAddress::LocalHost), port);
    listen(socketIpv6, QHostAddress(QHostAddress::LocalHostIPv6), port);
}

bool TelemetrySourceUdp::isFromThisMachine(const QHostAddress &sender)
{
    return sender.isLoopback();
}

// A socket that cannot bind stays silent and is never polled; the reason is told once. A
// machine without IPv6 has no ::1, which is no fault.
void TelemetrySourceUdp::listen(QUdpSocket &udpSocket, const QHostAddress &address, quint16 port)
{
    if (udpSocket.bind(address, port)) {
        listening.append(&udpSocket);
        return;
    }
    const QAbstractSocket::SocketError error = udpSocket.error();
    const bool noSuchAddress = error == QAbstractSocket::SocketAddressNotAvailableError ||
                               error == QAbstractSocket::UnsupportedSocketOperationError;
    if (address.protocol() == QAbstractSocket::IPv6Protocol && noSuchAddress)
        return;
    qWarning().noquote() << "telemetry: cannot listen on UDP" << address.toString() << "port"
                         << port << "-" << udpSocket.errorString();
}

void TelemetrySourceUdp::poll()
{
    QByteArray datagram;
    // An unreadable drain neither feeds the source nor ends it, but it does not restart the
    // silence timer either.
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
    int reads = 0;
    for (QUdpSocket *udpSocket : std::as_const(listening)) {
        // Both sockets share the read count, so the cap of 256 applies to the poll as a whole.
        for (; reads < MAX_DATAGRAMS_PER_POLL && udpSocket->hasPendingDatagrams(); ++reads) {
            const QNetworkDatagram datagram = udpSocket->receiveDatagram();
            // Valid datagrams from other machines are dropped without changing the result.
            if (datagram.isValid() && !isFromThisMachine(datagram.senderAddress()))
                continue;
            if (!datagram.isValid() || datagram.data().isEmpty()) {
                if (result == Drain::Nothing)
                    result = Drain::Unreadable;
                continue;
            }
            // A later datagram overwrites an earlier one, so only the last one read is handled.
            newest = datagram.data();
            result = Drain::Received;
        }
    }
    return result;
}

void TelemetrySourceUdp::handle(const QByteArray &datagram)
{
    if (!active) {
        active = true;
        activeTimer.restart();
        emit telemetrySourceChanged(sourceId(), aircraftName(datagram));
        // The first datagram only names the source; it is not parsed.
        return;
    }
    parse(datagram);
    const qint64 sinceActivation = elapsedMs(activeTimer);
    if (sinceActivation < STARTUP_MS)
        startupTick(float(sinceActivation / 1000));
    emitTelemetry();
}
