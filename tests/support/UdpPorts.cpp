/*
 * UDP port helpers for the telemetry source tests. They probe a port with an exclusive bind, find
 * a port free on both loopback addresses, and list where an object's sockets listen.
 */
#include "UdpPorts.h"

#include <QNetworkInterface>
#include <QUdpSocket>
#include <algorithm>

bool udpPortIsFree(quint16 port)
{
    QUdpSocket probe;
    return probe.bind(QHostAddress::Any, port, QUdpSocket::DontShareAddress);
}

quint16 firstTakenUdpPort(const QList<quint16> &ports)
{
    const auto taken =
        std::find_if(ports.begin(), ports.end(), [](quint16 port) { return !udpPortIsFree(port); });
    return taken == ports.end() ? 0 : *taken;
}

quint16 freeUdpPort()
{
    // The system picks a free IPv4 loopback port, which must then also bind on ::1 when the
    // machine has it. A port taken there is dropped and another is tried, up to 100 times, and 0
    // is returned when all attempts fail.
    for (int attempt = 0; attempt < 100; ++attempt) {
        QUdpSocket ipv4;
        if (!ipv4.bind(QHostAddress::LocalHost, 0, QUdpSocket::DontShareAddress))
            continue;
        const quint16 port = ipv4.localPort();
        // Both probe sockets close at the end of the iteration, so the returned port is released
        // again for the source under test to bind.
        QUdpSocket ipv6;
        if (!hasIpv6Loopback() ||
            ipv6.bind(QHostAddress::LocalHostIPv6, port, QUdpSocket::DontShareAddress))
            return port;
    }
    return 0;
}

bool hasIpv6Loopback()
{
    return QNetworkInterface::allAddresses().contains(QHostAddress(QHostAddress::LocalHostIPv6));
}

QStringList listeningUdpAddresses(const QObject &owner)
{
    QStringList addresses;
    for (const QUdpSocket *socket : owner.findChildren<QUdpSocket *>()) {
        if (socket->state() == QAbstractSocket::BoundState)
            addresses << socket->localAddress().toString() + ' ' +
                             QString::number(socket->localPort());
    }
    addresses.sort();
    return addresses;
}
