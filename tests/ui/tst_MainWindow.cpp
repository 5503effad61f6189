#include "EffectsProfile.h"
#include "EffectsProfileDocument.h"
#include "LocalHttpServer.h"
#include "LoopbackUdpSender.h"
#include "MainWindow.h"
#include "MakerSite.h"
#include "SimulatedHid.h"
#include "StatusWidget.h"
#include "ThreeAxisEffectsWidget.h"

#include <QApplication>
#include <QLineEdit>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QUdpSocket>
#include <QtTest>
#include <memory>

namespace {

constexpr quint16 DCS_PORT = 29778;
constexpr uint16_t JOYSTICK = 0x58F9;
constexpr uint16_t RUDDER = 0x5968;

bool dcsPortIsFree()
{
    QUdpSocket probe;
    return probe.bind(QHostAddress::Any, DCS_PORT, QUdpSocket::DontShareAddress);
}

// A window as main builds it; its engine is freed as main frees it, also when a check fails.
struct WindowUnderTest
{
    std::unique_ptr<MainWindow> window = std::make_unique<MainWindow>();
    EngineParts engine = window->engineParts();

    ~WindowUnderTest() { close(); }
    void close()
    {
        window.reset();
        engine.release();
    }
    QString text(const char *lineEdit) const
    {
        return window->findChild<QLineEdit *>(lineEdit)->text();
    }
};

void writeProfile(const QString &fileName, int source, const QString &aircraft,
                  const QString &comment)
{
    EffectsProfile profile;
    profile.metadata.flightDataSource = source;
    profile.metadata.flightModule = aircraft;
    profile.metadata.comment = comment;
    QFile file(QDir("effect_profiles").filePath(fileName));
    QVERIFY(file.open(QIODevice::WriteOnly));
    QVERIFY(file.write(EffectsProfileDocument::write(profile)) > 0);
}

} // namespace

class tst_MainWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void windowCarriesTitleIconPanelsAndAsksForUpdates();
    void dcsDatagramsReachThePanelAndSelectTheProfile();
    void closingReleasesTheDevicesAndEndsTheHidLibrary();

private:
    QTemporaryDir folder;
    QString startFolder;
    LocalHttpServer site;
};

void tst_MainWindow::initTestCase()
{
    QVERIFY(folder.isValid());
    startFolder = QDir::currentPath();
    QVERIFY(QDir::setCurrent(folder.path()));
    QVERIFY(QDir().mkdir("effect_profiles"));
    writeProfile("DCS_A-10C.json", Telemetry::TELEMETRY_SOURCE_DCS, "A-10C", "other aircraft");
    writeProfile("DCS_F-16C_50.json", Telemetry::TELEMETRY_SOURCE_DCS, "F-16C_50", "viper");
    writeProfile("IL2 SHTURMOVIK_F-16C_50.json", Telemetry::TELEMETRY_SOURCE_IL2, "F-16C_50",
                 "other simulator");
    QVERIFY(QFile::copy(QFINDTESTDATA("../../packaging/vorkast_logo_icon_inverted.png"),
                        "vorkast_logo_icon_inverted.png"));

    site.setAnswer(LocalHttpServer::json(R"({"wayfarer": {"version": 240719}})"));
    QVERIFY(site.listen());
    qputenv(MakerSite::BASE_URL_VARIABLE,
            QByteArray("http://127.0.0.1:") + QByteArray::number(site.port()));
}

void tst_MainWindow::init()
{
    QTest::failOnWarning(QRegularExpression("No matching signal"));
    SimulatedHid::reset();
}

void tst_MainWindow::cleanupTestCase()
{
    QDir::setCurrent(startFolder);
}

void tst_MainWindow::windowCarriesTitleIconPanelsAndAsksForUpdates()
{
    const int requestsBefore = site.requests().size();
    WindowUnderTest built;
    MainWindow &window = *built.window;
    QCOMPARE(window.windowTitle(), QString("Vorkast Wayfarer (240719)"));
    QVERIFY2(!window.windowIcon().isNull(), "the icon in the working folder was not loaded");
    auto *tabs = window.findChild<QTabWidget *>("tabWidget");
    QCOMPARE(tabs->count(), 1);
    QCOMPARE(tabs->tabText(0), QString("Effects"));
    QVERIFY(window.findChild<ThreeAxisEffectsWidget *>("effect_settings_widget"));

    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto *status = window.findChild<StatusWidget *>("status_widget");
    QVERIFY2(status->mapTo(tabs->parentWidget(), QPoint()).x() >= tabs->geometry().right(),
             "the status panel is not right of the tabs");

    QTRY_COMPARE(site.requests().size(), requestsBefore + 1);
    QCOMPARE(site.requests().last().target, QByteArray("/assets/firmware/version.json"));
}

