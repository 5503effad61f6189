/*
 * Runs TelemetrySourceWarthunder against a LocalHttpServer on the loopback and checks how it
 * fetches the /state JSON and turns it into WarthunderTelemetry records. init starts the server
 * with a good answer and builds a source whose signals append to a text log, so each test compares
 * the order of announcements, records, landings and endings. The source sends its GET through a
 * LoopbackHttpGet child. The handled spy on that child's finished signal lets pollAndWait block
 * until each answer is dealt with. Failure rows reshape the server's answer: error statuses,
 * delays, trickles, endless headers, oversized bodies, a redirect and a closed port.
 */
#include "LocalHttpServer.h"
#include "LoopbackHttpGet.h"
#include "TelemetrySourceWarthunder.h"

#include <QtTest>

#include <memory>

namespace {

using Answer = LocalHttpServer::Answer;

// IAS becomes airspeed 350, Ny becomes gForce 1.2 and AoA becomes aoa 3.5, each unchanged.
const QByteArray STATE = R"({"IAS, km/h": 350, "Ny": 1.2, "AoA, deg": 3.5})";

// Far beyond any answer of the local server, however busy the machine: only a server that never
// answers runs into it.
constexpr int PATIENT_TIMEOUT_MS = 60000;
// An answer that never comes within the test.
constexpr int NEVER_MS = 3600 * 1000;

Answer status(int code)
{
    // An error answer with a short body; the status code alone makes it a failure.
    Answer answer;
    answer.status = code;
    answer.body = "error";
    return answer;
}

Answer slow(int delayMs)
{
    // The good state, held back by delayMs before it is sent.
    Answer answer = LocalHttpServer::json(STATE);
    answer.delayMs = delayMs;
    return answer;
}

Answer endlessHeaders(int intervalMs)
{
    // Header lines sent every intervalMs with no end; an interval of 0 floods them.
    Answer answer;
    answer.delivery = LocalHttpServer::Delivery::EndlessHeaders;
    answer.intervalMs = intervalMs;
    return answer;
}

Answer trickling(int intervalMs)
{
    // The good state, sent bit by bit every intervalMs, so it is still arriving when a short
    // deadline runs out.
    Answer answer = LocalHttpServer::json(STATE);
    answer.delivery = LocalHttpServer::Delivery::Trickle;
    answer.intervalMs = intervalMs;
    return answer;
}

// A JSON body padded with trailing white space to exactly this many bytes.
QByteArray paddedState(int size)
{
    // Trailing spaces are JSON whitespace, so a padded body still parses to 350. Every caller asks
    // for at least STATE's length.
    QByteArray body = STATE;
    body.append(QByteArray(size - body.size(), ' '));
    return body;
}

} // namespace

class tst_TelemetrySourceWarthunder : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void requestsStateOnTheIpv4Loopback();
    void firstAnswerAnnouncesSecondBecomesRecord();
    void answerBecomesRecord_data();
    void answerBecomesRecord();
    void answerOfEveryFramingBecomesRecord_data();
    void answerOfEveryFramingBecomesRecord();
    void failureEndsActivity_data();
    void failureEndsActivity();
    void failureWhileInactiveEmitsNothingAndIsRetried_data();
    void failureWhileInactiveEmitsNothingAndIsRetried();
    void failedAnswerClosesItsConnectionAndIsAskedAgain_data();
    void failedAnswerClosesItsConnectionAndIsAskedAgain();
    void oversizedAnswerIsDroppedWhileItArrives();
    void pollsWhileARequestIsUnderWaySendNothing();
    void requestsNeverOverlap();
    void answerIsAwaitedForATenthOfASecond_data();
    void answerIsAwaitedForATenthOfASecond();

