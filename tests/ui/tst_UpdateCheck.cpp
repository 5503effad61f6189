/*
 * Drives the update check end to end against local HTTP and HTTPS servers, and checks what the
 * user sees, what is logged and what the browser is asked to open. Each case points the check's
 * base address at a server through an environment variable and sets that server's answer. It then
 * calls runCheck, which starts a request, hands its result to the reply handler and, from a
 * zero-delay timer, records and closes any modal message box into a SeenBox. A message handler
 * installed in init gathers debug lines so that failures can be compared, and a Browser registered
 * for http and https records the URLs it is asked to open. Hostile servers check the size, time
 * and redirect bounds against the figures written out below.
 */
#include "BoundedHttpGet.h"
#include "LocalHttpServer.h"
#include "MakerSite.h"
#include "UpdateCheck.h"

#include <QApplication>
#include <QDesktopServices>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QSslKey>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTextEdit>
#include <QtTest>

namespace {

// What the update box looked like when it came up.
struct SeenBox
{
    // Set only when driveBox finds a message box as the active modal widget; otherwise every other
    // field keeps its default.
    bool shown = false;
    QString title;
    QString text;
    Qt::TextFormat format = Qt::AutoText;
    QString details;
    bool detailsVisible = false;
    // Defaults to true so that a box without a details editor fails the no-wrap check instead of
    // passing it.
    bool detailsWrap = true;
    // Stays 0 when no details editor was found, so the height check then fails.
    int detailsHeight = 0;
    // The focused widget's "text" property, which for a push button is its label; empty when the
    // widget has no such property.
    QString focused;
    // Labels as shown, any '&' mnemonic marker included; driveBox strips the marker only when it
    // matches the choice.
    QStringList buttons;
};

// Filled by collectDebug while its handler is installed, from init to cleanup, and cleared in init
// so that each case sees only its own lines.
QStringList debugLines;
// What qInstallMessageHandler returned in init; cleanup puts it back, and collectDebug passes it
// every message that is not a debug message.
QtMessageHandler previousHandler = nullptr;

void collectDebug(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    // Only debug messages are kept and swallowed, because the cases expect the check's failure
    // lines at that level; warnings and worse still reach the test output.
    if (type == QtDebugMsg)
        debugLines << message;
    else if (previousHandler)
        previousHandler(type, context, message);
}

// The logged lines without the transport's own words in brackets: "error ContentNotFoundError".
QStringList loggedFailures()
{
    // For example "error ContentNotFoundError (some transport text)" becomes "error
    // ContentNotFoundError"; a line without " (" is kept whole, because section returns the whole
    // string when the separator is absent.
    QStringList names;
    for (const QString &line : debugLines)
        names << line.section(QStringLiteral(" ("), 0, 0);
    return names;
}

QByteArray siteAddress(const char *scheme, quint16 port)
{
    return QByteArray(scheme) + "://127.0.0.1:" + QByteArray::number(port);
}

// A site that serves HTTPS with the certificate and key in tests/ui/data (made by
// make-certificates there). The trusted site's certificate (for IP 127.0.0.1) and the other
// host's (for vorkast.invalid and 127.0.0.2) are signed by test_ca_cert.pem, which only the tests
// trust; the self-signed one is trusted by nobody.
QSslConfiguration siteTls(const QString &certificateFile, const QString &keyFile)
{
    QFile certificate(certificateFile);
    QFile key(keyFile);
    // qFatal ends the whole run, because no TLS case means anything without the site's identity.
    if (!certificate.open(QIODevice::ReadOnly) || !key.open(QIODevice::ReadOnly))
        qFatal("the test certificate or key cannot be read");
    // Starting from the default configuration keeps its protocol and cipher settings; only the
    // certificate and key the server presents are replaced.
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.setLocalCertificate(QSslCertificate(&certificate, QSsl::Pem));
    tls.setPrivateKey(QSslKey(&key, QSsl::Rsa, QSsl::Pem));
    return tls;
}

LocalHttpServer::Answer redirectTo(const QByteArray &location)
{
    LocalHttpServer::Answer answer;
    answer.status = 302;
    answer.body = "moved";
    answer.headers.append(qMakePair(QByteArray("Location"), location));
    return answer;
}

// Far above the running build, so any case whose reply reaches the handler with this body would
// show the box; failure cases use it to prove that the failure, not the manifest, keeps the box
// hidden.
const QByteArray NEWER = R"({"wayfarer": {"version": 999999}})";

// The figures the README promises, written out so that a changed limit fails the tests.
constexpr qint64 PROMISED_MANIFEST_BYTES = 64 * 1024;
// The hostile cases bracket the check's elapsed time around this value.
constexpr int PROMISED_DEADLINE_MS = 10000;
// The redirect table builds chains of this many redirects, and of one more.
constexpr int PROMISED_REDIRECTS = 50;

// A hostile site: `site` is the one asked; `elsewhere` is where it may send the check on to.
using HostileSite = void (*)(LocalHttpServer &site, LocalHttpServer &elsewhere);

// Headers that never end, sent with no pause, leave neither the deadline nor a body to end the
// transfer; the table expects a cancel within 3 s, so a bound of the check's own must stop it.
void endlessHeaders(LocalHttpServer &site, LocalHttpServer &)
{
    LocalHttpServer::Answer answer;
    answer.delivery = LocalHttpServer::Delivery::EndlessHeaders;
    answer.intervalMs = 0;
    site.setAnswer(answer);
}

// One byte every 50 ms of a body that would take a minute.
void endlessTrickle(LocalHttpServer &site, LocalHttpServer &)
{
    // The 33-byte manifest plus 1200 spaces, at one byte per 50 ms, takes about 62 s. It stays far
    // under the 64 KiB limit, so only the 10 s deadline can end it.
    LocalHttpServer::Answer answer = LocalHttpServer::json(NEWER + QByteArray(1200, ' '));
    answer.delivery = LocalHttpServer::Delivery::Trickle;
    answer.intervalMs = 50;
    site.setAnswer(answer);
}

void hugeLengthFlooded(LocalHttpServer &site, LocalHttpServer &)
{
    // Announces 2^40 bytes in Content-Length; the table expects a cancel within 3 s, long before
    // the deadline.
    LocalHttpServer::Answer answer = LocalHttpServer::json(QByteArray(4096, ' '));
    answer.delivery = LocalHttpServer::Delivery::Flood;
    answer.contentLength = Q_INT64_C(1) << 40;
    site.setAnswer(answer);
}

void hugeLengthTrickled(LocalHttpServer &site, LocalHttpServer &)
{
    // Only 1200 bytes at one per 50 ms, so the body alone would reach neither the size limit nor
    // the deadline for a minute. The expected cancel within 3 s can therefore come only from the
    // announced length.
    LocalHttpServer::Answer answer = LocalHttpServer::json(QByteArray(1200, ' '));
    answer.delivery = LocalHttpServer::Delivery::Trickle;
    answer.intervalMs = 50;
    answer.contentLength = Q_INT64_C(1) << 40;
    site.setAnswer(answer);
}

void redirectToSilentServer(LocalHttpServer &site, LocalHttpServer &elsewhere)
{
    // The first site answers at once with a redirect, and the second waits 60 s before answering.
    // The expected end near 10 s means that the deadline covers the whole chain, not just the
    // first hop.
    site.setAnswer(redirectTo(siteAddress("http", elsewhere.port()) + "/version.json"));
    LocalHttpServer::Answer silence = LocalHttpServer::json(NEWER);
    silence.delayMs = 60000;
    elsewhere.setAnswer(silence);
}

void redirectsWithoutEnd(LocalHttpServer &site, LocalHttpServer &)
{
    // The site sends every request back to itself, so the hops never end; the table expects
    // TooManyRedirectsError.
    site.setAnswer(redirectTo(siteAddress("http", site.port()) + "/again"));
}

// An HTTP server that answers with headers and then trickles a body that never ends.
class TricklingServer
{
public:
    // Listens on localhost at a port the system picks; port() reads it back for the base address.
    TricklingServer()
    {
        server.listen(QHostAddress::LocalHost);
        // Each new connection is handled in accept, which starts the trickle timer.
        QObject::connect(&server, &QTcpServer::newConnection, [this] { accept(); });
        QObject::connect(&tick, &QTimer::timeout, [this] { trickle(); });
    }
    quint16 port() const { return server.serverPort(); }
    qint64 bytesSent = 0;
    bool clientLeft = false;

private:
    // Writes a status line and headers without Content-Length, then a body the timer keeps
    // growing, so the body ends only when the connection does.
    void accept()
    {
        client = server.nextPendingConnection();
        // A disconnect stops the timer and sets clientLeft, which the test polls to see that the
        // check closed its connection.
        QObject::connect(client, &QTcpSocket::disconnected, [this] {
            clientLeft = true;
            tick.stop();
        });
        // The JSON lacks its final closing brace, so no prefix of the body ever parses as a
        // complete manifest.
        client->write("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\n\r\n"
                      "{\"wayfarer\": {\"version\": 999999}");
        // A 4096-byte write every 5 ms; bytesSent counts what write accepted into the socket
        // buffer.
        tick.start(5);
    }
    void trickle()
    {
        // client becomes null once the socket is deleted, and the state check skips writes after a
        // disconnect.
        if (client && client->state() == QAbstractSocket::ConnectedState)
            bytesSent += client->write(QByteArray(4096, ' '));
    }

