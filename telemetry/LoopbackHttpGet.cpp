#include "LoopbackHttpGet.h"

#include <QHostAddress>
#include <QNetworkProxy>

namespace {

constexpr int DEFAULT_DEADLINE_MS = 100;
// The socket holds no more than this between two reads.
constexpr qint64 READ_BUFFER_BYTES = 16 * 1024;

} // namespace

LoopbackHttpGet::LoopbackHttpGet(quint16 port, const QByteArray &path, QObject *parent)
    : QObject(parent), port(port), deadlineMs(DEFAULT_DEADLINE_MS), socket(this), deadline(this)
{
    // One request per connection, and no coding that would need undoing.
    requestText = "GET " + path + " HTTP/1.1\r\nHost: 127.0.0.1:" + QByteArray::number(port) +
                  "\r\nAccept-Encoding: identity\r\nConnection: close\r\n\r\n";
    // The server is on this machine: no proxy may carry the request elsewhere.
    socket.setProxy(QNetworkProxy::NoProxy);
    socket.setReadBufferSize(READ_BUFFER_BYTES);
    deadline.setSingleShot(true);
    connect(&deadline, &QTimer::timeout, this, &LoopbackHttpGet::finish);
    connect(&socket, &QTcpSocket::connected, this, &LoopbackHttpGet::onConnected);
    connect(&socket, &QTcpSocket::readyRead, this, &LoopbackHttpGet::onReadyRead);
    connect(&socket, &QTcpSocket::errorOccurred, this, &LoopbackHttpGet::onSocketError);
    connect(&socket, &QTcpSocket::disconnected, this, &LoopbackHttpGet::onServerClosed);
}

LoopbackHttpGet::~LoopbackHttpGet()
{
    // The socket closes a connection still open as it goes, after the other members have gone.
    disconnect(&socket, nullptr, this, nullptr);
}

void LoopbackHttpGet::start()
{
    if (running)
        return;
    running = true;
    answer = LoopbackHttpAnswer();
    received = 0;
    deadline.start(deadlineMs);
    socket.connectToHost(QHostAddress(QHostAddress::LocalHost), port);
}

void LoopbackHttpGet::onConnected()
{
    if (running)
        socket.write(requestText);
}

void LoopbackHttpGet::onReadyRead()
{
    char buffer[4096];
    while (running) {
        const qint64 count = socket.read(buffer, sizeof buffer);
        if (count <= 0)
            return;
        received += count;
        if (answer.feed(QByteArrayView(buffer, count)) != LoopbackHttpAnswer::State::Reading) {
            finish();
            return;
        }
    }
}

void LoopbackHttpGet::onSocketError(QAbstractSocket::SocketError error)
{
    if (error == QAbstractSocket::RemoteHostClosedError)
        onServerClosed();
    else
        finish();
}

// Whatever is still buffered belongs to the answer; the close may be what ends its body.
void LoopbackHttpGet::onServerClosed()
{
    if (!running)
        return;
    onReadyRead();
    if (!running)
        return;
    answer.closed();
    finish();
}

void LoopbackHttpGet::finish()
{
    if (!running)
        return;
    running = false;
    deadline.stop();
    socket.abort();
    QMetaObject::invokeMethod(this, &LoopbackHttpGet::finished, Qt::QueuedConnection);
}
