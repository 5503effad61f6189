#pragma once

#include <QByteArray>
#include <QUdpSocket>

// Sends datagrams to a port on this machine, as a simulator beside the program does.
class LoopbackUdpSender
{
public:
    // True when the whole datagram was handed to the loopback interface; on Linux it is then
    // already waiting in the receiving socket.
    bool send(quint16 port, const QByteArray &datagram);

private:
    QUdpSocket socket;
};
