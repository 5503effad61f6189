/*
 * Checks the UDP behaviour the telemetry sources share. It tests which sender addresses count as
 * this machine, which loopback addresses each source binds, and that a port held by another
 * program is reported once and then left alone. It also checks that one poll reads only a bounded
 * number of datagrams. Each test gets a fresh free port, and data reaches a source through
 * LoopbackUdpSender followed by explicit poll calls.
 */
#include "LoopbackUdpSender.h"
#include "PollUntil.h"
#include "TelemetrySourceCondor2.h"
#include "TelemetrySourceDCS.h"
#include "TelemetrySourceShturmovik.h"
#include "UdpPorts.h"

#include <QSignalSpy>
#include <QtTest>
#include <functional>
#include <memory>

namespace {

using SourceFactory = std::function<TelemetrySourceUdp *(quint16 port)>;

// "address port" for each loopback address this machine has.
QStringList loopbackAddresses(quint16 port)
{
    QStringList addresses{"127.0.0.1 " + QString::number(port)};
    if (hasIpv6Loopback())
        addresses << "::1 " + QString::number(port);
    addresses.sort();
    return addresses;
}

QRegularExpression bindFailure(const QString &address, quint16 port)
{
    // Escaped so the dots in an address match only dots. The trailing .+ requires some error text
    // after the dash.
    return QRegularExpression("^telemetry: cannot listen on UDP " +
                              QRegularExpression::escape(address) + " port " +
                              QString::number(port) + " - .+");
}

} // namespace

// Registers the factory type so it can serve as a QTest data column.
Q_DECLARE_METATYPE(SourceFactory)

class tst_TelemetrySourceUdp : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void onlyThisMachineSends_data();
    void onlyThisMachineSends();
    void eachSourceListensOnTheLoopbackAddressesOnly_data();
    void eachSourceListensOnTheLoopbackAddressesOnly();
    void datagramToTheIpv6LoopbackReachesTheSource();
    void failedBindIsToldOnceAndThatSocketIsNeverPolled();
    void onePollReadsAtMostItsLimitOfDatagrams();

private:
    quint16 port = 0;
};

void tst_TelemetrySourceUdp::init()
{
    port = freeUdpPort();
    QVERIFY(port != 0);
}

void tst_TelemetrySourceUdp::onlyThisMachineSends_data()
{
    QTest::addColumn<QHostAddress>("sender");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("127.0.0.1") << QHostAddress("127.0.0.1") << true;
    // The whole 127/8 block counts as loopback, not only 127.0.0.1.
    QTest::newRow("elsewhere in 127/8") << QHostAddress("127.200.3.4") << true;
    QTest::newRow("::1") << QHostAddress("::1") << true;
    // An IPv4 loopback address mapped into IPv6 is accepted; a mapped private address is not.
    QTest::newRow("IPv4 loopback mapped into IPv6") << QHostAddress("::ffff:127.0.0.1") << true;
    QTest::newRow("private network") << QHostAddress("192.168.1.20") << false;
    QTest::newRow("public network") << QHostAddress("203.0.113.9") << false;
    QTest::newRow("any address") << QHostAddress("0.0.0.0") << false;
    QTest::newRow("IPv4 mapped into IPv6") << QHostAddress("::ffff:192.168.1.20") << false;
    QTest::newRow("IPv6 link-local") << QHostAddress("fe80::1") << false;
    QTest::newRow("IPv6 global") << QHostAddress("2001:db8::1") << false;
    QTest::newRow("no address") << QHostAddress() << false;
}

void tst_TelemetrySourceUdp::onlyThisMachineSends()
{
    QFETCH(QHostAddress, sender);
    QFETCH(bool, accepted);
    QCOMPARE(TelemetrySourceUdp::isFromThisMachine(sender), accepted);
}

void tst_TelemetrySourceUdp::eachSourceListensOnTheLoopbackAddressesOnly_data()
{
    QTest::addColumn<SourceFactory>("create");
    QTest::newRow("DCS World") << SourceFactory(
        [](quint16 port) { return new TelemetrySourceDCS(nullptr, port); });
    QTest::newRow("IL-2 Sturmovik")
        << SourceFactory([](quint16 port) { return new TelemetrySourceShturmovik(nullptr, port); });
    QTest::newRow("Condor 2") << SourceFactory(
        [](quint16 port) { return new TelemetrySourceCondor2(nullptr, port); });
}

