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
#include <QSslKey>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTextEdit>
#include <QtTest>

namespace {

// What the update box looked like when it came up.
struct SeenBox
{
    bool shown = false;
    QString title;
    QString text;
    Qt::TextFormat format = Qt::AutoText;
    QString details;
    bool detailsVisible = false;
    bool detailsWrap = true;
    int detailsHeight = 0;
    QString focused;
    QStringList buttons;
};

QStringList debugLines;
QtMessageHandler previousHandler = nullptr;

void collectDebug(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type == QtDebugMsg)
        debugLines << message;
    else if (previousHandler)
        previousHandler(type, context, message);
}

// The logged lines without the transport's own words in brackets: "error ContentNotFoundError".
QStringList loggedFailures()
{
    QStringList names;
    for (const QString &line : debugLines)
        names << line.section(QStringLiteral(" ("), 0, 0);
    return names;
}

QByteArray siteAddress(const char *scheme, quint16 port)
{
    return QByteArray(scheme) + "://127.0.0.1:" + QByteArray::number(port);
}

// A site that serves HTTPS with the certificate and key in tests/ui/data. The trusted site's
// certificate (for IP 127.0.0.1) is signed by test_ca_cert.pem, which only the tests trust; the
// self-signed one is trusted by nobody.
QSslConfiguration siteTls(const QString &certificateFile, const QString &keyFile)
{
    QFile certificate(certificateFile);
    QFile key(keyFile);
    if (!certificate.open(QIODevice::ReadOnly) || !key.open(QIODevice::ReadOnly))
        qFatal("the test certificate or key cannot be read");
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

const QByteArray NEWER = R"({"wayfarer": {"version": 999999}})";

// A hostile site: `site` is the one asked; `elsewhere` is where it may send the check on to.
using HostileSite = void (*)(LocalHttpServer &site, LocalHttpServer &elsewhere);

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
    LocalHttpServer::Answer answer = LocalHttpServer::json(NEWER + QByteArray(1200, ' '));
    answer.delivery = LocalHttpServer::Delivery::Trickle;
    answer.intervalMs = 50;
    site.setAnswer(answer);
}

void hugeLengthFlooded(LocalHttpServer &site, LocalHttpServer &)
{
    LocalHttpServer::Answer answer = LocalHttpServer::json(QByteArray(4096, ' '));
    answer.delivery = LocalHttpServer::Delivery::Flood;
    answer.contentLength = Q_INT64_C(1) << 40;
    site.setAnswer(answer);
}

void hugeLengthTrickled(LocalHttpServer &site, LocalHttpServer &)
{
    LocalHttpServer::Answer answer = LocalHttpServer::json(QByteArray(1200, ' '));
    answer.delivery = LocalHttpServer::Delivery::Trickle;
    answer.intervalMs = 50;
    answer.contentLength = Q_INT64_C(1) << 40;
    site.setAnswer(answer);
}

void redirectToSilentServer(LocalHttpServer &site, LocalHttpServer &elsewhere)
{
    site.setAnswer(redirectTo(siteAddress("http", elsewhere.port()) + "/version.json"));
    LocalHttpServer::Answer silence = LocalHttpServer::json(NEWER);
    silence.delayMs = 60000;
    elsewhere.setAnswer(silence);
}

void redirectsWithoutEnd(LocalHttpServer &site, LocalHttpServer &)
{
    site.setAnswer(redirectTo(siteAddress("http", site.port()) + "/again"));
}

// An HTTP server that answers with headers and then trickles a body that never ends.
class TricklingServer
{
public:
    TricklingServer()
    {
        server.listen(QHostAddress::LocalHost);
        QObject::connect(&server, &QTcpServer::newConnection, [this] { accept(); });
        QObject::connect(&tick, &QTimer::timeout, [this] { trickle(); });
    }
    quint16 port() const { return server.serverPort(); }
    qint64 bytesSent = 0;
    bool clientLeft = false;

private:
    void accept()
    {
        client = server.nextPendingConnection();
        QObject::connect(client, &QTcpSocket::disconnected, [this] {
            clientLeft = true;
            tick.stop();
        });
        client->write("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\n\r\n"
                      "{\"wayfarer\": {\"version\": 999999}");
        tick.start(5);
    }
    void trickle()
    {
        if (client && client->state() == QAbstractSocket::ConnectedState)
            bytesSent += client->write(QByteArray(4096, ' '));
    }

