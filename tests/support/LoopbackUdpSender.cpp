#include "LoopbackUdpSender.h"

#include <QHostAddress>

bool LoopbackUdpSender::send(quint16 port, const QByteArray &datagram)
{
    return socket.writeDatagram(datagram, QHostAddress::LocalHost, port) == datagram.size();
}
