/*
 * Tests the incremental HTTP answer reader. readsAnswer feeds each wire text whole, byte by byte
 * and in pieces of seven, optionally reports the close, and checks the state, status and body.
 * stopsReadingAtTheLimits feeds a head, then repeats an endless tail until the reader fails, and
 * checks that it stopped within its body and framing limits and stays failed.
 */
#include "LoopbackHttpAnswer.h"

#include <QtTest>

using State = LoopbackHttpAnswer::State;
// Lets State be a column type for QTest::addColumn and QFETCH.
Q_DECLARE_METATYPE(LoopbackHttpAnswer::State)

namespace {

const QByteArray OK = "HTTP/1.1 200 OK\r\n";

// Builds a 200 answer whose Content-Length matches the body; for example, body "abc" gives
// "Content-Length: 3" followed by a blank line and "abc".
QByteArray sized(const QByteArray &body)
{
    return OK + "Content-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" + body;
}

QByteArray chunked(const QByteArray &chunks)
{
    return OK + "Transfer-Encoding: chunked\r\n\r\n" + chunks;
}

// Appends a 45-byte header line until at least `bytes` bytes exist; for 1024, that is 23 lines or
// 1035 bytes.
QByteArray manyHeaderLines(qint64 bytes)
{
    QByteArray lines;
    while (lines.size() < bytes)
        lines += "X-Padding: 0123456789abcdef0123456789abcdef\r\n";
    return lines;
}

} // namespace

class tst_LoopbackHttpAnswer : public QObject
{
    Q_OBJECT

private slots:
    void readsAnswer_data();
    void readsAnswer();
    void stopsReadingAtTheLimits_data();
    void stopsReadingAtTheLimits();
};

