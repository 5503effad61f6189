#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QUdpSocket>

// Sends datagrams to a port on this machine, as a simulator beside the program does.
class LoopbackUdpSender
{
public:
    // True when the whole datagram was handed to the loopback interface; on Linux it is then
    // already waiting in the receiving socket. Nothing is sent to an address off this machine.
    bool send(quint16 port, const QByteArray &datagram,
              const QHostAddress &loopback = QHostAddress(QHostAddress::LocalHost));

private:
    QUdpSocket socket;
};
