/*
 * Tests the two functions that choose the interface language. translationFileForLanguage turns a
 * language code into a relative translation file path. configuredLanguageCode reads UI/lang from
 * config.ini in a given folder. An empty result means English or no usable setting. The config
 * test places a regular file, a symbolic link, a folder, a FIFO or nothing at the config.ini path,
 * and only the regular file may yield a code.
 */
#include "InterfaceLanguage.h"

#include "FifoWitness.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

class tst_InterfaceLanguage : public QObject
{
    Q_OBJECT

private slots:
    void translationFileOnlyForAWholeCode_data();
    void translationFileOnlyForAWholeCode();
    void languageReadOnlyFromARegularFile_data();
    void languageReadOnlyFromARegularFile();
};

void tst_InterfaceLanguage::translationFileOnlyForAWholeCode_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("file");

    const QString german = QStringLiteral("i18n/hardware_settings_ui_de");
    QTest::newRow("German") << "de" << german;
    QTest::newRow("with region") << "de_AT" << german + "_AT";
    // Only lower-case "en" is built in, so "EN" maps to a file like any other code.
    QTest::newRow("upper case English is a code") << "EN"
                                                  << "i18n/hardware_settings_ui_EN";
    QTest::newRow("English is built in") << "en" << QString();
    QTest::newRow("empty") << "" << QString();
    // The code must be the whole string. A newline before or after it, a path part or a space
    // gives no file.
    QTest::newRow("followed by a newline") << "de\n" << QString();
    QTest::newRow("after a newline") << "\nde" << QString();
    QTest::newRow("parent folder") << "../de" << QString();
    QTest::newRow("with a space") << "d e" << QString();
}

void tst_InterfaceLanguage::translationFileOnlyForAWholeCode()
{
    QFETCH(QString, code);
    QFETCH(QString, file);

    QCOMPARE(translationFileForLanguage(code), file);
}

void tst_InterfaceLanguage::languageReadOnlyFromARegularFile_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("code");

    QTest::newRow("regular file") << "file"
                                  << "de";
    QTest::newRow("missing") << "missing" << QString();
    QTest::newRow("FIFO") << "fifo" << QString();
    QTest::newRow("link to a file") << "link" << QString();
    QTest::newRow("folder") << "folder" << QString();
}

// config.ini is read only when it is a regular file; nothing else is opened, so a FIFO cannot
// keep the window from appearing.
void tst_InterfaceLanguage::languageReadOnlyFromARegularFile()
{
    QFETCH(QString, entry);
    QFETCH(QString, code);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString config = folder.filePath("config.ini");
    const QString elsewhere = folder.filePath("elsewhere.ini");
    // The temporary QSettings writes its value when it is destroyed at the end of this statement,
    // so elsewhere.ini is on disk before it is copied or linked.
    QSettings(elsewhere, QSettings::IniFormat).setValue("UI/lang", "de");
    std::unique_ptr<FifoWitness> fifo;

    // "missing" matches no branch, so config.ini is left absent.
    if (entry == "file")
        QVERIFY(QFile::copy(elsewhere, config));
    else if (entry == "fifo")
        fifo = std::make_unique<FifoWitness>(config);
    else if (entry == "link")
        QVERIFY(QFile::link(elsewhere, config));
    else if (entry == "folder")
        QVERIFY(QDir().mkdir(config));
    // The FIFO's creation is checked first, so the test fails instead of passing if no FIFO was
    // made.
    if (fifo)
        QVERIFY(fifo->created());

    QCOMPARE(configuredLanguageCode(folder.path()), code);
    if (fifo)
        QVERIFY2(!fifo->openedForReading(), "config.ini was opened although it is a FIFO");
}

QTEST_GUILESS_MAIN(tst_InterfaceLanguage)
#include "tst_InterfaceLanguage.moc"