    QTcpServer server;
    // A QPointer, so that a socket deleted elsewhere leaves null here instead of a dangling
    // pointer.
    QPointer<QTcpSocket> client;
    QTimer tick;
};

} // namespace

// Lets addColumn and QFETCH carry the HostileSite function pointer through the data table.
Q_DECLARE_METATYPE(HostileSite)

// Takes the browser calls the check makes.
class Browser : public QObject
{
    Q_OBJECT

public:
    // Every URL handed over, in order; init clears it before each case.
    QList<QUrl> opened;

public slots:
    // Must stay a slot named "open", because setUrlHandler is given that name and calls it with
    // the URL.
    void open(const QUrl &url) { opened << url; }
};

class tst_UpdateCheck : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void manifestDecidesWhetherTheBoxShows_data();
    void manifestDecidesWhetherTheBoxShows();
    void failuresAreLoggedAndShowNothing_data();
    void failuresAreLoggedAndShowNothing();
    void hostileSiteIsLetGoWithinTheDeadline_data();
    void hostileSiteIsLetGoWithinTheDeadline();
    void endlessSlowBodyIsAbandoned();
    void certificateNotVouchedForThisSiteFailsTheCheck_data();
    void certificateNotVouchedForThisSiteFailsTheCheck();
    void trustedSiteShowsTheBox();
    void redirectsAreFollowedButNeverBackToHttp_data();
    void redirectsAreFollowedButNeverBackToHttp();
    void proxyInTheEnvironmentIsNeverUsed_data();
    void proxyInTheEnvironmentIsNeverUsed();
    void abandonedCheckEndsAtOnceAndClosesItsConnection_data();
    void abandonedCheckEndsAtOnceAndClosesItsConnection();
    void requestAsksForTheManifest();
    void boxOpensExpandedWithDownloadFocused();
    void downloadOpensTheFixedDownloadsPage();
    void cancelOrEscapeOpensNothing_data();
    void cancelOrEscapeOpensNothing();

