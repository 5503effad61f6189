#include "LocalHttpServer.h"
#include "TelemetrySourceWarthunder.h"

#include <QtTest>
#include <memory>

// The game serves its endpoint on port 8111; the program's source must ask exactly there, and
// give up on an endpoint that stops answering.
class tst_TelemetrySourceWarthunderDefaultPort : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void asksTheGamesPortOnTheIpv4Loopback();
    void endpointThatStopsAnsweringEndsTheActivity();

private:
    std::unique_ptr<LocalHttpServer> server;
};

void tst_TelemetrySourceWarthunderDefaultPort::init()
{
    server = std::make_unique<LocalHttpServer>();
    if (!server->listen(TelemetrySourceWarthunder::PORT))
        QSKIP("another program listens on port 8111");
    server->setAnswer(LocalHttpServer::json("{}"));
}

void tst_TelemetrySourceWarthunderDefaultPort::asksTheGamesPortOnTheIpv4Loopback()
{
    TelemetrySourceWarthunder source(nullptr);
    QSignalSpy announced(&source, &TelemetrySource::telemetrySourceChanged);
    source.poll();
    QVERIFY(announced.wait(5000));
    QCOMPARE(server->requests().size(), 1);
    QCOMPARE(server->requests().first().host, QByteArray("127.0.0.1:8111"));
    QCOMPARE(server->requests().first().target, QByteArray("/state"));
}

// The program's own transfer timeout, not the test's patience, ends a request left unanswered.
void tst_TelemetrySourceWarthunderDefaultPort::endpointThatStopsAnsweringEndsTheActivity()
{
    TelemetrySourceWarthunder source(nullptr);
    QSignalSpy announced(&source, &TelemetrySource::telemetrySourceChanged);
    QSignalSpy ended(&source, &TelemetrySource::telemetryEnded);
    source.poll();
    QVERIFY(announced.wait(5000));

    LocalHttpServer::Answer never = LocalHttpServer::json("{}");
    never.delayMs = 3600 * 1000;
    server->setAnswer(never);
    source.poll();
    QVERIFY(ended.wait(10000));
}

QTEST_GUILESS_MAIN(tst_TelemetrySourceWarthunderDefaultPort)
#include "tst_TelemetrySourceWarthunderDefaultPort.moc"