    QTcpServer server;
    QPointer<QTcpSocket> client;
    QTimer tick;
};

} // namespace

Q_DECLARE_METATYPE(HostileSite)

// Takes the browser calls the check makes.
class Browser : public QObject
{
    Q_OBJECT

public:
    QList<QUrl> opened;

public slots:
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
    void untrustedCertificateFailsTheCheck();
    void trustedSiteShowsTheBox();
    void redirectNeverLeadsFromHttpsToHttp_data();
    void redirectNeverLeadsFromHttpsToHttp();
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

    SeenBox seen;
    bool handled = false;
    // From the start of the last check to its end.
    qint64 checkMs = 0;
    bool driverArmed = false;
    QString choice;

    LocalHttpServer server;
    Browser browser;
};

void tst_UpdateCheck::initTestCase()
{
    QDesktopServices::setUrlHandler("http", &browser, "open");
    QDesktopServices::setUrlHandler("https", &browser, "open");
    QVERIFY(server.listen());
}

void tst_UpdateCheck::init()
{
    pointSiteAt(server.port());
    browser.opened.clear();
    debugLines.clear();
    previousHandler = qInstallMessageHandler(collectDebug);
}

void tst_UpdateCheck::cleanup()
{
    qInstallMessageHandler(previousHandler);
}

void tst_UpdateCheck::cleanupTestCase()
{
    QDesktopServices::unsetUrlHandler("http");
    QDesktopServices::unsetUrlHandler("https");
}

void tst_UpdateCheck::pointSiteAt(quint16 port)
{
    qputenv(MakerSite::BASE_URL_VARIABLE, siteAddress("http", port));
}

// Looks for the box from a zero-delay timer until it shows or the check has been handled.
void tst_UpdateCheck::driveBox()
{
    if (driverArmed)
        return;
    driverArmed = true;
    QTimer::singleShot(0, this, [this] {
        driverArmed = false;
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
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
        if (auto *details = box->findChild<QTextEdit *>()) {
            seen.detailsVisible = details->isVisible();
            seen.detailsWrap = details->lineWrapMode() != QTextEdit::NoWrap;
            seen.detailsHeight = details->height();
        }
        if (QWidget *focus = box->focusWidget())
            seen.focused = focus->property("text").toString();
        for (QAbstractButton *button : box->buttons())
            seen.buttons << button->text();
        if (choice.isEmpty()) {
            QTest::keyClick(box, Qt::Key_Escape);
            return;
        }
        for (QAbstractButton *button : box->buttons())
            if (button->text().remove('&') == choice)
                button->click();
    });
}

SeenBox tst_UpdateCheck::runCheck(const QString &choiceToMake, const QString &caFile)
{
    seen = SeenBox();
    handled = false;
    checkMs = -1;
    choice = choiceToMake;
    BoundedHttpGet *get = UpdateCheck::createRequest(this);
    if (!caFile.isEmpty())
        get->setCaFileForTests(caFile);
    QElapsedTimer clock;
    clock.start();
    connect(get, &BoundedHttpGet::finished, this, [this, get, &clock] {
        checkMs = clock.elapsed();
        driveBox();
        UpdateCheck::handleReply(get->result());
        handled = true;
        get->deleteLater();
    });
    get->start();
    if (!QTest::qWaitFor([&] { return handled; }, 20000)) {
        qWarning("the update check never finished");
        // Nothing of it may reach a later case.
        delete get;
    }
    // A box still open here would be left behind by a failing case; close it.
    if (QWidget *left = QApplication::activeModalWidget())
        left->close();
    return seen;
}