private:
    void pointSiteAt(quint16 port);
    // Runs one check against the site set; the box, if any, is closed with the button whose text
    // is `choice`, or with Escape when `choice` is empty. `caFile` names the only certificates
    // trusted, when set.
    SeenBox runCheck(const QString &choice = "Cancel", const QString &caFile = QString());
    void driveBox();

    // Written by driveBox's timer and returned by runCheck.
    SeenBox seen;
    // Set once handleReply has returned, which stops driveBox from re-arming and ends runCheck's
    // wait.
    bool handled = false;
    // From the start of the last check to its end.
    qint64 checkMs = 0;
    // Keeps at most one driveBox timer pending at a time.
    bool driverArmed = false;
    // The label of the button to click; empty means Escape.
    QString choice;

    // Shared by the cases that need a plain site; it listens for the whole run and keeps its
    // request list across cases.
    LocalHttpServer server;
    Browser browser;
};

void tst_UpdateCheck::initTestCase()
{
    // The check's openUrl calls for http and https reach browser.open instead of a real browser.
    QDesktopServices::setUrlHandler("http", &browser, "open");
    QDesktopServices::setUrlHandler("https", &browser, "open");
    // Listens once; cases that need another kind of site start their own server and point the base
    // address there.
    QVERIFY(server.listen());
}

void tst_UpdateCheck::init()
{
    // Repointed before every case, because earlier cases leave the variable naming their own
    // servers.
    pointSiteAt(server.port());
    browser.opened.clear();
    debugLines.clear();
    // Saving the old handler here lets cleanup restore it even when the case fails.
    previousHandler = qInstallMessageHandler(collectDebug);
}

void tst_UpdateCheck::cleanup()
{
    qInstallMessageHandler(previousHandler);
}

void tst_UpdateCheck::cleanupTestCase()
{
    // Removes the handlers, so that no URL is sent to browser once the test object is gone.
    QDesktopServices::unsetUrlHandler("http");
    QDesktopServices::unsetUrlHandler("https");
}

void tst_UpdateCheck::pointSiteAt(quint16 port)
{
    // The check reads its site from this variable; runCheck creates the request only after each
    // case has set it.
    qputenv(MakerSite::BASE_URL_VARIABLE, siteAddress("http", port));
}

// Looks for the box from a zero-delay timer until it shows or the check has been handled.
void tst_UpdateCheck::driveBox()
{
    // A timer is already pending; a second one would read and click the box twice.
    if (driverArmed)
        return;
    driverArmed = true;
    // A zero-delay timer fires once the event loop runs. When the reply handler shows the box
    // modally, the box's own event loop runs this timer.
    QTimer::singleShot(0, this, [this] {
        driverArmed = false;
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        // No box yet: try again on the next event loop pass, but stop once the handler has
        // returned, so that no timer outlives the check.
        if (!box) {
            if (!handled)
                driveBox();
            return;
        }
        seen.shown = true;
        seen.title = box->windowTitle();
        seen.text = box->text();
        seen.format = box->textFormat();
        seen.details = box->detailedText();
        // QMessageBox keeps its detailed text in a QTextEdit child; without detailed text there is
        // none, and the defaults remain.
        if (auto *details = box->findChild<QTextEdit *>()) {
            seen.detailsVisible = details->isVisible();
            seen.detailsWrap = details->lineWrapMode() != QTextEdit::NoWrap;
            seen.detailsHeight = details->height();
        }
        if (QWidget *focus = box->focusWidget())
            seen.focused = focus->property("text").toString();
        for (QAbstractButton *button : box->buttons())
            seen.buttons << button->text();
        // An empty choice closes the box with Escape, so the escape path is tested without
        // clicking any button.
        if (choice.isEmpty()) {
            QTest::keyClick(box, Qt::Key_Escape);
            return;
        }
        // The '&' is removed because a button label may carry a mnemonic marker; every button
        // whose label matches is clicked.
        for (QAbstractButton *button : box->buttons())
            if (button->text().remove('&') == choice)
                button->click();
    });
}