void tst_LoopbackHttpAnswer::readsAnswer_data()
{
    // serverCloses says whether closed() is called after all bytes are fed; state, status and body
    // are what the reader must show afterwards.
    QTest::addColumn<QByteArray>("wire");
    QTest::addColumn<bool>("serverCloses");
    QTest::addColumn<State>("state");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    // The body is 11 bytes long, which is why the chunked rows below split it as 5 plus 6 bytes or
    // give its size as hex B.
    const QByteArray body = R"({"Ny": 1.2})";
    const QByteArray lots(64 * 1024, 'x');

    QTest::newRow("content length") << sized(body) << false << State::Complete << 200 << body;
    QTest::newRow("content length, more than one, the same")
        << OK + "Content-Length: 3\r\ncontent-length: 3\r\n\r\nabc" << false << State::Complete
        << 200 << QByteArray("abc");
    QTest::newRow("content length 0")
        << sized({}) << false << State::Complete << 200 << QByteArray();
    QTest::newRow("bare line feeds") << QByteArray("HTTP/1.1 200 OK\nContent-Length: 2\n\nab")
                                     << false << State::Complete << 200 << QByteArray("ab");
    // Bytes after the announced length are not part of the body, and the answer still completes.
    QTest::newRow("bytes after the body are not taken")
        << sized(body) + "HTTP/1.1 200 OK" << false << State::Complete << 200 << body;
    QTest::newRow("exactly 64 KiB") << sized(lots) << false << State::Complete << 200 << lots;
    QTest::newRow("interim answer first")
        << "HTTP/1.1 100 Continue\r\n\r\n" + sized(body) << false << State::Complete << 200 << body;
    QTest::newRow("status without reason phrase")
        << QByteArray("HTTP/1.0 200\r\nContent-Length: 1\r\n\r\nx") << false << State::Complete
        << 200 << QByteArray("x");
    QTest::newRow("folded line of another header")
        << OK + "X-Note: a\r\n b\r\nContent-Length: 1\r\n\r\nx" << false << State::Complete << 200
        << QByteArray("x");

    QTest::newRow("chunked") << chunked("5\r\n{\"Ny\"\r\n6\r\n: 1.2}\r\n0\r\n\r\n") << false
                             << State::Complete << 200 << body;
    QTest::newRow("chunked with extensions, upper case size and trailers")
        << chunked("B;name=value ; other=\"q;x\"\r\n" + body + "\r\n0 ;last\r\nX-Sum: 1\r\n\r\n")
        << false << State::Complete << 200 << body;
    QTest::newRow("chunked overrides content length")
        << OK + "Content-Length: 100\r\nTransfer-Encoding: chunked\r\n\r\n2\r\nab\r\n0\r\n\r\n"
        << false << State::Complete << 200 << QByteArray("ab");
    // The rows expect the body read so far to stay visible after a failure, as here and for the
    // chunk longer than its size.
    QTest::newRow("chunked, cut before the last chunk")
        << chunked("2\r\nab\r\n") << true << State::Failed << 200 << QByteArray("ab");
    QTest::newRow("chunk size not hexadecimal")
        << chunked("g\r\nab\r\n0\r\n\r\n") << false << State::Failed << 200 << QByteArray();
    QTest::newRow("chunk size missing")
        << chunked(";x\r\n") << false << State::Failed << 200 << QByteArray();
    QTest::newRow("chunk size negative")
        << chunked("-1\r\n") << false << State::Failed << 200 << QByteArray();
    QTest::newRow("chunk size with 0x")
        << chunked("0x2\r\nab\r\n") << false << State::Failed << 200 << QByteArray();
    // The size has 17 hex digits, one more than fit in 64 bits.
    QTest::newRow("chunk size beyond 64 bits")
        << chunked("10000000000000002\r\nab\r\n") << false << State::Failed << 200 << QByteArray();
    QTest::newRow("chunk longer than its size")
        << chunked("2\r\nabc\r\n0\r\n\r\n") << false << State::Failed << 200 << QByteArray("ab");
    QTest::newRow("transfer coding other than chunked")
        << OK + "Transfer-Encoding: gzip, chunked\r\n\r\n"
        << false << State::Failed << 200 << QByteArray();

    // Without a length or chunking, the body runs until the close; the row after next shows the
    // answer stays Reading until closed() is called.
    QTest::newRow("ended by the close")
        << OK + "\r\n" + body << true << State::Complete << 200 << body;
    QTest::newRow("HTTP/1.0 ended by the close")
        << "HTTP/1.0 200 OK\r\nContent-Type: application/json\r\n\r\n" + body << true
        << State::Complete << 200 << body;
    QTest::newRow("not yet closed") << OK + "\r\n" + body << false << State::Reading << 200 << body;

    // Statuses other than 200 are expected to complete once the headers end, even with an
    // announced length and no body bytes.
    QTest::newRow("not found") << QByteArray("HTTP/1.1 404 Not Found\r\nContent-Length: 5\r\n\r\n")
                               << false << State::Complete << 404 << QByteArray();
    QTest::newRow("no content") << QByteArray("HTTP/1.1 204 No Content\r\n\r\n") << false
                                << State::Complete << 204 << QByteArray();
    QTest::newRow("redirect") << QByteArray("HTTP/1.1 302 Found\r\nLocation: /x\r\n\r\n") << false
                              << State::Complete << 302 << QByteArray();
    QTest::newRow("switching protocols") << QByteArray("HTTP/1.1 101 Switching\r\n\r\n") << false
                                         << State::Complete << 101 << QByteArray();

    // Status 0 means no complete status line was read.
    QTest::newRow("truncated in the status line")
        << QByteArray("HTTP/1.1 20") << true << State::Failed << 0 << QByteArray();
    QTest::newRow("truncated in the headers")
        << OK + "Content-Length: 5\r\nX-" << true << State::Failed << 200 << QByteArray();
    QTest::newRow("truncated in the body")
        << OK + "Content-Length: 5\r\n\r\nabc" << true << State::Failed << 200 << QByteArray("abc");
    QTest::newRow("nothing at all") << QByteArray() << true << State::Failed << 0 << QByteArray();
    QTest::newRow("not HTTP") << QByteArray("SSH-2.0-x\r\n") << false << State::Failed << 0
                              << QByteArray();
    QTest::newRow("HTTP/2 status line")
        << QByteArray("HTTP/2 200\r\n") << false << State::Failed << 0 << QByteArray();
    QTest::newRow("status of two digits")
        << QByteArray("HTTP/1.1 20 OK\r\n") << false << State::Failed << 0 << QByteArray();
    QTest::newRow("header line without colon") << OK + "Content-Length 5\r\n\r\n"
                                               << false << State::Failed << 200 << QByteArray();
    QTest::newRow("space before the colon")
        << OK + "Content-Length : 1\r\n\r\nx" << false << State::Failed << 200 << QByteArray();
    QTest::newRow("content length not a number")
        << OK + "Content-Length: 1x\r\n\r\nx" << false << State::Failed << 200 << QByteArray();
    QTest::newRow("content length negative") << OK + "Content-Length: -1\r\n\r\n"
                                             << false << State::Failed << 200 << QByteArray();
    QTest::newRow("content lengths that differ")
        << OK + "Content-Length: 1\r\nContent-Length: 2\r\n\r\nxy" << false << State::Failed << 200
        << QByteArray();
    QTest::newRow("content length folded")
        << OK + "Content-Length: 1\r\n 2\r\n\r\nx" << false << State::Failed << 200 << QByteArray();
}