void tst_MainWindow::dcsDatagramsReachThePanelAndSelectTheProfile()
{
    if (!dcsPortIsFree())
        QSKIP("another program holds the DCS port 29778");
    SimulatedHid::plug(JOYSTICK);
    SimulatedHid::plug(RUDDER);
    SimulatedHid::setFirmwareVersion(RUDDER, 240800);
    WindowUnderTest built;
    built.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(built.window.get()));

    QTRY_COMPARE(built.text("joystick_state"), QString("Connected (Version 240719)"));
    QTRY_COMPARE(built.text("rudder_state"), QString("Connected (Version 240800)"));
    QCOMPARE(built.text("throttle_state"), QString("Not detected"));

    LoopbackUdpSender simulator;
    // name; airspeed; vertical speed; aoa; g; gear; airbrake; flaps; thrust; on ground
    const QByteArray datagram = "F-16C_50;432.5;-1.25;6.5;2.5;1;0;0.25;80;0";
    QVERIFY(QTest::qWaitFor([&] {
        simulator.send(DCS_PORT, datagram);
        QTest::qWait(20);
        return built.text("airspeed_field") == "432.5";
    }));
    QCOMPARE(built.text("telemetry_data_source"), QString("DCS"));
    QCOMPARE(built.text("flight_module"), QString("F-16C_50"));
    QCOMPARE(built.text("vertical_speed_field"), QString("-1.25"));
    QCOMPARE(built.text("g_force_field"), QString("2.5"));
    QCOMPARE(built.text("gear_field"), QString("100"));
    QCOMPARE(built.text("flaps_field"), QString("25"));

    auto *effects = built.window->findChild<ThreeAxisEffectsWidget *>("effect_settings_widget");
    QTRY_COMPARE(effects->profile().metadata.flightModule, QString("F-16C_50"));
    QCOMPARE(effects->profile().metadata.flightDataSource, int(Telemetry::TELEMETRY_SOURCE_DCS));
    QCOMPARE(effects->profile().metadata.comment, QString("viper"));
}

// As main runs it: the event loop ends when the window closes, the end of the engine's thread
// stops the motors and ends the HID library, and main then frees the engine and its thread.
void tst_MainWindow::closingReleasesTheDevicesAndEndsTheHidLibrary()
{
    const bool portWasFree = dcsPortIsFree();
    SimulatedHid::plug(JOYSTICK);
    WindowUnderTest built;
    MainWindow *window = built.window.get();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));

    bool connectedBeforeClose = false;
    QTimer closer;
    connect(&closer, &QTimer::timeout, window, [&] {
        connectedBeforeClose = built.text("joystick_state").startsWith("Connected");
        if (connectedBeforeClose)
            window->close();
    });
    closer.start(10);
    // If the joystick never shows up, the loop still ends.
    QTimer::singleShot(20000, window, &QWidget::close);
    QCOMPARE(QApplication::exec(), 0);
    closer.stop();
    QVERIFY(connectedBeforeClose);

    // The loop's end stopped the engine's thread, and with it the motors and the HID library.
    const auto report = SimulatedHid::lastWrite(JOYSTICK);
    QCOMPARE(report[0], uint8_t(0x02));
    QCOMPARE(report[1], uint8_t(0x20));
    for (size_t i = 2; i < report.size(); ++i)
        QVERIFY2(report[i] == 0, qPrintable(QString("byte %1 of the last report is not 0").arg(i)));
    QCOMPARE(SimulatedHid::openHandles(JOYSTICK), 0);
    QCOMPARE(SimulatedHid::initCount(), 1);
    QCOMPARE(SimulatedHid::exitCount(), 1);

    const int writes = SimulatedHid::writeCount(JOYSTICK);
    built.close();
    QCOMPARE(SimulatedHid::writeCount(JOYSTICK), writes);
    QCOMPARE(SimulatedHid::exitCount(), 1);
    QVERIFY(SimulatedHid::misuses().isEmpty());
    if (portWasFree)
        QVERIFY2(dcsPortIsFree(), "the telemetry thread outlived the engine");
}

QTEST_MAIN(tst_MainWindow)
#include "tst_MainWindow.moc"