SeenBox tst_UpdateCheck::runCheck(const QString &choiceToMake, const QString &caFile)
{
    // Reset so that nothing from the previous check leaks into this one.
    seen = SeenBox();
    handled = false;
    // -1 marks a check that never finished, which fails every time range in the hostile table.
    checkMs = -1;
    choice = choiceToMake;
    BoundedHttpGet *get = UpdateCheck::createRequest(this);
    // Makes the given file the only trust anchor, as the trusted-site and redirect cases need.
    if (!caFile.isEmpty())
        get->setCaFileForTests(caFile);
    QElapsedTimer clock;
    clock.start();
    // clock is captured by reference; that holds because the lambda runs only while runCheck
    // waits, and an unfinished request is deleted before runCheck returns.
    connect(get, &BoundedHttpGet::finished, this, [this, get, &clock] {
        // Taken at the finished signal, before any box, so the user's time at the box is not
        // counted.
        checkMs = clock.elapsed();
        // Armed before handleReply, because handleReply may not return until its modal box is
        // closed.
        driveBox();
        UpdateCheck::handleReply(get->result());
        handled = true;
        // deleteLater, because this runs inside the request's own signal.
        get->deleteLater();
    });
    get->start();
    // 20 s is twice the promised deadline, so a wait this long means the check itself hung.
    if (!QTest::qWaitFor([&] { return handled; }, 20000)) {
        qWarning("the update check never finished");
        // Nothing of it may reach a later case.
        delete get;
    }
    // A box still open here would be left behind by a failing case; close it.
    if (QWidget *left = QApplication::activeModalWidget())
        left->close();
    // Holds defaults, with shown false, when no box appeared.
    return seen;
}

void tst_UpdateCheck::manifestDecidesWhetherTheBoxShows_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<QString>("details");

    // The details are "Version N" and a blank line, then one "- note" line for each entry in
    // whats_new.
    QTest::newRow("newer with notes") << QByteArray(R"({"wayfarer": {"version": 240720,
                          "whats_new": ["Faster start", "New shaker"]}})")
                                      << true << "Version 240720\n\n- Faster start\n- New shaker\n";
    // 240719 is the running build the title check expects, so an equal version shows nothing.
    QTest::newRow("equal") << QByteArray(R"({"wayfarer": {"version": 240719}})") << false << "";
    QTest::newRow("older") << QByteArray(R"({"wayfarer": {"version": 1}})") << false << "";
    // The cases expect only versions from 240720 up to count as newer: 240719.99 stays hidden,
    // while 240720.5 shows and is printed with its fraction.
    QTest::newRow("newer by a fraction below one")
        << QByteArray(R"({"wayfarer": {"version": 240719.99}})") << false << "";
    QTest::newRow("fractional newer written in full")
        << QByteArray(R"({"wayfarer": {"version": 240720.5}})") << true << "Version 240720.5\n\n";
    // 1e6 must be printed as 1000000, not in exponent form.
    QTest::newRow("a million written in full")
        << QByteArray(R"({"wayfarer": {"version": 1e6}})") << true << "Version 1000000\n\n";
    // 2147483647, the largest signed 32-bit value, still shows, while 2147483648 just past it does
    // not.
    QTest::newRow("largest build number") << QByteArray(R"({"wayfarer": {"version": 2147483647}})")
                                          << true << "Version 2147483647\n\n";
    QTest::newRow("just past a 32-bit build number")
        << QByteArray(R"({"wayfarer": {"version": 2147483648}})") << false << "";
    QTest::newRow("huge") << QByteArray(R"({"wayfarer": {"version": 1e300}})") << false << "";
    QTest::newRow("hugely negative")
        << QByteArray(R"({"wayfarer": {"version": -1e300}})") << false << "";
    QTest::newRow("negative") << QByteArray(R"({"wayfarer": {"version": -240720}})") << false << "";
    // Only JSON numbers count; the same digits in a string show nothing.
    QTest::newRow("version as a string")
        << QByteArray(R"({"wayfarer": {"version": "240720"}})") << false << "";
    QTest::newRow("no version") << QByteArray(R"({"wayfarer": {"whats_new": ["x"]}})") << false
                                << "";
    QTest::newRow("no entry for this program")
        << QByteArray(R"({"setup": {"version": 999999}})") << false << "";
    QTest::newRow("not JSON") << QByteArray("<html>version 999999</html>") << false << "";
    QByteArray longest = R"({"wayfarer": {"version": 240720}})";
    // The spaces go in after the opening brace, so the JSON stays valid and the body is exactly
    // 65536 bytes: 33 bytes of manifest and 65503 spaces.
    longest.insert(1, QByteArray(PROMISED_MANIFEST_BYTES - longest.size(), ' '));
    QTest::newRow("a manifest of exactly 64 KiB") << longest << true << "Version 240720\n\n";
    // A note that is not a string shows as an empty "- " line instead of hiding the box.
    QTest::newRow("a note that is not a string")
        << QByteArray(R"({"wayfarer": {"version": 240800, "whats_new": [7, "Fixed"]}})") << true
        << "Version 240800\n\n- \n- Fixed\n";
}

