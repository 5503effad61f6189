#include "LocalHttpServer.h"
#include "LoopbackHttpGet.h"
#include "TelemetrySourceWarthunder.h"

#include <QTcpSocket>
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
    // Another program on this machine may poll the game's port as well (a running force
    // program, or its tests in another build): only the requests of the source under test
    // count, told apart by the local ports of its connections.
    bool watchConnectionsOf(TelemetrySourceWarthunder &source);
    QList<LocalHttpServer::Request> sourceRequests() const;

    std::unique_ptr<LocalHttpServer> server;
    QList<quint16> sourcePorts;
};

void tst_TelemetrySourceWarthunderDefaultPort::init()
{
    sourcePorts.clear();
    server = std::make_unique<LocalHttpServer>();
    if (!server->listen(TelemetrySourceWarthunder::PORT))
        QSKIP("another program listens on port 8111");
    server->setAnswer(LocalHttpServer::json("{}"));
}

bool tst_TelemetrySourceWarthunderDefaultPort::watchConnectionsOf(TelemetrySourceWarthunder &source)
{
    auto *socket = source.findChild<QTcpSocket *>();
    if (!socket)
        return false;
    connect(socket, &QTcpSocket::connected, this,
            [this, socket] { sourcePorts << socket->localPort(); });
    return true;
}

QList<LocalHttpServer::Request> tst_TelemetrySourceWarthunderDefaultPort::sourceRequests() const
{
    QList<LocalHttpServer::Request> own;
    for (const LocalHttpServer::Request &request : server->requests()) {
        if (sourcePorts.contains(request.peerPort))
            own << request;
    }
    return own;
}

void tst_TelemetrySourceWarthunderDefaultPort::asksTheGamesPortOnTheIpv4Loopback()
{
    TelemetrySourceWarthunder source(nullptr);
    QVERIFY(watchConnectionsOf(source));
    // However busy the machine, the local answer counts.
    source.setTransferTimeout(60000);
    QSignalSpy announced(&source, &TelemetrySource::telemetrySourceChanged);
    source.poll();
    QVERIFY(announced.wait(5000));
    QCOMPARE(sourceRequests().size(), 1);
    QCOMPARE(sourceRequests().first().host, QByteArray("127.0.0.1:8111"));
    QCOMPARE(sourceRequests().first().target, QByteArray("/state"));
}

// The program's own deadline, not the test's patience, ends a request left unanswered,
// and the next poll asks again.
void tst_TelemetrySourceWarthunderDefaultPort::endpointThatNeverAnswersIsGivenUp()
{
    LocalHttpServer::Answer never = LocalHttpServer::json("{}");
    never.delayMs = 3600 * 1000;
    server->setAnswer(never);
    TelemetrySourceWarthunder source(nullptr);
    QVERIFY(watchConnectionsOf(source));
    auto *request = source.findChild<LoopbackHttpGet *>();
    QVERIFY(request);
    QSignalSpy handled(request, &LoopbackHttpGet::finished);
    source.poll();
    QVERIFY(handled.wait(10000));
    source.poll();
    QTRY_COMPARE(sourceRequests().size(), 2);
}

QTEST_GUILESS_MAIN(tst_TelemetrySourceWarthunderDefaultPort)
#include "tst_TelemetrySourceWarthunderDefaultPort.moc"
