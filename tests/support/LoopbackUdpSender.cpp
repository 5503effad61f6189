/*
 * Sends only to loopback addresses; true only when the whole datagram was written.
 */
#include "LoopbackUdpSender.h"

bool LoopbackUdpSender::send(quint16 port, const QByteArray &datagram, const QHostAddress &loopback)
{
    if (!loopback.isLoopback())
        return false;
    return socket.writeDatagram(datagram, loopback, port) == datagram.size();
}
