#include "LocalHttpServer.h"
#include "TelemetrySourceWarthunder.h"

#include <QtTest>

// The game serves its endpoint on port 8111; the program's source must ask exactly there.
class tst_TelemetrySourceWarthunderDefaultPort : public QObject
{
    Q_OBJECT

private slots:
    void asksTheGamesPortOnTheIpv4Loopback();
};

void tst_TelemetrySourceWarthunderDefaultPort::asksTheGamesPortOnTheIpv4Loopback()
{
    LocalHttpServer server;
    QVERIFY2(server.listen(8111), "port 8111 is taken on this machine");
    server.setAnswer(LocalHttpServer::json("{}"));
    TelemetrySourceWarthunder source(nullptr);
    QSignalSpy announced(&source, &TelemetrySource::telemetrySourceChanged);
    source.poll();
    QVERIFY(announced.wait(5000));
    QCOMPARE(server.requests().size(), 1);
    QCOMPARE(server.requests().first().host, QByteArray("127.0.0.1:8111"));
    QCOMPARE(server.requests().first().target, QByteArray("/state"));
}

QTEST_GUILESS_MAIN(tst_TelemetrySourceWarthunderDefaultPort)
#include "tst_TelemetrySourceWarthunderDefaultPort.moc"
