#include "LocalHttpServer.h"
#include "LoopbackHttpGet.h"
#include "TelemetrySourceWarthunder.h"

#include <QtTest>
#include <memory>

// The game serves its endpoint on port 8111; the program's source must ask exactly there, and
// give up on an endpoint that never answers.
class tst_TelemetrySourceWarthunderDefaultPort : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void asksTheGamesPortOnTheIpv4Loopback();
    void endpointThatNeverAnswersIsGivenUp();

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
    // However busy the machine, the local answer counts.
    source.setTransferTimeout(60000);
    QSignalSpy announced(&source, &TelemetrySource::telemetrySourceChanged);
    source.poll();
    QVERIFY(announced.wait(5000));
    QCOMPARE(server->requests().size(), 1);
    QCOMPARE(server->requests().first().host, QByteArray("127.0.0.1:8111"));
    QCOMPARE(server->requests().first().target, QByteArray("/state"));
}

// The program's own deadline, not the test's patience, ends a request left unanswered,
// and the next poll asks again.
void tst_TelemetrySourceWarthunderDefaultPort::endpointThatNeverAnswersIsGivenUp()
{
    LocalHttpServer::Answer never = LocalHttpServer::json("{}");
    never.delayMs = 3600 * 1000;
    server->setAnswer(never);
    TelemetrySourceWarthunder source(nullptr);
    auto *request = source.findChild<LoopbackHttpGet *>();
    QVERIFY(request);
    QSignalSpy handled(request, &LoopbackHttpGet::finished);
    source.poll();
    QVERIFY(handled.wait(10000));
    source.poll();
    QTRY_COMPARE(server->requests().size(), 2);
}

QTEST_GUILESS_MAIN(tst_TelemetrySourceWarthunderDefaultPort)
#include "tst_TelemetrySourceWarthunderDefaultPort.moc"
