/*
 * Runs one bounded GET through libcurl on a worker thread and turns its end into a network-reply
 * style Result. start() sets up libcurl and the deadline on the owner's thread, then transfer()
 * builds an easy handle inside a multi handle. configure() points every callback at one Received
 * record, drive() polls until the transfer ends, and resultOf() maps the curl code or HTTP status
 * to an error. The owner and the worker share only the abandoned flag and, under wakeLock, the
 * multi handle pointer. The destructor sets the flag and wakes the poll so that the worker stops
 * and can be joined.
 */
#include "BoundedHttpGet.h"

#include <QFile>
#include <QMutexLocker>
#include <QThread>

#include <algorithm>
#include <climits>
#include <curl/curl.h>

namespace {

using Error = QNetworkReply::NetworkError;

// libcurl's process-wide set-up, done once and before the first transfer starts.
bool curlReady()
{
    // A function-local static is initialised once even with concurrent callers. start() calls this
    // on the owner's thread, so the worker's call only reads the stored answer. A failed init
    // stays failed, and every later transfer then reports that libcurl could not be set up.
    static const bool ready = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    return ready;
}

// Failures named as a network reply names them. A bound of ours that stopped the transfer (the
// deadline, the headers' or the body's size) reads as cancelled, as the reply's own limits do.
struct CurlFailure
{
    CURLcode code;
    Error error;
};

// The table is searched in order by errorForFailure, and any code not listed becomes
// UnknownNetworkError.
const CurlFailure CURL_FAILURES[] = {
    {CURLE_COULDNT_CONNECT, QNetworkReply::ConnectionRefusedError},
    {CURLE_COULDNT_RESOLVE_HOST, QNetworkReply::HostNotFoundError},
    {CURLE_OPERATION_TIMEDOUT, QNetworkReply::OperationCanceledError},
    {CURLE_WRITE_ERROR, QNetworkReply::OperationCanceledError},
    {CURLE_FILESIZE_EXCEEDED, QNetworkReply::OperationCanceledError},
    {CURLE_ABORTED_BY_CALLBACK, QNetworkReply::OperationCanceledError},
    {CURLE_TOO_MANY_REDIRECTS, QNetworkReply::TooManyRedirectsError},
    {CURLE_UNSUPPORTED_PROTOCOL, QNetworkReply::ProtocolUnknownError},
    {CURLE_SSL_CONNECT_ERROR, QNetworkReply::SslHandshakeFailedError},
    {CURLE_PEER_FAILED_VERIFICATION, QNetworkReply::SslHandshakeFailedError},
    {CURLE_SSL_CERTPROBLEM, QNetworkReply::SslHandshakeFailedError},
    {CURLE_SSL_CIPHER, QNetworkReply::SslHandshakeFailedError},
    {CURLE_SSL_CACERT_BADFILE, QNetworkReply::SslHandshakeFailedError},
    {CURLE_SSL_ISSUER_ERROR, QNetworkReply::SslHandshakeFailedError},
    {CURLE_SSL_INVALIDCERTSTATUS, QNetworkReply::SslHandshakeFailedError},
    {CURLE_GOT_NOTHING, QNetworkReply::RemoteHostClosedError},
    {CURLE_PARTIAL_FILE, QNetworkReply::RemoteHostClosedError},
    {CURLE_RECV_ERROR, QNetworkReply::RemoteHostClosedError},
    {CURLE_SEND_ERROR, QNetworkReply::RemoteHostClosedError},
    {CURLE_WEIRD_SERVER_REPLY, QNetworkReply::ProtocolFailure},
    {CURLE_HTTP2, QNetworkReply::ProtocolFailure},
    {CURLE_HTTP2_STREAM, QNetworkReply::ProtocolFailure},
};

struct StatusError
{
    long status;
    Error error;
};

const StatusError STATUS_ERRORS[] = {
    {400, QNetworkReply::ProtocolInvalidOperationError},
    {401, QNetworkReply::AuthenticationRequiredError},
    {403, QNetworkReply::ContentAccessDenied},
    {404, QNetworkReply::ContentNotFoundError},
    {405, QNetworkReply::ContentOperationNotPermittedError},
    {407, QNetworkReply::ProxyAuthenticationRequiredError},
    {409, QNetworkReply::ContentConflictError},
    {410, QNetworkReply::ContentGoneError},
    {418, QNetworkReply::ProtocolInvalidOperationError},
    {500, QNetworkReply::InternalServerError},
    {501, QNetworkReply::OperationNotImplementedError},
    {503, QNetworkReply::ServiceUnavailableError},
};

Error errorForFailure(CURLcode code)
{
    for (const CurlFailure &failure : CURL_FAILURES)
        if (failure.code == code)
            return failure.error;
    return QNetworkReply::UnknownNetworkError;
}

Error errorForStatus(long status)
{
    for (const StatusError &known : STATUS_ERRORS)
        if (known.status == status)
            return known.error;
    // The table is checked first, so 500 keeps its own error. Unlisted statuses above 500, such as
    // 502, become UnknownServerError, and other statuses from 400 up, such as 499, become
    // UnknownContentError. Anything lower, 2xx and 3xx alike, counts as NoError.
    if (status > 500)
        return QNetworkReply::UnknownServerError;
    if (status >= 400)
        return QNetworkReply::UnknownContentError;
    return QNetworkReply::NoError;
}

// What the callbacks of one transfer count and keep.
struct Received
{
    // The limits are held by reference to the owner's const member. That is valid for the whole
    // transfer because the destructor waits for the worker before the member goes.
    Received(CURL *easy, const BoundedHttpGet::Limits &limits) : easy(easy), limits(limits) {}