private:
    // A source on the test server's port, its signals written to the log; false when its request
    // object is missing.
    bool makeSource();
    void addFailureRows(bool withConnection = false);
    void answerNextWith(const QString &failure);
    // Polls once and waits until the answer has been handled.
    void pollAndWait();
    void activate();

    std::unique_ptr<LocalHttpServer> server;
    quint16 port = 0;
    std::unique_ptr<LocalHttpServer> elsewhere;
    std::unique_ptr<TelemetrySourceWarthunder> source;
    // Owned by source and looked up again whenever makeSource rebuilds it.
    LoopbackHttpGet *stateRequest = nullptr;
    // Counts the finished answers of stateRequest and is rebuilt with it.
    std::unique_ptr<QSignalSpy> handled;
    QStringList log;
    QList<WarthunderTelemetry> records;
};

void tst_TelemetrySourceWarthunder::init()
{
    server = std::make_unique<LocalHttpServer>();
    QVERIFY(server->listen());
    port = server->port();
    server->setAnswer(LocalHttpServer::json(STATE));
    QVERIFY(makeSource());
    // A patient deadline keeps slow machines from failing rows that are not about timing. The
    // timing rows set TRANSFER_TIMEOUT_MS back themselves.
    source->setTransferTimeout(PATIENT_TIMEOUT_MS);
}

bool tst_TelemetrySourceWarthunder::makeSource()
{
    // The old spy watches the old source's request object, so it goes before that source is
    // replaced.
    handled.reset();
    source = std::make_unique<TelemetrySourceWarthunder>(nullptr, port);
    stateRequest = source->findChild<LoopbackHttpGet *>();
    if (!stateRequest)
        return false;
    handled = std::make_unique<QSignalSpy>(stateRequest, &LoopbackHttpGet::finished);
    log.clear();
    records.clear();
    connect(source.get(), &TelemetrySource::telemetrySourceChanged, this,
            [this](Telemetry::Source id, const QString &name) {
                log << QStringLiteral("source %1 %2").arg(int(id)).arg(name);
            });
    connect(source.get(), &TelemetrySourceWarthunder::telemetryChanged, this,
            [this](const WarthunderTelemetry &record) {
                log << QStringLiteral("telemetry");
                records << record;
            });
    connect(source.get(), &TelemetrySource::telemetryEnded, this,
            [this] { log << QStringLiteral("ended"); });
    connect(source.get(), &TelemetrySource::landed, this,
            [this] { log << QStringLiteral("landed"); });
    return true;
}

void tst_TelemetrySourceWarthunder::cleanup()
{
    // The spy goes first, then the source that owns its request object, then the servers.
    handled.reset();
    source.reset();
    elsewhere.reset();
    server.reset();
}

void tst_TelemetrySourceWarthunder::pollAndWait()
{
    const int before = handled->count();
    source->poll();
    // A request can finish before poll returns, so the test waits only if the count has not grown
    // yet.
    QVERIFY2(handled->count() > before || handled->wait(5000), "the request was never answered");
}

void tst_TelemetrySourceWarthunder::activate()
{
    // The first answered poll only announces the source; no record comes yet.
    pollAndWait();
    QCOMPARE(log, QStringList{"source 4 Generic warbird"});
}

void tst_TelemetrySourceWarthunder::requestsStateOnTheIpv4Loopback()
{
    pollAndWait();
    QCOMPARE(server->requests().size(), 1);
    const LocalHttpServer::Request &request = server->requests().first();
    QCOMPARE(request.method, QByteArray("GET"));
    QCOMPARE(request.target, QByteArray("/state"));
    QCOMPARE(request.host, "127.0.0.1:" + QByteArray::number(server->port()));
    QCOMPARE(request.peer, QHostAddress(QHostAddress::LocalHost));
}

void tst_TelemetrySourceWarthunder::firstAnswerAnnouncesSecondBecomesRecord()
{
    activate();
    // The second answer becomes the first record, with the STATE values as sent.
    pollAndWait();
    QCOMPARE(log, (QStringList{"source 4 Generic warbird", "telemetry"}));
    QCOMPARE(records.last().airspeed(), 350.f);
    QCOMPARE(records.last().gForce, 1.2f);
    QCOMPARE(records.last().aoa, 3.5f);
}