// Whether the answer arrives in one piece, byte by byte or in odd pieces, it reads the same.
void tst_LoopbackHttpAnswer::readsAnswer()
{
    QFETCH(QByteArray, wire);
    QFETCH(bool, serverCloses);
    QFETCH(State, state);
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    // The piece sizes are the whole wire, single bytes and 7 bytes, so boundaries fall inside
    // every token at least once.
    for (const qsizetype piece : {wire.size(), qsizetype(1), qsizetype(7)}) {
        LoopbackHttpAnswer answer;
        // A 20-byte wire in pieces of 7 is fed as 7, 7 and 6 bytes, with qMin cutting the last
        // slice; qMax keeps the step positive when the whole wire is empty.
        for (qsizetype at = 0; at < wire.size(); at += qMax<qsizetype>(piece, 1))
            answer.feed(QByteArrayView(wire).sliced(at, qMin(piece, wire.size() - at)));
        if (serverCloses)
            answer.closed();
        const QByteArray pieces = "in pieces of " + QByteArray::number(piece);
        QVERIFY2(answer.state() == state, pieces);
        QVERIFY2(answer.status() == status, pieces);
        QVERIFY2(answer.body() == body, pieces);
        // succeeded() must hold exactly for a complete answer with status 200.
        QCOMPARE(answer.succeeded(), state == State::Complete && status == 200);
    }
}

void tst_LoopbackHttpAnswer::stopsReadingAtTheLimits_data()
{
    QTest::addColumn<QByteArray>("head");
    QTest::addColumn<QByteArray>("endless");
    const qint64 limit = LoopbackHttpAnswer::MAX_BODY_BYTES;
    const QByteArray chunkedHead = OK + "Transfer-Encoding: chunked\r\n\r\n";
    QTest::newRow("header lines that never end") << OK << manyHeaderLines(1024);
    QTest::newRow("a header line that never ends") << OK + "X-Long: " << QByteArray(1024, 'a');
    QTest::newRow("a status line that never ends")
        << QByteArray("HTTP/1.1 200 ") << QByteArray(1024, 'a');
    // With an empty head, the tail alone is an endless run of interim answers, none of which
    // completes the answer.
    QTest::newRow("interim answers that never end")
        << QByteArray() << QByteArray("HTTP/1.1 100 Continue\r\n\r\n");
    QTest::newRow("content length over 64 KiB")
        << OK + "Content-Length: " + QByteArray::number(limit + 1) + "\r\n\r\n"
        << QByteArray(1024, 'x');
    QTest::newRow("content length beyond 64 bits")
        << OK + "Content-Length: 99999999999999999999999\r\n\r\n"
        << QByteArray(1024, 'x');
    QTest::newRow("body ended by the close over 64 KiB") << OK + "\r\n" << QByteArray(1024, 'x');
    QTest::newRow("chunk over 64 KiB") << chunkedHead + QByteArray::number(limit + 1, 16) + "\r\n"
                                       << QByteArray(1024, 'x');
    // Hex 400 is 1024, so each repetition is one whole, well-formed 1024-byte chunk and only their
    // sum crosses the body limit.
    QTest::newRow("chunks adding up to more than 64 KiB")
        << chunkedHead << "400\r\n" + QByteArray(1024, 'x') + "\r\n";
    QTest::newRow("chunk extension that never ends")
        << chunkedHead + "1;x=" << QByteArray(1024, 'a');
    // Each repetition adds 1 body byte but over 1000 framing bytes, so only the framing limit can
    // stop it.
    QTest::newRow("chunks of a byte with long extensions")
        << chunkedHead << "1;" + QByteArray(1000, 'e') + "\r\nx\r\n";
    QTest::newRow("trailers that never end") << chunkedHead + "0\r\n" << manyHeaderLines(1024);
}

// However long the server goes on, the answer fails within the limits and takes nothing more.
void tst_LoopbackHttpAnswer::stopsReadingAtTheLimits()
{
    QFETCH(QByteArray, head);
    QFETCH(QByteArray, endless);
    LoopbackHttpAnswer answer;
    answer.feed(head);
    qint64 fed = head.size();
    // The 4 MiB cap ends the loop when the reader never fails, letting the QCOMPARE below report
    // it.
    while (answer.state() == State::Reading && fed < 4 * 1024 * 1024) {
        answer.feed(endless);
        fed += endless.size();
    }
    QCOMPARE(answer.state(), State::Failed);
    // fed counts whole tail pieces, including the one during which the reader failed, so the bound
    // allows two pieces beyond both limits.
    QVERIFY2(fed <= LoopbackHttpAnswer::MAX_BODY_BYTES + LoopbackHttpAnswer::MAX_FRAMING_BYTES +
                        2 * endless.size(),
             qPrintable(QString("failed only after %1 bytes").arg(fed)));
    QVERIFY(answer.body().size() <= LoopbackHttpAnswer::MAX_BODY_BYTES);
    // Once failed, the reader stays failed; even a fresh valid answer makes feed return Failed.
    QCOMPARE(answer.feed("HTTP/1.1 200 OK\r\n\r\n"), State::Failed);
}

QTEST_APPLESS_MAIN(tst_LoopbackHttpAnswer)
#include "tst_LoopbackHttpAnswer.moc"