    CURL *const easy;
    const BoundedHttpGet::Limits &limits;
    // This is summed over every hop's header lines, so the limit caps all responses together, not
    // each one.
    qint64 headerBytes = 0;
    QByteArray body;
    // Set once a hop has gone to an https address.
    bool reachedHttps = false;
    // When set, resultOf reports InsecureRedirectError in place of the cancellation that the
    // aborted request would otherwise map to.
    bool insecureRedirect = false;
    // Why a callback stopped the transfer.
    QString overrun;
};

// Counts the header lines of every response, redirects included; a short count ends the
// transfer. The bodies of the responses that redirect are skipped, never written.
size_t onHeader(char *, size_t size, size_t count, void *data)
{
    auto *received = static_cast<Received *>(data);
    // Returning any count other than bytes makes libcurl end the transfer with a write error,
    // which maps to OperationCanceledError; the overrun text becomes the detail.
    const size_t bytes = size * count;
    received->headerBytes += qint64(bytes);
    // For example, with a limit of 8192, header lines totalling 8193 bytes stop the transfer on
    // the line that crosses it.
    if (received->headerBytes > received->limits.maxHeaderBytes) {
        received->overrun =
            QStringLiteral("headers longer than %1 bytes").arg(received->limits.maxHeaderBytes);
        return 0;
    }
    return bytes;
}

size_t onBody(char *chunk, size_t size, size_t count, void *data)
{
    auto *received = static_cast<Received *>(data);
    const size_t bytes = size * count;
    // Comparing against the room left, rather than adding to the size, keeps the sum from
    // overflowing. With a limit of 1000, 990 bytes kept and a 16-byte chunk, 16 > 10 stops the
    // transfer, and none of that chunk is appended.
    if (qint64(bytes) > received->limits.maxBodyBytes - received->body.size()) {
        received->overrun =
            QStringLiteral("body longer than %1 bytes").arg(received->limits.maxBodyBytes);
        return 0;
    }
    received->body.append(chunk, qsizetype(bytes));
    return bytes;
}

bool isHttps(const char *address)
{
    // A null address counts as not https.
    return address && qstrnicmp(address, "https:", 6) == 0;
}

// Called for every hop, the first included, once connected and before its request is sent: after
// an https address, no later one may be http, whatever the first one was.
int onRequestReady(void *data, char *, char *, int, int)
{
    auto *received = static_cast<Received *>(data);
    const char *address = nullptr;
    // This is the address of the hop about to be requested, which changes with each followed
    // redirect.
    curl_easy_getinfo(received->easy, CURLINFO_EFFECTIVE_URL, &address);
    const bool secure = isHttps(address);
    if (received->reachedHttps && !secure) {
        received->insecureRedirect = true;
        received->overrun = QStringLiteral("redirect from https to http refused");
        return CURL_PREREQFUNC_ABORT;
    }
    // Once set, the flag stays set: http → https → http is refused, while http → http is allowed.
    received->reachedHttps = received->reachedHttps || secure;
    return CURL_PREREQFUNC_OK;
}

// Drives the transfer until it ends, the deadline passes or the owner abandons it.
CURLcode drive(CURLM *multi, const QDeadlineTimer &deadline, const std::atomic<bool> &abandoned)
{
    for (;;) {
        // The flag is checked before every round, so an abandon seen here ends with a cancellation
        // code and no further network work.
        if (abandoned)
            return CURLE_ABORTED_BY_CALLBACK;
        int running = 0;
        if (curl_multi_perform(multi, &running) != CURLM_OK)
            return CURLE_FAILED_INIT;
        int queued = 0;
        // The multi handle holds only this transfer's easy handle, so the first DONE message is
        // its result.
        const CURLMsg *message = curl_multi_info_read(multi, &queued);
        if (message && message->msg == CURLMSG_DONE)
            return message->data.result;
        const qint64 left = deadline.remainingTime();
        if (left <= 0)
            return CURLE_OPERATION_TIMEDOUT;
        // The wait is capped at the time left, clamped to int. curl_multi_wakeup from wakeTransfer
        // ends it early so that the flag is checked again.
        curl_multi_poll(multi, nullptr, 0, int(std::min<qint64>(left, INT_MAX)), nullptr);
    }
}

void configure(CURL *easy, const QByteArray &address, const QByteArray &caFile, qint64 timeoutMs,
               Received &received, char *message)
{
    curl_easy_setopt(easy, CURLOPT_URL, address.constData());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_PREREQFUNCTION, onRequestReady);
    curl_easy_setopt(easy, CURLOPT_PREREQDATA, &received);
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, received.limits.maxRedirects);
    // At least 1 ms, because libcurl treats 0 as no timeout and the time left may already be zero
    // or less. drive enforces the same deadline on its own as well.
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, long(std::max<qint64>(1, timeoutMs)));
    // This lets libcurl refuse a body whose declared length is too large before reading it; onBody
    // still bounds bodies that declare no length.
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(received.limits.maxBodyBytes));
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, onHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, &received);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, onBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &received);
    // The caller's buffer is zeroed, so it stays empty unless libcurl writes a message into it.
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, message);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    // An empty path leaves libcurl's default certificate store in use.
    if (!caFile.isEmpty())
        curl_easy_setopt(easy, CURLOPT_CAINFO, caFile.constData());
    // Not even a proxy named in the environment.
    curl_easy_setopt(easy, CURLOPT_PROXY, "");
    curl_easy_setopt(easy, CURLOPT_USERAGENT, "Mozilla/5.0");
    // Libcurl on a worker thread must not use signals for its timeouts.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    // Nothing stays open after the transfer, and an abandoned one waits for no resolver.
    curl_easy_setopt(easy, CURLOPT_FORBID_REUSE, 1L);
    curl_easy_setopt(easy, CURLOPT_QUICK_EXIT, 1L);
}

