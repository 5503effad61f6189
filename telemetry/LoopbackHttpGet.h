#pragma once

#include "LoopbackHttpAnswer.h"

#include <QObject>
#include <QTcpSocket>
#include <QTimer>

// One GET at a time to a server on the IPv4 loopback address, on a connection of its own that is
// closed when the answer is in, has failed, or the deadline has passed. The deadline bounds the
// whole request, from connecting to the last byte, however steadily the server keeps sending.
class LoopbackHttpGet : public QObject
{
    Q_OBJECT

public:
    LoopbackHttpGet(quint16 port, const QByteArray &path, QObject *parent);
    ~LoopbackHttpGet() override;

    // Applies from the next request on.
    void setDeadline(int milliseconds) { deadlineMs = milliseconds; }
    void start();

    bool succeeded() const { return answer.succeeded(); }
    const QByteArray &body() const { return answer.body(); }
    // What the request under way, or the last one, took in from the connection.
    qint64 bytesReceived() const { return received; }

signals:
    // Delivered from the event loop, never from within start().
    void finished();

private:
    void onConnected();
    void onReadyRead();
    void onSocketError(QAbstractSocket::SocketError error);
    void onServerClosed();
    void finish();

    QByteArray requestText;
    quint16 port;
    int deadlineMs;
    QTcpSocket socket;
    QTimer deadline;
    LoopbackHttpAnswer answer;
    qint64 received = 0;
    bool running = false;
};