void tst_UpdateCheck::manifestDecidesWhetherTheBoxShows()
{
    QFETCH(QByteArray, body);
    QFETCH(bool, shown);
    QFETCH(QString, details);

    server.setAnswer(LocalHttpServer::json(body));
    const SeenBox seen = runCheck();
    QCOMPARE(seen.shown, shown);
    QCOMPARE(seen.details, details);
    // A fetch that succeeds logs nothing, whatever the manifest says.
    QCOMPARE(debugLines, QStringList());
    QVERIFY(browser.opened.isEmpty());
}

void tst_UpdateCheck::failuresAreLoggedAndShowNothing_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("refuse");
    QTest::addColumn<QString>("logged");

    // Each HTTP status maps to a Qt network error name; 429 and 502 fall to the generic client and
    // server errors.
    QTest::newRow("not found") << 404 << NEWER << false << "error ContentNotFoundError";
    QTest::newRow("server error") << 500 << NEWER << false << "error InternalServerError";
    QTest::newRow("forbidden") << 403 << NEWER << false << "error ContentAccessDenied";
    QTest::newRow("other client error") << 429 << NEWER << false << "error UnknownContentError";
    QTest::newRow("other server error") << 502 << NEWER << false << "error UnknownServerError";
    // The server is closed before the check starts, so the connection is refused.
    QTest::newRow("refused") << 200 << NEWER << true << "error ConnectionRefusedError";
    QByteArray huge = NEWER;
    // One space more than fits, so the body is 65537 bytes; the check is expected to cancel, not
    // parse.
    huge.insert(1, QByteArray(PROMISED_MANIFEST_BYTES - NEWER.size() + 1, ' '));
    QTest::newRow("body one byte over 64 KiB")
        << 200 << huge << false << "error OperationCanceledError";
}

void tst_UpdateCheck::failuresAreLoggedAndShowNothing()
{
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(bool, refuse);
    QFETCH(QString, logged);

    // A server of its own, so that closing it for the refusal case leaves the shared server
    // listening.
    LocalHttpServer failing;
    QVERIFY(failing.listen());
    LocalHttpServer::Answer answer = LocalHttpServer::json(body);
    answer.status = status;
    failing.setAnswer(answer);
    pointSiteAt(failing.port());
    if (refuse)
        failing.close();

    // With the download button as the choice, a box that wrongly appeared would open the browser,
    // which the last check catches.
    const SeenBox seen = runCheck("Download and update");
    QVERIFY(!seen.shown);
    QCOMPARE(loggedFailures(), QStringList() << logged);
    QVERIFY(browser.opened.isEmpty());
}

void tst_UpdateCheck::hostileSiteIsLetGoWithinTheDeadline_data()
{
    QTest::addColumn<HostileSite>("hostile");
    QTest::addColumn<QString>("logged");
    // When the check must have ended, from its request on.
    QTest::addColumn<int>("earliestMs");
    QTest::addColumn<int>("latestMs");

    // Every hostile case except endless redirects expects a cancel.
    const QString cancelled = "error OperationCanceledError";
    // Ended by a bound of its own long before the deadline.
    const int quick = 3000;
    // Ended by the deadline, neither much before nor much after it.
    const int deadlineEarliest = PROMISED_DEADLINE_MS - 500;
    // Allows for timer slack and event delivery after the deadline fires.
    const int deadlineLatest = PROMISED_DEADLINE_MS + 1000;
    QTest::newRow("endless headers as fast as read")
        << HostileSite(endlessHeaders) << cancelled << 0 << quick;
    QTest::newRow("a body trickling for a minute")
        << HostileSite(endlessTrickle) << cancelled << deadlineEarliest << deadlineLatest;
    QTest::newRow("a terabyte announced and flooded")
        << HostileSite(hugeLengthFlooded) << cancelled << 0 << quick;
    QTest::newRow("a terabyte announced and trickled")
        << HostileSite(hugeLengthTrickled) << cancelled << 0 << quick;
    QTest::newRow("redirect to a server that never answers")
        << HostileSite(redirectToSilentServer) << cancelled << deadlineEarliest << deadlineLatest;
    QTest::newRow("redirects without end")
        << HostileSite(redirectsWithoutEnd) << "error TooManyRedirectsError" << 0 << quick;
}

// The check fails within its 10 s, shows nothing, and both servers see the connections to them
// closed within a second of the failure.
void tst_UpdateCheck::hostileSiteIsLetGoWithinTheDeadline()
{
    QFETCH(HostileSite, hostile);
    QFETCH(QString, logged);
    QFETCH(int, earliestMs);
    QFETCH(int, latestMs);

    LocalHttpServer site;
    LocalHttpServer elsewhere;
    QVERIFY(site.listen() && elsewhere.listen());
    // Configured before the base address points at the site, so the first request already meets
    // the hostile answer.
    hostile(site, elsewhere);
    pointSiteAt(site.port());

    const SeenBox seen = runCheck("Download and update");
    // Counts from the check's end, to time how long closing its connections takes.
    QElapsedTimer sinceFailure;
    sinceFailure.start();
    // Logged so that a time outside the range can be diagnosed from the output.
    qInfo("failed after %lld ms: %s", checkMs, qPrintable(debugLines.join(" | ")));
    QVERIFY(!seen.shown);
    QCOMPARE(loggedFailures(), QStringList() << logged);
    // At least one request proves the site was reached, so the failure is not a connection error.
    QVERIFY(site.requests().size() >= 1);
    // Both servers count: for the silent-redirect case the lingering connection is on the second
    // server.
    QTRY_VERIFY_WITH_TIMEOUT(site.openConnectionCount() + elsewhere.openConnectionCount() == 0,
                             1000);
    QVERIFY2(sinceFailure.elapsed() <= 1000,
             qPrintable(QString("closed %1 ms after the failure").arg(sinceFailure.elapsed())));
    QVERIFY2(checkMs >= earliestMs && checkMs <= latestMs,
             qPrintable(QString("the check took %1 ms, not %2 to %3 ms")
                            .arg(checkMs)
                            .arg(earliestMs)
                            .arg(latestMs)));
}

