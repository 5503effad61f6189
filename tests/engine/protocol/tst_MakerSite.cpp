/*
 * Checks how MakerSite turns the address held in its environment variable into the firmware
 * manifest URL and the downloads page URL. Each data row sets the variable, and both URLs must
 * then equal the expected text. A usable setting keeps only its scheme, host and port. Anything it
 * cannot use falls back to the placeholder site.
 */
#include "MakerSite.h"

#include <QtTest>

class tst_MakerSite : public QObject
{
    Q_OBJECT

private slots:
    // QtTest runs this after each test function and after each data row, so no row's setting leaks
    // into the next row or into the unset-setting test.
    void cleanup() { qunsetenv(MakerSite::BASE_URL_VARIABLE); }
    void settingGivesSchemeHostAndPort_data();
    void settingGivesSchemeHostAndPort();
    void unsetSettingLeavesThePlaceholder();
};

void tst_MakerSite::settingGivesSchemeHostAndPort_data()
{
    QTest::addColumn<QString>("setting");
    QTest::addColumn<QString>("manifest");
    QTest::addColumn<QString>("downloads");

    // Every refused setting must give this base, with the same two paths appended as for an
    // accepted one.
    const QString placeholder = "https://vorkast.invalid";
    QTest::newRow("https host") << "https://example.org"
                                << "https://example.org/assets/firmware/version.json"
                                << "https://example.org/docs/en/downloads.html";
    QTest::newRow("loopback with port") << "http://127.0.0.1:8080"
                                        << "http://127.0.0.1:8080/assets/firmware/version.json"
                                        << "http://127.0.0.1:8080/docs/en/downloads.html";
    // User info, path, query and fragment are all dropped, while the non-default port 444 is kept.
    QTest::newRow("path, query and user dropped")
        << "https://user:pw@example.org:444/a/b?c=d#e"
        << "https://example.org:444/assets/firmware/version.json"
        << "https://example.org:444/docs/en/downloads.html";
    // Scheme and host come back in lower case, so the expected text is lower case too.
    QTest::newRow("upper-case scheme") << "HTTPS://Example.org"
                                       << "https://example.org/assets/firmware/version.json"
                                       << "https://example.org/docs/en/downloads.html";
    // A file URL parses, but it is still refused, so the placeholder is used.
    QTest::newRow("other scheme") << "file:///etc" << placeholder + "/assets/firmware/version.json"
                                  << placeholder + "/docs/en/downloads.html";
    QTest::newRow("no host") << "https://" << placeholder + "/assets/firmware/version.json"
                             << placeholder + "/docs/en/downloads.html";
    // Without a scheme the text is not taken as a host, so the placeholder is used.
    QTest::newRow("not an address")
        << "example.org" << placeholder + "/assets/firmware/version.json"
        << placeholder + "/docs/en/downloads.html";
    QTest::newRow("empty") << "" << placeholder + "/assets/firmware/version.json"
                           << placeholder + "/docs/en/downloads.html";
}

void tst_MakerSite::settingGivesSchemeHostAndPort()
{
    QFETCH(QString, setting);
    QFETCH(QString, manifest);
    QFETCH(QString, downloads);
    qputenv(MakerSite::BASE_URL_VARIABLE, setting.toUtf8());
    QCOMPARE(MakerSite::manifestUrl().toString(), manifest);
    QCOMPARE(MakerSite::downloadsUrl().toString(), downloads);
}

void tst_MakerSite::unsetSettingLeavesThePlaceholder()
{
    qunsetenv(MakerSite::BASE_URL_VARIABLE);
    QCOMPARE(MakerSite::baseUrl(), QUrl("https://vorkast.invalid"));
    // The last host label is checked so the placeholder stays on the reserved invalid domain,
    // which never resolves.
    QCOMPARE(MakerSite::baseUrl().host().section('.', -1), QString("invalid"));
}

QTEST_GUILESS_MAIN(tst_MakerSite)
#include "tst_MakerSite.moc"