void tst_TelemetrySourceWarthunder::answerBecomesRecord_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<float>("airspeed");
    QTest::newRow("state") << STATE << 350.f;
    // An empty object or a body that is not JSON still gives a record with airspeed 0, and
    // activity does not end.
    QTest::newRow("empty object") << QByteArray("{}") << 0.f;
    QTest::newRow("not JSON") << QByteArray("Service Unavailable") << 0.f;
    // A body of exactly 64 KiB is still within the size limit.
    QTest::newRow("exactly 64 KiB") << paddedState(64 * 1024) << 350.f;
}

void tst_TelemetrySourceWarthunder::answerBecomesRecord()
{
    QFETCH(QByteArray, body);
    QFETCH(float, airspeed);
    activate();
    server->setAnswer(LocalHttpServer::json(body));
    pollAndWait();
    QCOMPARE(log.mid(1), QStringList{"telemetry"});
    QCOMPARE(records.last().airspeed(), airspeed);
}

// With a connection: only the failures where the server accepted the request.
void tst_TelemetrySourceWarthunder::answerOfEveryFramingBecomesRecord_data()
{
    QTest::addColumn<QByteArray>("raw");
    // The body arrives in two chunks, the first with a chunk extension and sizes given in hex,
    // ended by the zero chunk.
    QTest::newRow("chunked") << "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n"
                                "5;part=1\r\n" +
                                    STATE.left(5) + "\r\n" +
                                    QByteArray::number(STATE.size() - 5, 16) + "\r\n" +
                                    STATE.mid(5) + "\r\n0\r\n\r\n";
    // With no length and no chunking, the body ends when the server closes the connection.
    QTest::newRow("ended by the close") << "HTTP/1.1 200 OK\r\n\r\n" + STATE;
    QTest::newRow("HTTP/1.0 ended by the close") << "HTTP/1.0 200 OK\r\n\r\n" + STATE;
}

void tst_TelemetrySourceWarthunder::answerOfEveryFramingBecomesRecord()
{
    QFETCH(QByteArray, raw);
    activate();
    Answer answer;
    answer.raw = raw;
    server->setAnswer(answer);
    pollAndWait();
    QCOMPARE(log.mid(1), QStringList{"telemetry"});
    QCOMPARE(records.last().airspeed(), 350.f);
    QCOMPARE(records.last().aoa, 3.5f);
}

void tst_TelemetrySourceWarthunder::addFailureRows(bool withConnection)
{
    QTest::addColumn<QString>("failure");
    QTest::newRow("server error status") << "500";
    QTest::newRow("not found status") << "404";
    QTest::newRow("answer slower than the transfer timeout") << "slow";
    // A refused connection leaves no connection to close, so rows that watch connections leave it
    // out.
    if (!withConnection)
        QTest::newRow("connection refused") << "refused";
    QTest::newRow("body over 64 KiB") << "oversized";
    QTest::newRow("huge body") << "huge";
    QTest::newRow("redirect elsewhere") << "redirect";
    QTest::newRow("answer still arriving at the deadline") << "trickle";
    QTest::newRow("headers that never end") << "endless headers";
    QTest::newRow("header lines flooding past 64 KiB") << "header flood";
}

void tst_TelemetrySourceWarthunder::answerNextWith(const QString &failure)
{
    if (failure == "slow") {
        // The real deadline applies, since this failure comes only from it running out; the same
        // holds for the trickle and endless header rows.
        source->setTransferTimeout(TelemetrySourceWarthunder::TRANSFER_TIMEOUT_MS);
        server->setAnswer(slow(NEVER_MS));
    } else if (failure == "trickle") {
        source->setTransferTimeout(TelemetrySourceWarthunder::TRANSFER_TIMEOUT_MS);
        server->setAnswer(trickling(50));
    } else if (failure == "endless headers") {
        source->setTransferTimeout(TelemetrySourceWarthunder::TRANSFER_TIMEOUT_MS);
        server->setAnswer(endlessHeaders(5));
    } else if (failure == "header flood") {
        // Keeps the patient deadline: this failure comes from the headers' size, not from time.
        server->setAnswer(endlessHeaders(0));
    } else if (failure == "refused") {
        // Closing the server leaves the port refusing connections.
        server->close();
    } else if (failure == "oversized") {
        server->setAnswer(LocalHttpServer::json(paddedState(64 * 1024 + 1)));
    } else if (failure == "huge") {
        server->setAnswer(LocalHttpServer::json(paddedState(8 * 1024 * 1024)));
    } else if (failure == "redirect") {
        elsewhere = std::make_unique<LocalHttpServer>();
        QVERIFY(elsewhere->listen());
        elsewhere->setAnswer(LocalHttpServer::json(STATE));
        // A 302 to a second server that answers well. Following it would show up in that server's
        // request list.
        Answer redirect = status(302);
        const QByteArray target = "http://127.0.0.1:" + QByteArray::number(elsewhere->port());
        redirect.headers.append(qMakePair(QByteArray("Location"), target + "/state"));
        server->setAnswer(redirect);
    } else {
        // Any other key is a status code, such as 500 or 404.
        server->setAnswer(status(failure.toInt()));
    }
}

