/*
 * Serves canned HTTP answers to tests over localhost, plain or through TLS. Accepted sockets
 * become children of this object and collect bytes in a "buffer" property until a blank line ends
 * each request head. handleRequest records the request and counts it as in flight, both per socket
 * and overall. It then sends the next queued Answer, or the standing one once the queue is empty,
 * either at once or after the answer's delay. An answer can go as one write or as raw bytes, or
 * trickle, flood or stream endless headers on a timer owned by the socket.
 */
#include "LocalHttpServer.h"

#include <QPointer>
#include <QSslServer>
#include <QTcpSocket>
#include <QTimer>

#include <memory>

namespace {

// Name of the socket property that counts that socket's requests not yet answered, so a disconnect
// can take them off the overall count.
const char *const IN_FLIGHT = "requestsInFlight";

QByteArray reasonPhrase(int status)
{
    switch (status) {
    case 200:
        return "OK";
    case 302:
        return "Found";
    case 404:
        return "Not Found";
    case 500:
        return "Internal Server Error";
    default:
        // Any unlisted code still gets a well-formed status line, with a generic phrase.
        return "Status";
    }
}

QByteArray headerValue(const QByteArray &head, const QByteArray &name)
{
    for (const QByteArray &line : head.split('\n')) {
        const int colon = line.indexOf(':');
        // Header names are compared in lower case, so callers pass the name lower-cased ("host");
        // trimmed also drops the '\r' that splitting on '\n' leaves.
        if (colon > 0 && line.left(colon).trimmed().toLower() == name)
            return line.mid(colon + 1).trimmed();
    }
    return {};
}

} // namespace

// A TLS connection becomes pending once its handshake is done, a plain one at once.
LocalHttpServer::LocalHttpServer(QObject *parent) : QObject(parent), server(new QTcpServer(this))
{
    connect(server, &QTcpServer::pendingConnectionAvailable, this,
            &LocalHttpServer::onNewConnection);
}

void LocalHttpServer::useTls(const QSslConfiguration &tls)
{
    auto *secure = new QSslServer(this);
    secure->setSslConfiguration(tls);
    // The previous server and its listening socket are dropped, so this takes effect only for a
    // later listen.
    delete server;
    server = secure;
    connect(server, &QTcpServer::pendingConnectionAvailable, this,
            &LocalHttpServer::onNewConnection);
}

bool LocalHttpServer::listen(quint16 port)
{
    // Binds to the loopback address only; port 0 lets the system pick a free port.
    return server->listen(QHostAddress::LocalHost, port);
}

void LocalHttpServer::close()
{
    server->close();
    // Kept-alive connections go too, so that the next request really finds nobody listening.
    for (QTcpSocket *socket : findChildren<QTcpSocket *>())
        socket->abort();
}

LocalHttpServer::Answer LocalHttpServer::json(const QByteArray &body)
{
    Answer answer;
    answer.body = body;
    answer.headers.append(qMakePair(QByteArray("Content-Type"), QByteArray("application/json")));
    return answer;
}

void LocalHttpServer::onNewConnection()
{
    while (QTcpSocket *socket = server->nextPendingConnection()) {
        // Reparenting lets close() find the socket through findChildren.
        socket->setParent(this);
        ++openConnections;
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { onReadyRead(socket); });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
            // A request the client gave up on is no longer waiting.
            inFlight -= socket->property(IN_FLIGHT).toInt();
            socket->setProperty(IN_FLIGHT, 0);
            socket->deleteLater();
            --openConnections;
            emit connectionClosed();
        });
    }
}

void LocalHttpServer::onReadyRead(QTcpSocket *socket)
{
    // A head split across reads is joined through the property, and several pipelined heads in one
    // read are handled in order. "GET / HTTP/1.1\r\nHost: a\r\n\r\nGET" handles one request and
    // keeps "GET" for the next read.
    QByteArray buffer = socket->property("buffer").toByteArray() + socket->readAll();
    int end;
    while ((end = buffer.indexOf("\r\n\r\n")) >= 0) {
        handleRequest(socket, buffer.left(end));
        buffer.remove(0, end + 4);
    }
    socket->setProperty("buffer", buffer);
}