void tst_UpdateCheck::manifestDecidesWhetherTheBoxShows_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<QString>("details");

    QTest::newRow("newer with notes") << QByteArray(R"({"wayfarer": {"version": 240720,
                          "whats_new": ["Faster start", "New shaker"]}})")
                                      << true << "Version 240720\n\n- Faster start\n- New shaker\n";
    QTest::newRow("equal") << QByteArray(R"({"wayfarer": {"version": 240719}})") << false << "";
    QTest::newRow("older") << QByteArray(R"({"wayfarer": {"version": 1}})") << false << "";
    QTest::newRow("newer by a fraction below one")
        << QByteArray(R"({"wayfarer": {"version": 240719.99}})") << false << "";
    QTest::newRow("fractional newer written in full")
        << QByteArray(R"({"wayfarer": {"version": 240720.5}})") << true << "Version 240720.5\n\n";
    QTest::newRow("a million written in full")
        << QByteArray(R"({"wayfarer": {"version": 1e6}})") << true << "Version 1000000\n\n";
    QTest::newRow("largest build number") << QByteArray(R"({"wayfarer": {"version": 2147483647}})")
                                          << true << "Version 2147483647\n\n";
    QTest::newRow("just past a 32-bit build number")
        << QByteArray(R"({"wayfarer": {"version": 2147483648}})") << false << "";
    QTest::newRow("huge") << QByteArray(R"({"wayfarer": {"version": 1e300}})") << false << "";
    QTest::newRow("hugely negative")
        << QByteArray(R"({"wayfarer": {"version": -1e300}})") << false << "";
    QTest::newRow("negative") << QByteArray(R"({"wayfarer": {"version": -240720}})") << false << "";
    QTest::newRow("version as a string")
        << QByteArray(R"({"wayfarer": {"version": "240720"}})") << false << "";
    QTest::newRow("no version") << QByteArray(R"({"wayfarer": {"whats_new": ["x"]}})") << false
                                << "";
    QTest::newRow("no entry for this program")
        << QByteArray(R"({"setup": {"version": 999999}})") << false << "";
    QTest::newRow("not JSON") << QByteArray("<html>version 999999</html>") << false << "";
    QByteArray longest = R"({"wayfarer": {"version": 240720}})";
    longest.insert(1, QByteArray(UpdateCheck::MAX_MANIFEST_BYTES - longest.size(), ' '));
    QTest::newRow("a manifest of exactly 64 KiB") << longest << true << "Version 240720\n\n";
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
    QCOMPARE(debugLines, QStringList());
    QVERIFY(browser.opened.isEmpty());
}

void tst_UpdateCheck::failuresAreLoggedAndShowNothing_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("refuse");
    QTest::addColumn<QString>("logged");

    QTest::newRow("not found") << 404 << NEWER << false << "error ContentNotFoundError";
    QTest::newRow("server error") << 500 << NEWER << false << "error InternalServerError";
    QTest::newRow("forbidden") << 403 << NEWER << false << "error ContentAccessDenied";
    QTest::newRow("other client error") << 429 << NEWER << false << "error UnknownContentError";
    QTest::newRow("other server error") << 502 << NEWER << false << "error UnknownServerError";
    QTest::newRow("refused") << 200 << NEWER << true << "error ConnectionRefusedError";
    QByteArray huge = NEWER;
    huge.insert(1, QByteArray(UpdateCheck::MAX_MANIFEST_BYTES - NEWER.size() + 1, ' '));
    QTest::newRow("body one byte over 64 KiB")
        << 200 << huge << false << "error OperationCanceledError";
}

void tst_UpdateCheck::failuresAreLoggedAndShowNothing()
{
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(bool, refuse);
    QFETCH(QString, logged);

    LocalHttpServer failing;
    QVERIFY(failing.listen());
    LocalHttpServer::Answer answer = LocalHttpServer::json(body);
    answer.status = status;
    failing.setAnswer(answer);
    pointSiteAt(failing.port());
    if (refuse)
        failing.close();

    const SeenBox seen = runCheck("Download and update");
    QVERIFY(!seen.shown);
    QCOMPARE(loggedFailures(), QStringList() << logged);
    QVERIFY(browser.opened.isEmpty());
}

void tst_UpdateCheck::hostileSiteIsLetGoWithinTheDeadline_data()
{
    QTest::addColumn<HostileSite>("hostile");
    QTest::addColumn<QString>("logged");
    // Ended by a bound of its own long before the deadline, rather than by the deadline.
    QTest::addColumn<bool>("quick");

    const QString cancelled = "error OperationCanceledError";
    QTest::newRow("endless headers as fast as read")
        << HostileSite(endlessHeaders) << cancelled << true;
    QTest::newRow("a body trickling for a minute")
        << HostileSite(endlessTrickle) << cancelled << false;
    QTest::newRow("a terabyte announced and flooded")
        << HostileSite(hugeLengthFlooded) << cancelled << true;
    QTest::newRow("a terabyte announced and trickled")
        << HostileSite(hugeLengthTrickled) << cancelled << true;
    QTest::newRow("redirect to a server that never answers")
        << HostileSite(redirectToSilentServer) << cancelled << false;
    QTest::newRow("redirects without end")
        << HostileSite(redirectsWithoutEnd) << "error TooManyRedirectsError" << true;
}