QString failureDetail(CURLcode code, const Received &received, const char *message)
{
    // A callback's own reason comes first, since libcurl's message for a stop caused by a callback
    // names only the write error or the abort.
    if (!received.overrun.isEmpty())
        return received.overrun;
    if (message[0])
        return QString::fromLocal8Bit(message);
    return QString::fromLatin1(curl_easy_strerror(code));
}

// Reads what the finished transfer left in its handle.
BoundedHttpGet::Result resultOf(CURLcode code, CURL *easy, const Received &received,
                                const char *message)
{
    BoundedHttpGet::Result result;
    long status = 0;
    // The status is read even for a failed transfer. It is the last response's status, or 0 if
    // none arrived.
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
    result.httpStatus = int(status);
    // The body is returned only on success, and then even with an error status.
    if (code == CURLE_OK) {
        result.error = errorForStatus(status);
        result.body = received.body;
        return result;
    }
    result.error =
        received.insecureRedirect ? QNetworkReply::InsecureRedirectError : errorForFailure(code);
    result.detail = failureDetail(code, received, message);
    return result;
}

} // namespace

// Nothing is started here; start() begins the transfer.
BoundedHttpGet::BoundedHttpGet(const QUrl &url, const Limits &limits, QObject *parent)
    : QObject(parent), url(url), limits(limits)
{
}