void tst_TelemetrySourceWarthunder::failureEndsActivity_data()
{
    addFailureRows();
}

void tst_TelemetrySourceWarthunder::failureEndsActivity()
{
    QFETCH(QString, failure);
    activate();
    pollAndWait();
    QCOMPARE(records.last().airspeed(), 350.f);
    log.clear();
    records.clear();

    answerNextWith(failure);
    pollAndWait();
    // The failure emits one zeroed record, then ended, in that order.
    QCOMPARE(log, (QStringList{"telemetry", "ended"}));
    QCOMPARE(records.last().airspeed(), 0.f);
    QCOMPARE(records.last().gForce, 0.f);
    QCOMPARE(records.last().aoa, 0.f);
    // Only the redirect row creates elsewhere.
    if (elsewhere)
        QVERIFY2(elsewhere->requests().isEmpty(), "the redirect was followed");
}

void tst_TelemetrySourceWarthunder::failureWhileInactiveEmitsNothingAndIsRetried_data()
{
    addFailureRows();
}

void tst_TelemetrySourceWarthunder::failureWhileInactiveEmitsNothingAndIsRetried()
{
    QFETCH(QString, failure);
    answerNextWith(failure);
    // Two failing polls each finish a request, yet nothing is logged, since the source never
    // became active.
    pollAndWait();
    pollAndWait();
    QCOMPARE(handled->count(), 2);
    QVERIFY2(log.isEmpty(), qPrintable(log.join(", ")));

    // The game comes up: the next poll finds it.
    if (failure == "refused")
        QVERIFY(server->listen(port));
    // Undoes the short deadline set by the timing rows.
    source->setTransferTimeout(PATIENT_TIMEOUT_MS);
    server->setAnswer(LocalHttpServer::json(STATE));
    pollAndWait();
    QCOMPARE(log, QStringList{"source 4 Generic warbird"});
}

void tst_TelemetrySourceWarthunder::failedAnswerClosesItsConnectionAndIsAskedAgain_data()
{
    addFailureRows(true);
}

// Nothing goes on reading an answer the source has given up, and polling goes on.
void tst_TelemetrySourceWarthunder::failedAnswerClosesItsConnectionAndIsAskedAgain()
{
    QFETCH(QString, failure);
    activate();
    log.clear();
    QElapsedTimer sinceFailure;
    qint64 closedAfterMs = -1;
    // Measures the time from ended until the server has no open connection. It checks both when
    // ended fires and on each closed connection, whichever comes last.
    auto seeAllClosed = [&] {
        if (sinceFailure.isValid() && closedAfterMs < 0 && server->openConnectionCount() == 0)
            closedAfterMs = sinceFailure.elapsed();
    };
    connect(source.get(), &TelemetrySource::telemetryEnded, this, [&] {
        sinceFailure.start();
        seeAllClosed();
    });
    connect(server.get(), &LocalHttpServer::connectionClosed, this, seeAllClosed);

    answerNextWith(failure);
    pollAndWait();
    QCOMPARE(log, (QStringList{"telemetry", "ended"}));
    // Waits for the close, then requires it within 1000 ms of the ending.
    QTRY_VERIFY2(closedAfterMs >= 0, "the connection of the failed answer stays open");
    QVERIFY2(closedAfterMs <= 1000,
             qPrintable(QString("closed %1 ms after the failure").arg(closedAfterMs)));

    // The failure must not stop polling: the next poll sends one more request.
    const qsizetype asked = server->requests().size();
    pollAndWait();
    QCOMPARE(server->requests().size(), asked + 1);
}