// The check fails within its 10 s, shows nothing, and both servers see the connections to them
// closed within a second of the failure.
void tst_UpdateCheck::hostileSiteIsLetGoWithinTheDeadline()
{
    QFETCH(HostileSite, hostile);
    QFETCH(QString, logged);
    QFETCH(bool, quick);

    LocalHttpServer site;
    LocalHttpServer elsewhere;
    QVERIFY(site.listen() && elsewhere.listen());
    hostile(site, elsewhere);
    pointSiteAt(site.port());

    const SeenBox seen = runCheck("Download and update");
    QElapsedTimer sinceFailure;
    sinceFailure.start();
    qInfo("failed after %lld ms: %s", checkMs, qPrintable(debugLines.join(" | ")));
    QVERIFY(!seen.shown);
    QCOMPARE(loggedFailures(), QStringList() << logged);
    QVERIFY(site.requests().size() >= 1);
    QTRY_VERIFY_WITH_TIMEOUT(site.openConnectionCount() + elsewhere.openConnectionCount() == 0,
                             1000);
    QVERIFY2(sinceFailure.elapsed() <= 1000,
             qPrintable(QString("closed %1 ms after the failure").arg(sinceFailure.elapsed())));
    QVERIFY2(checkMs <= UpdateCheck::TRANSFER_TIMEOUT_MS + 3000,
             qPrintable(QString("the check took %1 ms").arg(checkMs)));
    if (quick)
        QVERIFY2(checkMs < 3000, qPrintable(QString("the check took %1 ms").arg(checkMs)));
}

void tst_UpdateCheck::endlessSlowBodyIsAbandoned()
{
    TricklingServer trickling;
    pointSiteAt(trickling.port());

    const SeenBox seen = runCheck("Download and update");
    QVERIFY(!seen.shown);
    QCOMPARE(loggedFailures(), QStringList() << "error OperationCanceledError");
    QTRY_VERIFY_WITH_TIMEOUT(trickling.clientLeft, 1000);
    QVERIFY2(trickling.bytesSent < 4 * UpdateCheck::MAX_MANIFEST_BYTES,
             qPrintable(QString("%1 bytes were read").arg(trickling.bytesSent)));
}

void tst_UpdateCheck::untrustedCertificateFailsTheCheck()
{
    // A site with a certificate nobody vouches for, answering that a newer build exists.
    LocalHttpServer untrusted;
    untrusted.useTls(siteTls(QFINDTESTDATA("data/self_signed_cert.pem"),
                             QFINDTESTDATA("data/self_signed_key.pem")));
    untrusted.setAnswer(LocalHttpServer::json(NEWER));
    QVERIFY(untrusted.listen());
    qputenv(MakerSite::BASE_URL_VARIABLE, siteAddress("https", untrusted.port()));

    const SeenBox seen = runCheck("Download and update");
    QVERIFY(!seen.shown);
    QCOMPARE(loggedFailures(), QStringList() << "error SslHandshakeFailedError");
    QCOMPARE(untrusted.requests().size(), 0);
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
    QCOMPARE(trusted.requests().size(), 1);
}

void tst_UpdateCheck::redirectNeverLeadsFromHttpsToHttp_data()
{
    QTest::addColumn<bool>("fromHttps");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<QStringList>("logged");

    QTest::newRow("http to https is followed") << false << true << QStringList();
    QTest::newRow("https to http is refused")
        << true << false << QStringList{"error InsecureRedirectError"};
}