void tst_UpdateCheck::endlessSlowBodyIsAbandoned()
{
    TricklingServer trickling;
    pointSiteAt(trickling.port());

    const SeenBox seen = runCheck("Download and update");
    QVERIFY(!seen.shown);
    QCOMPARE(loggedFailures(), QStringList() << "error OperationCanceledError");
    QTRY_VERIFY_WITH_TIMEOUT(trickling.clientLeft, 1000);
    // At 4096 bytes per 5 ms, 256 KiB is 64 writes, about 320 ms; more than that means the check
    // kept reading far past its limit.
    QVERIFY2(trickling.bytesSent < 4 * PROMISED_MANIFEST_BYTES,
             qPrintable(QString("%1 bytes were read").arg(trickling.bytesSent)));
}

void tst_UpdateCheck::certificateNotVouchedForThisSiteFailsTheCheck_data()
{
    // The site's certificate and key are <name>_cert.pem and <name>_key.pem.
    QTest::addColumn<QString>("name");
    // The only certificates trusted; the system's when empty.
    QTest::addColumn<QString>("caFile");

    // Empty caFile leaves the system's certificates trusted, and none of them signed the
    // self-signed certificate.
    QTest::newRow("self-signed") << QString("self_signed") << QString();
    // Signed by the trusted test CA but issued for other names, not for 127.0.0.1.
    QTest::newRow("from the trusted CA for another host")
        << QString("other_host") << QString("test_ca_cert.pem");
}

// A site answering that a newer build exists, with a certificate that does not vouch for it.
void tst_UpdateCheck::certificateNotVouchedForThisSiteFailsTheCheck()
{
    QFETCH(QString, name);
    QFETCH(QString, caFile);
    LocalHttpServer site;
    // QFINDTESTDATA finds the files next to the test's source or binary.
    site.useTls(siteTls(QFINDTESTDATA("data/" + name + "_cert.pem"),
                        QFINDTESTDATA("data/" + name + "_key.pem")));
    site.setAnswer(LocalHttpServer::json(NEWER));
    QVERIFY(site.listen());
    qputenv(MakerSite::BASE_URL_VARIABLE, siteAddress("https", site.port()));

    const SeenBox seen =
        runCheck("Download and update", caFile.isEmpty() ? "" : QFINDTESTDATA("data/" + caFile));
    QVERIFY(!seen.shown);
    QCOMPARE(loggedFailures(), QStringList() << "error SslHandshakeFailedError");
    // No request reached the site, because the handshake failed before any HTTP was sent.
    QCOMPARE(site.requests().size(), 0);
    QVERIFY(browser.opened.isEmpty());
}

void tst_UpdateCheck::trustedSiteShowsTheBox()
{
    LocalHttpServer trusted;
    trusted.useTls(siteTls(QFINDTESTDATA("data/trusted_site_cert.pem"),
                           QFINDTESTDATA("data/trusted_site_key.pem")));
    trusted.setAnswer(LocalHttpServer::json(NEWER));
    QVERIFY(trusted.listen());
    qputenv(MakerSite::BASE_URL_VARIABLE, siteAddress("https", trusted.port()));

    const SeenBox seen = runCheck("Cancel", QFINDTESTDATA("data/test_ca_cert.pem"));
    QVERIFY2(seen.shown, qPrintable(debugLines.join('\n')));
    QCOMPARE(seen.details, QString("Version 999999\n\n"));
    // Exactly one request, so the check neither retried nor fetched anything else.
    QCOMPARE(trusted.requests().size(), 1);
}