void LocalHttpServer::handleRequest(QTcpSocket *socket, const QByteArray &head)
{
    // The first line split on spaces: "GET /x HTTP/1.1" gives method "GET" and target "/x";
    // value() returns empty for parts that are missing.
    const QList<QByteArray> requestLine = head.left(head.indexOf("\r\n")).split(' ');
    Request request;
    request.method = requestLine.value(0);
    request.target = requestLine.value(1);
    request.host = headerValue(head, "host");
    request.peer = socket->peerAddress();
    request.peerPort = socket->peerPort();
    received.append(request);

    socket->setProperty(IN_FLIGHT, socket->property(IN_FLIGHT).toInt() + 1);
    // maxInFlight keeps the peak number of requests waiting at the same time.
    maxInFlight = qMax(maxInFlight, ++inFlight);
    emit requestReceived();

    const Answer answer = nextAnswer();
    if (answer.delayMs <= 0) {
        sendAnswer(socket, answer);
        return;
    }
    // If the socket is deleted or disconnected before the delay ends, nothing is sent; its pending
    // count was already removed by the disconnected handler.
    QPointer<QTcpSocket> guarded(socket);
    QTimer::singleShot(answer.delayMs, this, [this, guarded, answer] {
        if (guarded && guarded->state() == QAbstractSocket::ConnectedState)
            sendAnswer(guarded, answer);
    });
}

void LocalHttpServer::sendAnswer(QTcpSocket *socket, const Answer &answer)
{
    // For example, 404 gives "HTTP/1.1 404 Not Found\r\n".
    const QByteArray statusLine = "HTTP/1.1 " + QByteArray::number(answer.status) + ' ' +
                                  reasonPhrase(answer.status) + "\r\n";
    QByteArray head = statusLine;
    for (const auto &header : answer.headers)
        head += header.first + ": " + header.second + "\r\n";
    // A non-negative contentLength is announced instead of the real body size.
    const qint64 length = answer.contentLength >= 0 ? answer.contentLength : answer.body.size();
    head += "Content-Length: " + QByteArray::number(length) + "\r\n\r\n";
    // Raw bytes replace the whole response and close the connection. Endless headers send only the
    // status line before their stream.
    if (!answer.raw.isEmpty()) {
        socket->write(answer.raw);
        socket->disconnectFromHost();
    } else if (answer.delivery == Delivery::EndlessHeaders) {
        socket->write(statusLine);
        sendEndlessHeaders(socket, answer);
    } else if (answer.delivery == Delivery::Flood) {
        socket->write(head);
        flood(socket, answer.body);
    } else if (answer.delivery == Delivery::Trickle) {
        socket->write(head);
        trickle(socket, answer.body, answer.intervalMs);
    } else {
        socket->write(head + answer.body);
    }
    // The request counts as answered once writing has begun, even while a trickle or flood timer
    // keeps sending.
    socket->setProperty(IN_FLIGHT, socket->property(IN_FLIGHT).toInt() - 1);
    --inFlight;
    ++answered;
    emit answerSent();
}

// The timers are the socket's children, so they stop when the connection ends.
void LocalHttpServer::trickle(QTcpSocket *socket, const QByteArray &bytes, int intervalMs)
{
    auto *timer = new QTimer(socket);
    // The counter lives outside the lambda because captures by value are const between timer
    // ticks.
    auto sent = std::make_shared<int>(0);
    connect(timer, &QTimer::timeout, socket, [socket, timer, bytes, sent] {
        socket->write(bytes.mid(*sent, 1));
        if (++*sent >= bytes.size())
            timer->stop();
    });
    timer->start(intervalMs);
}

void LocalHttpServer::sendEndlessHeaders(QTcpSocket *socket, const Answer &answer)
{
    auto *timer = new QTimer(socket);
    auto line = std::make_shared<qint64>(0);
    // With an interval of 0 the timer fires on every idle pass of the event loop, so more lines go
    // per tick.
    const int linesPerTick = answer.intervalMs > 0 ? 1 : 256;
    connect(timer, &QTimer::timeout, socket, [socket, line, linesPerTick] {
        // Flooding waits for the client to take in what is already on its way.
        if (socket->bytesToWrite() > 64 * 1024)
            return;
        QByteArray lines;
        for (int i = 0; i < linesPerTick; ++i)
            lines += "X-Padding-" + QByteArray::number(++*line) + ": 0123456789abcdef\r\n";
        socket->write(lines);
    });
    timer->start(answer.intervalMs);
}

void LocalHttpServer::flood(QTcpSocket *socket, const QByteArray &body)
{
    auto *timer = new QTimer(socket);
    // An empty body floods 4096-byte blocks of spaces.
    const QByteArray chunk = body.isEmpty() ? QByteArray(4096, ' ') : body;
    connect(timer, &QTimer::timeout, socket, [socket, chunk] {
        // Waits, as a server does, for the client to take in what is already on its way.
        while (socket->state() == QAbstractSocket::ConnectedState &&
               socket->bytesToWrite() < 64 * 1024)
            socket->write(chunk);
    });
    timer->start(0);
}

LocalHttpServer::Answer LocalHttpServer::nextAnswer()
{
    // Queued answers are used first in, first out; after that, the standing answer serves every
    // request.
    return queued.isEmpty() ? standing : queued.takeFirst();
}
