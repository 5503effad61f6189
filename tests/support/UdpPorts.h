#pragma once

#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QString>

// Ports for the tests of the telemetry sources.

// True when an exclusive bind of the port succeeds on every address, so that no other program
// listens there and takes the datagrams a test sends.
bool udpPortIsFree(quint16 port);

// The first of the ports that another program holds, or 0 when all are free.
quint16 firstTakenUdpPort(const QList<quint16> &ports);

// A port free on both loopback addresses, for a source under test to listen on.
quint16 freeUdpPort();

// Whether this machine has the IPv6 loopback address ::1.
bool hasIpv6Loopback();

// "address port" of every bound UDP socket of the object and its children, sorted.
QStringList listeningUdpAddresses(const QObject &owner);

// Skips the test when another program listens on one of the simulators' fixed ports.
#define SKIP_IF_UDP_PORTS_TAKEN(...)                                                               \
    do {                                                                                           \
        const quint16 takenPort = firstTakenUdpPort({__VA_ARGS__});                                \
        if (takenPort != 0)                                                                        \
            QSKIP(qPrintable(                                                                      \
                QStringLiteral("another program listens on UDP port %1").arg(takenPort)));         \
    } while (false)
