#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QTcpServer>

class QSslConfiguration;
class QTcpSocket;

// A small HTTP/1.1 server on 127.0.0.1 for tests, plain or over TLS. It answers every request with
// the current answer (or the next queued one), can delay its answers, send them a byte at a time,
// flood a body without end or never end their headers, and records each request, how many were
// waiting for an answer at the same time and when a connection ends.
class LocalHttpServer : public QObject
{
    Q_OBJECT

public:
    enum class Delivery
    {
        // The whole answer at once.
        Whole,
        // The status line and headers at once, then one byte of the body every intervalMs.
        Trickle,
        // The status line, then header lines that never end: one every intervalMs, or as fast
        // as the client takes them in with an interval of 0.
        EndlessHeaders,
        // The status line and headers, then the body over and over, as fast as the client takes
        // it in, without end.
        Flood
    };

    struct Answer
    {
        int status = 200;
        QByteArray body;
        int delayMs = 0;
        QList<QPair<QByteArray, QByteArray>> headers;
        Delivery delivery = Delivery::Whole;
        int intervalMs = 0;
        // Announced as the Content-Length in place of the body's own size when not negative.
        qint64 contentLength = -1;
        // When set, sent as it stands in place of the answer built from the fields above, and
        // the connection closed after it.
        QByteArray raw;
    };

    struct Request
    {
        QByteArray method;
        QByteArray target;
        QByteArray host;
        QHostAddress peer;
        quint16 peerPort = 0;
    };

    explicit LocalHttpServer(QObject *parent = nullptr);

    // Serves HTTPS with this configuration's certificate and key; call before listen().
    void useTls(const QSslConfiguration &tls);
    // Port 0 picks a free one. close() drops every connection, and later ones are refused.
    bool listen(quint16 port = 0);
    void close();
    quint16 port() const { return server->serverPort(); }

    static Answer json(const QByteArray &body);
    // Every later request gets this answer, once the queued ones are used up.
    void setAnswer(const Answer &answer) { standing = answer; }
    void queueAnswer(const Answer &answer) { queued.append(answer); }

    const QList<Request> &requests() const { return received; }
    int answeredCount() const { return answered; }
    int maxRequestsInFlight() const { return maxInFlight; }
    int openConnectionCount() const { return openConnections; }

signals:
    void requestReceived();
    void answerSent();
    // A connection ended: the client closed it, or close() dropped it.
    void connectionClosed();

private:
    void onNewConnection();
    void onReadyRead(QTcpSocket *socket);
    void handleRequest(QTcpSocket *socket, const QByteArray &head);
    void sendAnswer(QTcpSocket *socket, const Answer &answer);
    void trickle(QTcpSocket *socket, const QByteArray &bytes, int intervalMs);
    void sendEndlessHeaders(QTcpSocket *socket, const Answer &answer);
    void flood(QTcpSocket *socket, const QByteArray &body);
    Answer nextAnswer();

    QTcpServer *server;
    Answer standing;
    QList<Answer> queued;
    QList<Request> received;
    int inFlight = 0;
    int maxInFlight = 0;
    int answered = 0;
    int openConnections = 0;
};