void tst_UpdateCheck::redirectsAreFollowedButNeverBackToHttp_data()
{
    // The scheme of each site the check is sent through, the first asked first; the last serves
    // a manifest naming a newer build.
    QTest::addColumn<QStringList>("hops");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<QStringList>("logged");
    // How many of the hops receive a request.
    QTest::addColumn<int>("asked");

    const QStringList insecure{"error InsecureRedirectError"};
    // A chain of n http hops makes n-1 redirects.
    const auto chain = [](int length) { return QStringList(length, "http"); };
    QTest::newRow("http to http is followed")
        << QStringList{"http", "http"} << true << QStringList() << 2;
    QTest::newRow("http to https is followed")
        << QStringList{"http", "https"} << true << QStringList() << 2;
    QTest::newRow("http to https to https is followed")
        << QStringList{"http", "https", "https"} << true << QStringList() << 3;
    QTest::newRow("https to http is refused")
        << QStringList{"https", "http"} << false << insecure << 1;
    QTest::newRow("http to https to http is refused")
        << QStringList{"http", "https", "http"} << false << insecure << 2;
    // 51 hops make 50 redirects, all followed, and every hop is asked.
    QTest::newRow("50 redirects are followed")
        << chain(PROMISED_REDIRECTS + 1) << true << QStringList() << PROMISED_REDIRECTS + 1;
    // 52 hops make 51 redirects; the 51st is refused, so the last hop is never asked.
    QTest::newRow("51 redirects are too many")
        << chain(PROMISED_REDIRECTS + 2) << false << QStringList{"error TooManyRedirectsError"}
        << PROMISED_REDIRECTS + 1;
}

// One site per scheme; each hop's site answers with a redirect to the next hop, in turn.
void tst_UpdateCheck::redirectsAreFollowedButNeverBackToHttp()
{
    QFETCH(QStringList, hops);
    QFETCH(bool, shown);
    QFETCH(QStringList, logged);
    QFETCH(int, asked);

    LocalHttpServer https;
    https.useTls(siteTls(QFINDTESTDATA("data/trusted_site_cert.pem"),
                         QFINDTESTDATA("data/trusted_site_key.pem")));
    LocalHttpServer http;
    QVERIFY(https.listen() && http.listen());
    const auto siteOf = [&](const QString &scheme) -> LocalHttpServer & {
        return scheme == "https" ? https : http;
    };
    // One server serves every hop of its scheme, so answers are queued and given out in request
    // order. For {"http","https","http"}, http queues a redirect to https /hop/1 and then the
    // manifest, while https queues a redirect to http /hop/2; refusing that last step leaves
    // http's second answer unused, which gives 2 requests.
    for (int hop = 0; hop + 1 < hops.size(); ++hop) {
        const QByteArray next = hops[hop + 1].toLatin1();
        // The /hop/N path keeps each hop's address distinct.
        siteOf(hops[hop]).queueAnswer(redirectTo(siteAddress(next, siteOf(next).port()) + "/hop/" +
                                                 QByteArray::number(hop + 1)));
    }
    siteOf(hops.last()).queueAnswer(LocalHttpServer::json(NEWER));
    // The check starts at the first hop's site.
    qputenv(MakerSite::BASE_URL_VARIABLE,
            siteAddress(hops.first().toLatin1(), siteOf(hops.first()).port()));

    const SeenBox seen = runCheck("Cancel", QFINDTESTDATA("data/test_ca_cert.pem"));
    QCOMPARE(seen.shown, shown);
    QCOMPARE(loggedFailures(), logged);
    QCOMPARE(http.requests().size() + https.requests().size(), asked);
}

// Proxies named in the environment, as a desktop session may set them, are not used.
void tst_UpdateCheck::proxyInTheEnvironmentIsNeverUsed_data()
{
    QTest::addColumn<QString>("scheme");
    QTest::newRow("http site") << "http";
    QTest::newRow("https site") << "https";
}

void tst_UpdateCheck::proxyInTheEnvironmentIsNeverUsed()
{
    QFETCH(QString, scheme);
    LocalHttpServer site;
    if (scheme == "https")
        site.useTls(siteTls(QFINDTESTDATA("data/trusted_site_cert.pem"),
                            QFINDTESTDATA("data/trusted_site_key.pem")));
    site.setAnswer(LocalHttpServer::json(NEWER));
    QVERIFY(site.listen());
    qputenv(MakerSite::BASE_URL_VARIABLE, siteAddress(scheme.toLatin1(), site.port()));
    // Counts connections to the fake proxy; any connection at all means the environment was
    // obeyed.
    int proxied = 0;
    QTcpServer proxy;
    QVERIFY(proxy.listen(QHostAddress::LocalHost));
    connect(&proxy, &QTcpServer::newConnection, this, [&proxied] { ++proxied; });
    const QByteArray proxyAddress = siteAddress("http", proxy.serverPort());
    // Both the lower-case variables and ALL_PROXY are set.
    const char *const variables[] = {"http_proxy", "https_proxy", "ALL_PROXY"};
    for (const char *variable : variables)
        qputenv(variable, proxyAddress);
    qunsetenv("no_proxy");
    qunsetenv("NO_PROXY");
    // The variables are removed even when a QVERIFY returns early, so later cases run without a
    // proxy.
    const auto restore = qScopeGuard([&] {
        for (const char *variable : variables)
            qunsetenv(variable);
    });

    const SeenBox seen = runCheck("Cancel", QFINDTESTDATA("data/test_ca_cert.pem"));
    QCOMPARE(proxied, 0);
    QVERIFY2(seen.shown, qPrintable(debugLines.join('\n')));
    QCOMPARE(site.requests().size(), 1);
}

void tst_UpdateCheck::abandonedCheckEndsAtOnceAndClosesItsConnection_data()
{
    QTest::addColumn<bool>("silent");
    QTest::newRow("site sending endless headers") << false;
    QTest::newRow("site that accepted and sends nothing") << true;
}

