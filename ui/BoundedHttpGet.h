#pragma once

#include <QByteArray>
#include <QDeadlineTimer>
#include <QMutex>
#include <QNetworkReply>
#include <QObject>
#include <QString>
#include <QUrl>

#include <atomic>
#include <memory>

class QThread;

// One HTTP or HTTPS GET that a hostile or broken server cannot stretch: the whole transfer,
// redirects included, ends by its deadline; the headers of all responses together and the body
// are capped; the connection is closed the moment the transfer ends, fails or is abandoned. The
// peer is verified against the system's certificates, nothing goes through a proxy, and once a
// hop has reached an https address no later redirect leads to http. The transfer runs in a thread
// of its own; finished() is emitted in the thread that owns the object. Destroying the object
// abandons the transfer and returns at once.
class BoundedHttpGet : public QObject
{
    Q_OBJECT

public:
    struct Limits
    {
        // From start() to the end of the last response.
        int deadlineMs = 0;
        // The status lines and headers of all responses together.
        qint64 maxHeaderBytes = 0;
        qint64 maxBodyBytes = 0;
        long maxRedirects = 0;
    };

    struct Result
    {
        // A failed transfer, or an error status, as a network reply would name it.
        QNetworkReply::NetworkError error = QNetworkReply::NoError;
        int httpStatus = 0;
        QByteArray body;
        // Why the transfer failed, in the transport's words; empty for an error status.
        QString detail;
    };

    BoundedHttpGet(const QUrl &url, const Limits &limits, QObject *parent = nullptr);
    ~BoundedHttpGet() override;

    // For tests only: trusts the certificates in this file in place of the system's.
    void setCaFileForTests(const QString &path) { caFile = path; }

    // Starts the transfer; call once.
    void start();
    // Valid once finished() has been emitted.
    const Result &result() const { return outcome; }

signals:
    void finished();

private:
    void transfer();
    void wakeTransfer();

    const QUrl url;
    const Limits limits;
    QString caFile;
    QDeadlineTimer deadline;
    Result outcome;
    std::unique_ptr<QThread> worker;
    std::atomic<bool> abandoned{false};
    // The transfer's libcurl multi handle while it exists; the owner's thread wakes it under the
    // lock to abandon the transfer.
    QMutex wakeLock;
    void *multiHandle = nullptr;
};
