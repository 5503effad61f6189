#include "TelemetrySourceWarthunder.h"

#include "WarthunderStateParser.h"

#include <QNetworkProxy>
#include <QNetworkReply>
#include <QUrl>

namespace {

QUrl stateUrl(quint16 port)
{
    QUrl url(QStringLiteral("http://127.0.0.1/state"), QUrl::TolerantMode);
    url.setPort(port);
    return url;
}

} // namespace

TelemetrySourceWarthunder::TelemetrySourceWarthunder(QObject *parent)
    : TelemetrySourceWarthunder(parent, PORT)
{
}

TelemetrySourceWarthunder::TelemetrySourceWarthunder(QObject *parent, quint16 port)
    : TelemetrySource(parent), networkManager(this), request(stateUrl(port))
{
    // The endpoint is on this machine: no proxy and no redirect may carry the request elsewhere.
    networkManager.setProxy(QNetworkProxy::NoProxy);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::ManualRedirectPolicy);
    request.setTransferTimeout(TRANSFER_TIMEOUT_MS);
}

void TelemetrySourceWarthunder::setTransferTimeout(int milliseconds)
{
    request.setTransferTimeout(milliseconds);
}

void TelemetrySourceWarthunder::poll()
{
    if (requestPending)
        return;
    requestPending = true;
    reply = networkManager.get(request);
    reply->setReadBufferSize(MAX_BODY_BYTES + 1);
    connect(reply, &QNetworkReply::readyRead, this, &TelemetrySourceWarthunder::onReplyReadyRead);
    connect(reply, &QNetworkReply::finished, this, &TelemetrySourceWarthunder::onReplyFinished);
}

void TelemetrySourceWarthunder::onReplyReadyRead()
{
    if (reply && reply->bytesAvailable() > MAX_BODY_BYTES)
        reply->abort();
}

void TelemetrySourceWarthunder::onReplyFinished()
{
    if (!reply)
        return;
    if (succeeded())
        handleAnswer();
    else
        handleFailure();
    reply->deleteLater();
    reply = nullptr;
    requestPending = false;
}

bool TelemetrySourceWarthunder::succeeded() const
{
    if (reply->error() != QNetworkReply::NoError)
        return false;
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    return status >= 200 && status < 300 && reply->bytesAvailable() <= MAX_BODY_BYTES;
}

void TelemetrySourceWarthunder::handleAnswer()
{
    if (!active) {
        active = true;
        emit telemetrySourceChanged(Telemetry::TELEMETRY_SOURCE_WARTHUNDER,
                                    QStringLiteral("Generic warbird"));
        return;
    }
    WarthunderStateParser::parse(reply->read(MAX_BODY_BYTES), telemetry);
    emit telemetryChanged(telemetry);
}

void TelemetrySourceWarthunder::handleFailure()
{
    if (!active)
        return;
    active = false;
    emit telemetryChanged(emptyTelemetry);
    emit telemetryEnded();
}