void tst_TelemetrySourceUdp::eachSourceListensOnTheLoopbackAddressesOnly()
{
    QFETCH(SourceFactory, create);
    // The factory returns a parentless object, which unique_ptr deletes at the end of the row.
    const std::unique_ptr<TelemetrySourceUdp> source(create(port));
    QCOMPARE(listeningUdpAddresses(*source), loopbackAddresses(port));
}

void tst_TelemetrySourceUdp::datagramToTheIpv6LoopbackReachesTheSource()
{
    if (!hasIpv6Loopback())
        QSKIP("this machine has no IPv6 loopback address");
    TelemetrySourceDCS source(nullptr, port);
    QSignalSpy changed(&source, &TelemetrySource::telemetrySourceChanged);
    LoopbackUdpSender sender;
    // A DCS datagram gives the aircraft name before the semicolon, and the announcement carries
    // that name.
    QVERIFY(sender.send(port, "F-16C_50;300", QHostAddress(QHostAddress::LocalHostIPv6)));
    QVERIFY(pollUntil([&] { source.poll(); }, [&] { return !changed.isEmpty(); }));
    QCOMPARE(changed[0][1].toString(), QString("F-16C_50"));
}

// Another program holds the port on 127.0.0.1: the source says so once, never touches that
// socket again and still listens on ::1.
void tst_TelemetrySourceUdp::failedBindIsToldOnceAndThatSocketIsNeverPolled()
{
    QUdpSocket otherProgram;
    QVERIFY(otherProgram.bind(QHostAddress::LocalHost, port, QUdpSocket::DontShareAddress));
    // Set before the source is built, because the bind in its constructor emits the warning.
    QTest::ignoreMessage(QtWarningMsg, bindFailure("127.0.0.1", port));
    TelemetrySourceDCS source(nullptr, port);
    QSignalSpy changed(&source, &TelemetrySource::telemetrySourceChanged);
    QStringList expected = loopbackAddresses(port);
    expected.removeAll("127.0.0.1 " + QString::number(port));
    QCOMPARE(listeningUdpAddresses(source), expected);

    // From here any warning fails the test, so polling must never report the failed socket again.
    QTest::failOnWarning(QRegularExpression(".*"));
    for (int poll = 0; poll < 5; ++poll)
        source.poll();
    QVERIFY(changed.isEmpty());
    if (hasIpv6Loopback()) {
        LoopbackUdpSender sender;
        QVERIFY(sender.send(port, "F-16C_50", QHostAddress(QHostAddress::LocalHostIPv6)));
        QVERIFY(pollUntil([&] { source.poll(); }, [&] { return !changed.isEmpty(); }));
    }
}

// A flood must not keep one poll draining; what is left waits for the next poll.
void tst_TelemetrySourceUdp::onePollReadsAtMostItsLimitOfDatagrams()
{
    TelemetrySourceDCS source(nullptr, port);
    QSignalSpy changed(&source, &TelemetrySource::telemetrySourceChanged);
    QSignalSpy records(&source, &TelemetrySourceDCS::telemetryChanged);
    // Room for more datagrams than one poll reads, so that the kernel drops none of them.
    for (QUdpSocket *socket : source.findChildren<QUdpSocket *>())
        socket->setSocketOption(QAbstractSocket::ReceiveBufferSizeSocketOption, 1024 * 1024);
    LoopbackUdpSender sender;
    const int limit = TelemetrySourceUdp::MAX_DATAGRAMS_PER_POLL;
    // Sends limit + 1 datagrams, A0 to A<limit>, each with its index as the airspeed.
    for (int i = 0; i <= limit; ++i) {
        const QByteArray number = QByteArray::number(i);
        QVERIFY(sender.send(port, "A" + number + ";" + number));
    }

    // The first poll reads limit datagrams and announces once, with A<limit-1>, the last name it
    // read. It emits no record.
    source.poll();
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed[0][1].toString(), "A" + QString::number(limit - 1));
    // The one datagram left, with airspeed limit, waits for this poll and becomes the only record.
    source.poll();
    QCOMPARE(records.count(), 1);
    QCOMPARE(records[0][0].value<DCSTelemetry>().airspeed(), float(limit));
}

QTEST_GUILESS_MAIN(tst_TelemetrySourceUdp)
#include "tst_TelemetrySourceUdp.moc"