// The first site sends the check on to the second, which names a newer build.
void tst_UpdateCheck::redirectNeverLeadsFromHttpsToHttp()
{
    QFETCH(bool, fromHttps);
    QFETCH(bool, shown);
    QFETCH(QStringList, logged);

    LocalHttpServer https;
    https.useTls(siteTls(QFINDTESTDATA("data/trusted_site_cert.pem"),
                         QFINDTESTDATA("data/trusted_site_key.pem")));
    LocalHttpServer http;
    QVERIFY(https.listen() && http.listen());
    LocalHttpServer &first = fromHttps ? https : http;
    LocalHttpServer &second = fromHttps ? http : https;
    const char *secondScheme = fromHttps ? "http" : "https";
    first.setAnswer(redirectTo(siteAddress(secondScheme, second.port()) + "/manifest.json"));
    second.setAnswer(LocalHttpServer::json(NEWER));
    qputenv(MakerSite::BASE_URL_VARIABLE, siteAddress(fromHttps ? "https" : "http", first.port()));

    const SeenBox seen = runCheck("Cancel", QFINDTESTDATA("data/test_ca_cert.pem"));
    QCOMPARE(seen.shown, shown);
    QCOMPARE(loggedFailures(), logged);
    QCOMPARE(first.requests().size(), 1);
    QCOMPARE(second.requests().size(), shown ? 1 : 0);
}

// As when the window closes while its check is still taking in a site's endless headers.
void tst_UpdateCheck::abandonedCheckEndsAtOnceAndClosesItsConnection()
{
    LocalHttpServer site;
    LocalHttpServer::Answer answer;
    answer.delivery = LocalHttpServer::Delivery::EndlessHeaders;
    answer.intervalMs = 20;
    site.setAnswer(answer);
    QVERIFY(site.listen());
    pointSiteAt(site.port());

    auto *get = UpdateCheck::createRequest(nullptr);
    QSignalSpy finished(get, &BoundedHttpGet::finished);
    get->start();
    QTRY_COMPARE(site.answeredCount(), 1);
    QCOMPARE(site.openConnectionCount(), 1);
    QElapsedTimer clock;
    clock.start();
    delete get;
    QVERIFY2(clock.elapsed() < 1000, qPrintable(QString("took %1 ms").arg(clock.elapsed())));
    QTRY_VERIFY_WITH_TIMEOUT(site.openConnectionCount() == 0, 1000);
    QCOMPARE(finished.count(), 0);
}

void tst_UpdateCheck::requestAsksForTheManifest()
{
    server.setAnswer(LocalHttpServer::json("{}"));
    const int before = server.requests().size();
    runCheck();
    QCOMPARE(server.requests().size(), before + 1);
    QCOMPARE(server.requests().last().method, QByteArray("GET"));
    QCOMPARE(server.requests().last().target, QByteArray("/assets/firmware/version.json"));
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
    QCOMPARE(seen.title, QString("Vorkast Wayfarer (240719)"));
    QCOMPARE(seen.text, QString("**New version of Vorkast Wayfarer is available!**"));
    QCOMPARE(seen.format, Qt::MarkdownText);
    QVERIFY(seen.detailsVisible);
    QVERIFY(!seen.detailsWrap);
    QCOMPARE(seen.detailsHeight, 300);
    QCOMPARE(seen.focused, QString("Download and update"));
    QVERIFY2(seen.buttons.contains("Download and update"), qPrintable(seen.buttons.join(", ")));
    QVERIFY2(seen.buttons.filter("Cancel").size() == 1, qPrintable(seen.buttons.join(", ")));
}

void tst_UpdateCheck::downloadOpensTheFixedDownloadsPage()
{
    // A manifest naming some other page does not change where the button leads.
    server.setAnswer(LocalHttpServer::json(R"({"wayfarer": {"version": 240720,
        "url": "http://127.0.0.2/elsewhere", "downloads": "http://127.0.0.2/elsewhere"}})"));
    const SeenBox seen = runCheck("Download and update");
    QVERIFY(seen.shown);
    QCOMPARE(browser.opened,
             QList<QUrl>() << QUrl(
                 QString("http://127.0.0.1:%1/docs/en/downloads.html").arg(server.port())));
}

void tst_UpdateCheck::cancelOrEscapeOpensNothing_data()
{
    QTest::addColumn<QString>("choice");
    QTest::newRow("cancel") << "Cancel";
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

QTEST_MAIN(tst_UpdateCheck)
#include "tst_UpdateCheck.moc"