// As when the window closes while its check is still under way.
void tst_UpdateCheck::abandonedCheckEndsAtOnceAndClosesItsConnection()
{
    QFETCH(bool, silent);
    LocalHttpServer site;
    LocalHttpServer::Answer answer;
    if (silent) {
        // The silent site accepts and waits 60 s before answering.
        answer.delayMs = 60000;
    } else {
        // Headers every 20 ms keep the transfer busy while the test deletes it.
        answer.delivery = LocalHttpServer::Delivery::EndlessHeaders;
        answer.intervalMs = 20;
    }
    site.setAnswer(answer);
    QVERIFY(site.listen());
    pointSiteAt(site.port());

    // No parent, so only the delete below ends the request.
    auto *get = UpdateCheck::createRequest(nullptr);
    // Deleting the request must not emit finished, or a reply handler could run after its window
    // is gone.
    QSignalSpy finished(get, &BoundedHttpGet::finished);
    get->start();
    // Waits until the site has read the request, so the deletion hits a transfer under way.
    QTRY_COMPARE(site.requests().size(), 1);
    // Long enough for the transfer to be waiting on its connection.
    QTest::qWait(300);
    QCOMPARE(site.openConnectionCount(), 1);
    QElapsedTimer clock;
    clock.start();
    delete get;
    // The destructor must return within a second and must not wait for the site.
    QVERIFY2(clock.elapsed() < 1000, qPrintable(QString("took %1 ms").arg(clock.elapsed())));
    QTRY_VERIFY_WITH_TIMEOUT(site.openConnectionCount() == 0, 1000);
    QCOMPARE(finished.count(), 0);
}

void tst_UpdateCheck::requestAsksForTheManifest()
{
    server.setAnswer(LocalHttpServer::json("{}"));
    // The shared server's request list spans cases, so only the growth is counted.
    const int before = server.requests().size();
    runCheck();
    QCOMPARE(server.requests().size(), before + 1);
    QCOMPARE(server.requests().last().method, QByteArray("GET"));
    QCOMPARE(server.requests().last().target, QByteArray("/assets/firmware/version.json"));
    // The Host header carries the port, as the base address names it.
    QCOMPARE(server.requests().last().host, "127.0.0.1:" + QByteArray::number(server.port()));
    // Nothing is kept open for later.
    QTRY_COMPARE_WITH_TIMEOUT(server.openConnectionCount(), 0, 1000);
}

void tst_UpdateCheck::boxOpensExpandedWithDownloadFocused()
{
    server.setAnswer(LocalHttpServer::json(
        R"({"wayfarer": {"version": 240720, "whats_new": ["Faster start"]}})"));
    const SeenBox seen = runCheck();
    QVERIFY(seen.shown);
    // The title ends with the running build in parentheses.
    QCOMPARE(seen.title, QString("Vorkast Wayfarer (240719)"));
    QCOMPARE(seen.text, QString("**New version of Vorkast Wayfarer is available!**"));
    QCOMPARE(seen.format, Qt::MarkdownText);
    QVERIFY(seen.detailsVisible);
    QVERIFY(!seen.detailsWrap);
    // The expanded details editor is 300 pixels high.
    QCOMPARE(seen.detailsHeight, 300);
    QCOMPARE(seen.focused, QString("Download and update"));
    QVERIFY2(seen.buttons.contains("Download and update"), qPrintable(seen.buttons.join(", ")));
    // filter keeps every label containing "Cancel", so exactly one such button must exist.
    QVERIFY2(seen.buttons.filter("Cancel").size() == 1, qPrintable(seen.buttons.join(", ")));
}

void tst_UpdateCheck::downloadOpensTheFixedDownloadsPage()
{
    // A manifest naming some other page does not change where the button leads.
    server.setAnswer(LocalHttpServer::json(R"({"wayfarer": {"version": 240720,
        "url": "http://127.0.0.2/elsewhere", "downloads": "http://127.0.0.2/elsewhere"}})"));
    const SeenBox seen = runCheck("Download and update");
    QVERIFY(seen.shown);
    // The button leads to the downloads page under the base address, whatever page the manifest
    // names.
    QCOMPARE(browser.opened,
             QList<QUrl>() << QUrl(
                 QString("http://127.0.0.1:%1/docs/en/downloads.html").arg(server.port())));
}

void tst_UpdateCheck::cancelOrEscapeOpensNothing_data()
{
    QTest::addColumn<QString>("choice");
    QTest::newRow("cancel") << "Cancel";
    // runCheck closes the box with Escape when the choice is empty.
    QTest::newRow("escape") << "";
}

void tst_UpdateCheck::cancelOrEscapeOpensNothing()
{
    QFETCH(QString, choice);
    server.setAnswer(LocalHttpServer::json(R"({"wayfarer": {"version": 240720}})"));
    const SeenBox seen = runCheck(choice);
    QVERIFY(seen.shown);
    QVERIFY(browser.opened.isEmpty());
}

// QTEST_MAIN creates a QApplication, as the message box and focus checks need.
QTEST_MAIN(tst_UpdateCheck)
#include "tst_UpdateCheck.moc"
