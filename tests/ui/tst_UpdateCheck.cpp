#include "LocalHttpServer.h"
#include "MakerSite.h"
#include "UpdateCheck.h"

#include <QApplication>
#include <QDesktopServices>
#include <QMessageBox>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QPushButton>
#include <QSslKey>
#include <QSslServer>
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

void collectDebug(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type == QtDebugMsg)
        debugLines << message;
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

    void manifestDecidesWhetherTheBoxShows_data();
    void manifestDecidesWhetherTheBoxShows();
    void failuresAreLoggedAndShowNothing_data();
    void failuresAreLoggedAndShowNothing();
    void endlessSlowBodyIsAbandoned();
    void untrustedCertificateFailsTheCheck();
    void requestAsksForTheManifestWithATimeout();
    void boxOpensExpandedWithDownloadFocused();
    void downloadOpensTheFixedDownloadsPage();
    void cancelOrEscapeOpensNothing_data();
    void cancelOrEscapeOpensNothing();

private:
    void pointSiteAt(quint16 port);
    // Runs one check against the site set; the box, if any, is closed with the button whose text
    // is `choice`, or with Escape when `choice` is empty.
    SeenBox runCheck(const QString &choice = "Cancel");
    void driveBox();

    SeenBox seen;
    bool handled = false;
    bool driverArmed = false;
    QString choice;

    LocalHttpServer server;
    Browser browser;
    QtMessageHandler previousHandler = nullptr;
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

void tst_UpdateCheck::pointSiteAt(quint16 port)
{
    qputenv(MakerSite::BASE_URL_VARIABLE,
            QByteArray("http://127.0.0.1:") + QByteArray::number(port));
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

SeenBox tst_UpdateCheck::runCheck(const QString &choiceToMake)
{
    QNetworkAccessManager manager;
    QNetworkRequest request;
    seen = SeenBox();
    handled = false;
    choice = choiceToMake;
    QNetworkReply *reply = UpdateCheck::send(manager, request);
    connect(reply, &QNetworkReply::finished, this, [this, reply] {
        driveBox();
        UpdateCheck::handleReply(*reply);
        handled = true;
        reply->deleteLater();
    });
    if (!QTest::qWaitFor([&] { return handled; }, 20000))
        qWarning("the update check never finished");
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

    const QByteArray newer = R"({"wayfarer": {"version": 999999}})";
    QTest::newRow("not found") << 404 << newer << false << "error ContentNotFoundError";
    QTest::newRow("server error") << 500 << newer << false << "error InternalServerError";
    QTest::newRow("refused") << 200 << newer << true << "error ConnectionRefusedError";
    QByteArray huge = newer;
    huge.insert(1, QByteArray(UpdateCheck::MAX_MANIFEST_BYTES, ' '));
    QTest::newRow("body over 64 KiB") << 200 << huge << false << "error OperationCanceledError";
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
    QCOMPARE(debugLines, QStringList() << logged);
    QVERIFY(browser.opened.isEmpty());
}

void tst_UpdateCheck::endlessSlowBodyIsAbandoned()
{
    TricklingServer trickling;
    pointSiteAt(trickling.port());

    const SeenBox seen = runCheck("Download and update");
    QVERIFY(!seen.shown);
    QCOMPARE(debugLines, QStringList() << "error OperationCanceledError");
    QTRY_VERIFY(trickling.clientLeft);
    QVERIFY2(trickling.bytesSent < 4 * UpdateCheck::MAX_MANIFEST_BYTES,
             qPrintable(QString("%1 bytes were read").arg(trickling.bytesSent)));
}

void tst_UpdateCheck::untrustedCertificateFailsTheCheck()
{
    // A site with a certificate nobody vouches for, answering that a newer build exists.
    QFile certificate(QFINDTESTDATA("data/self_signed_cert.pem"));
    QFile key(QFINDTESTDATA("data/self_signed_key.pem"));
    QVERIFY(certificate.open(QIODevice::ReadOnly) && key.open(QIODevice::ReadOnly));
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.setLocalCertificate(QSslCertificate(&certificate, QSsl::Pem));
    tls.setPrivateKey(QSslKey(&key, QSsl::Rsa, QSsl::Pem));
    QSslServer untrusted;
    untrusted.setSslConfiguration(tls);
    int answered = 0;
    connect(&untrusted, &QTcpServer::pendingConnectionAvailable, this, [&] {
        QTcpSocket *socket = untrusted.nextPendingConnection();
        socket->write("HTTP/1.1 200 OK\r\nContent-Length: 33\r\n\r\n"
                      R"({"wayfarer": {"version": 999999}})");
        ++answered;
    });
    QVERIFY(untrusted.listen(QHostAddress::LocalHost));
    qputenv(MakerSite::BASE_URL_VARIABLE,
            QByteArray("https://127.0.0.1:") + QByteArray::number(untrusted.serverPort()));

    const SeenBox seen = runCheck("Download and update");
    QVERIFY(!seen.shown);
    QCOMPARE(debugLines, QStringList() << "error SslHandshakeFailedError");
    QCOMPARE(answered, 0);
    QVERIFY(browser.opened.isEmpty());
}

void tst_UpdateCheck::requestAsksForTheManifestWithATimeout()
{
    server.setAnswer(LocalHttpServer::json("{}"));
    const int before = server.requests().size();
    QNetworkAccessManager manager;
    QNetworkRequest request;
    QNetworkReply *reply = UpdateCheck::send(manager, request);
    QCOMPARE(request.transferTimeout(), 10000);
    QCOMPARE(request.url().toString(),
             QString("http://127.0.0.1:%1/assets/firmware/version.json").arg(server.port()));
    QTRY_VERIFY(reply->isFinished());
    delete reply;
    QCOMPARE(server.requests().size(), before + 1);
    QCOMPARE(server.requests().last().method, QByteArray("GET"));
    QCOMPARE(server.requests().last().target, QByteArray("/assets/firmware/version.json"));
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