BoundedHttpGet::~BoundedHttpGet()
{
    // A null worker means start() was never called, so there is nothing to stop.
    if (!worker)
        return;
    // Waking comes first; without it, wait() could block until the deadline or the end of a
    // stalled poll.
    wakeTransfer();
    worker->wait();
}

void BoundedHttpGet::start()
{
    // A second call returns without effect.
    if (worker)
        return;
    curlReady();
    // The deadline runs from here, so thread start-up counts against it.
    deadline = QDeadlineTimer(limits.deadlineMs);
    worker.reset(QThread::create([this] { transfer(); }));
    // The worker writes outcome before its thread finishes, and this object lives in the owner's
    // thread, so the queued finished() is delivered there with outcome already complete.
    connect(worker.get(), &QThread::finished, this, &BoundedHttpGet::finished);
    worker->start();
}

void BoundedHttpGet::wakeTransfer()
{
    // The flag is set before the lock is taken. If the handle is not yet published, drive sees the
    // flag on its first check; if it is already cleared, there is nothing left to wake.
    abandoned = true;
    QMutexLocker lock(&wakeLock);
    if (multiHandle)
        curl_multi_wakeup(multiHandle);
}

void BoundedHttpGet::transfer()
{
    char message[CURL_ERROR_SIZE] = {};
    CURL *easy = curlReady() ? curl_easy_init() : nullptr;
    CURLM *multi = easy ? curl_multi_init() : nullptr;
    if (!multi) {
        curl_easy_cleanup(easy);
        outcome.error = QNetworkReply::UnknownNetworkError;
        outcome.detail = QStringLiteral("libcurl could not be set up");
        return;
    }
    Received received(easy, limits);
    const QByteArray address = url.toEncoded();
    // The time left is passed as libcurl's own timeout too, so the transfer ends even between
    // drive's checks.
    configure(easy, address, QFile::encodeName(caFile), deadline.remainingTime(), received,
              message);
    curl_multi_add_handle(multi, easy);
    {
        // The handle is published and later cleared under the lock, so wakeTransfer never wakes a
        // multi handle after its cleanup.
        QMutexLocker lock(&wakeLock);
        multiHandle = multi;
    }
    const CURLcode code = drive(multi, deadline, abandoned);
    {
        QMutexLocker lock(&wakeLock);
        multiHandle = nullptr;
    }
    // Closes the connection, whatever state the transfer was left in.
    curl_multi_remove_handle(multi, easy);
    curl_multi_cleanup(multi);
    // The result is read before the easy handle is freed, because resultOf queries that handle.
    outcome = resultOf(code, easy, received, message);
    curl_easy_cleanup(easy);
}