// The answer is given up as soon as it has grown past the limit, not when all of it is in.
void tst_TelemetrySourceWarthunder::oversizedAnswerIsDroppedWhileItArrives()
{
    // 32 MiB, far beyond the 64 KiB limit, so reading it all would take in far more than the 1 MiB
    // bound below.
    constexpr qint64 bodySize = 32 * 1024 * 1024;
    activate();
    log.clear();
    server->setAnswer(LocalHttpServer::json(paddedState(int(bodySize))));
    source->poll();
    QVERIFY(handled->wait(5000));
    QCOMPARE(log, (QStringList{"telemetry", "ended"}));
    const qint64 mostReceived = stateRequest->bytesReceived();
    QVERIFY2(mostReceived < 1024 * 1024,
             qPrintable(QString("%1 bytes of the answer were taken in").arg(mostReceived)));
}

void tst_TelemetrySourceWarthunder::pollsWhileARequestIsUnderWaySendNothing()
{
    // A 50 ms answer keeps the first request under way during the ten polls.
    server->setAnswer(slow(50));
    QSignalSpy received(server.get(), &LocalHttpServer::requestReceived);
    source->poll();
    // Waits until the server holds the request, so the polls after it fall inside its flight.
    QVERIFY(received.wait(5000));
    for (int i = 0; i < 10; ++i)
        source->poll();
    QVERIFY(handled->wait(5000));
    QCOMPARE(server->requests().size(), 1);
    QCOMPARE(log, QStringList{"source 4 Generic warbird"});

    // Once that request is answered, the next poll sends a new one.
    pollAndWait();
    QCOMPARE(server->requests().size(), 2);
}

void tst_TelemetrySourceWarthunder::requestsNeverOverlap()
{
    // Answers take 15 ms while polls come every 2 ms, so most polls find a request under way.
    server->setAnswer(slow(15));
    QTimer ticker;
    connect(&ticker, &QTimer::timeout, source.get(), &TelemetrySourceWarthunder::poll);
    ticker.start(2);
    QTRY_VERIFY_WITH_TIMEOUT(server->answeredCount() >= 8, 10000);
    ticker.stop();
    // Only one request is ever in flight, and polls skipped for that reason do not end activity.
    QCOMPARE(server->maxRequestsInFlight(), 1);
    QVERIFY2(!log.contains("ended"), qPrintable(log.join(", ")));
}

void tst_TelemetrySourceWarthunder::answerIsAwaitedForATenthOfASecond_data()
{
    QTest::addColumn<int>("delayMs");
    QTest::addColumn<bool>("taken");
    QTest::newRow("answer at once") << 0 << true;
    // Past the deadline of 100 ms, yet within one two and a half times as long.
    QTest::newRow("answer after 150 ms") << 150 << false;
    // Well past the deadline, yet well within one ten times as long.
    QTest::newRow("answer after 300 ms") << 300 << false;
}

// The source as the program builds it, with its own deadline. An answer at once may still miss
// the deadline on a busy machine now and then, so the game gets a few polls to be found.
void tst_TelemetrySourceWarthunder::answerIsAwaitedForATenthOfASecond()
{
    QFETCH(int, delayMs);
    QFETCH(bool, taken);
    // A fresh source keeps its own deadline instead of init's patient one.
    QVERIFY(makeSource());
    server->setAnswer(slow(delayMs));
    constexpr int polls = 5;
    // The loop stops at the first announcement.
    for (int i = 0; i < polls && log.isEmpty(); ++i)
        pollAndWait();
    QCOMPARE(log, taken ? QStringList{"source 4 Generic warbird"} : QStringList());
    if (!taken)
        QCOMPARE(server->requests().size(), polls);
}

QTEST_GUILESS_MAIN(tst_TelemetrySourceWarthunder)
#include "tst_TelemetrySourceWarthunder.moc"
