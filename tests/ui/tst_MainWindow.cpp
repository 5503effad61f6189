/*
 * Drives the real MainWindow end to end under Qt Test. Devices are simulated through SimulatedHid,
 * effect profiles and the icon go into a temporary working folder, the update check is pointed at
 * a local HTTP server, and DCS records are sent as semicolon datagrams on loopback UDP. Every
 * check goes through what the user or a device can see: widget text found by object name, or
 * reports decoded from what the simulated joystick was sent. initTestCase must run first because
 * it moves into the folder the window reads from, and init resets the simulated devices before
 * each test. The table test runs one Scenario function per row against a freshly built window.
 */
#include "ControlReportTypeDef.h"
#include "EffectsProfile.h"
#include "EffectsProfileDocument.h"
#include "FifoWitness.h"
#include "LocalHttpServer.h"
#include "LoopbackUdpSender.h"
#include "MainWindow.h"
#include "MakerSite.h"
#include "SimulatedHid.h"
#include "StatusWidget.h"
#include "ThreeAxisEffectsWidget.h"
#include "UdpPorts.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QUdpSocket>
#include <QtTest>
#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>

namespace {

// The UDP port the window listens on for DCS records. Tests that send records skip when another
// program holds it.
constexpr quint16 DCS_PORT = 29778;
// These are the product IDs under which SimulatedHid plugs, unplugs and logs the writes of each of
// the three devices.
constexpr uint16_t JOYSTICK = 0x58F9;
constexpr uint16_t RUDDER = 0x5968;
constexpr uint16_t THROTTLE = 0x55F1;
// The only profile whose source (DCS) and aircraft (F-16C_50) both match what dcsRecord reports.
// The profile combo lists it by this file name under Qt::UserRole + 1.
const QString FLOWN_PROFILE = "DCS_F-16C_50.json";
// Copied into the working folder in initTestCase. iconIsReadOnlyFromAPlainFile puts other kinds of
// entry under the same name.
const QString ICON_FILE = "vorkast_logo_icon_inverted.png";

bool dcsPortIsFree()
{
    QUdpSocket probe;
    // DontShareAddress makes the bind fail while any other socket holds the port. The probe closes
    // when it goes out of scope, so the port is free again afterwards.
    return probe.bind(QHostAddress::Any, DCS_PORT, QUdpSocket::DontShareAddress);
}

// A window as main builds it; its engine is freed as main frees it, also when a check fails.
struct WindowUnderTest
{
    // Built when the struct is built, so each test gets a fresh window, and engineParts is read
    // from it right after.
    std::unique_ptr<MainWindow> window = std::make_unique<MainWindow>();
    EngineParts engine = window->engineParts();

    // Runs when a failed QVERIFY returns early from a test, so the engine is still freed in main's
    // order.
    ~WindowUnderTest() { close(); }
    void close()
    {
        // The window goes first and the engine parts after it, the order main uses.
        window.reset();
        engine.release();
    }
    QString text(const char *lineEdit) const
    {
        // Reads a line edit by object name. The checks compare its text against exact strings such
        // as "432.5".
        return window->findChild<QLineEdit *>(lineEdit)->text();
    }
    template <typename Widget> Widget *find(const char *name) const
    {
        auto *widget = window->findChild<Widget *>(name);
        // qFatal ends the whole run instead of failing one check, so callers use the pointer
        // without testing it.
        if (!widget)
            qFatal("the window has no %s", name);
        return widget;
    }
    // QAbstractButton::click emits the same signals a user press does and toggles a checkable
    // button, which is why clicking twice turns a toggle off and on again.
    void click(const char *button) const { find<QAbstractButton>(button)->click(); }
    // setValue emits valueChanged only when the value differs from the current one, as a user drag
    // would.
    void moveSlider(const char *slider, int value) const { find<QSlider>(slider)->setValue(value); }
    // As the user picks an entry from the open list.
    void pickProfile(const QString &fileName) const
    {
        auto *profiles = find<QComboBox>("profile_combo");
        // Matches the file name each entry stores under Qt::UserRole + 1, not the text that is
        // shown.
        const int row = profiles->findData(fileName, Qt::UserRole + 1);
        // QVERIFY2 returns only from this helper. The scenario goes on, and its failure is caught
        // by currentTestFailed in eachConnectionShowsItsEffect.
        QVERIFY2(row >= 0, qPrintable(fileName + " is not listed"));
        profiles->setCurrentIndex(row);
        // setCurrentIndex does not emit activated, which Qt sends only for a user's choice, so it
        // is emitted by hand for the window to react as it would to a pick.
        emit profiles->activated(row);
    }
};

// Sends one DCS record every 20 ms to the simulator's port, as the simulator does while flying.
class DcsSimulator
{
public:
    DcsSimulator()
    {
        timer.setInterval(20);
        // The timer is the context object, so the connection ends with the timer and send is never
        // called after DcsSimulator is gone.
        QObject::connect(&timer, &QTimer::timeout, &timer, [this] { send(); });
    }
    // The first call sends at once and starts the 20 ms cadence. Later calls only replace the
    // record, which the next tick sends.
    void fly(const QByteArray &datagram)
    {
        record = datagram;
        if (!timer.isActive()) {
            send();
            timer.start();
        }
    }
    // Silences the simulator so the window's detection can time out.
    void stop() { timer.stop(); }

private:
    void send() { sender.send(DCS_PORT, record); }

    LoopbackUdpSender sender;
    QTimer timer;
    QByteArray record;
};

// name; airspeed; vertical speed; aoa; g; gear; airbrake; flaps; thrust; on ground
QByteArray dcsRecord(float g)
{
    // For example, dcsRecord(3) puts "3" in the g field, and the window then shows "3".
    // dcsRecord(2.5f) puts "2.5" there.
    return "F-16C_50;432.5;-1.25;6.5;" + QByteArray::number(g) + ";1;0;0.25;80;0";
}

// DirectX strengths on the joystick's two axes, the elevator pulled down by g, and a long landing
// jolt on the ailerons.
EffectsSettings flownEffects()
{
    EffectsSettings effects;
    DirectXSettings &ailerons = effects.axis(0).directX;
    // Aileron strengths are 50 % of the totals below. flownDirectX expects spring 80 × 50 / 100 /
    // 100 = 0.4 and periodic 40 × 50 / 100 / 100 = 0.2 on axis 0.
    ailerons.active = true;
    ailerons.totalEffectStrength = 50;
    ailerons.trimmer = 50;
    ailerons.force = 80;
    ailerons.periodic = 40;
    DirectXSettings &elevator = effects.axis(1).directX;
    elevator.active = true;
    elevator.totalEffectStrength = 100;
    // The chained assignment sets trimmer, force and periodic all to 100, which gives 1 on axis 1
    // in flownDirectX.
    elevator.trimmer = elevator.force = elevator.periodic = 100;
    // With elevator weight on, the elevator force follows g. In the scenarios, positive g (3, or
    // the slider at 2) gives a negative force and −2 gives a positive one.
    effects.axis(1).elevatorWeight.active = true;
    effects.axis(1).elevatorWeight.totalEffectStrength = 50;
    LandingJoltSettings &jolt = effects.axis(0).landingJolt;
    // Starts from the values reset() gives, then turns the jolt on at full strength with
    // effectTime 5000.
    jolt.reset();
    jolt.active = true;
    jolt.totalEffectStrength = 100;
    jolt.effectTime = 5000;
    return effects;
}

DirectXOverrideTypeDef flownDirectX()
{
    DirectXOverrideTypeDef expected;
    // Each pair is {axis 0, axis 1}: the ailerons' values first, the elevator's full strengths
    // second.
    expected.trimmer_strength = {0.5f, 1};
    expected.spring_strength = {80.0f * 50 / 100 / 100, 1};
    expected.periodic_strength = {40.0f * 50 / 100 / 100, 1};
    return expected;
}

ControlReportTypeDef decodeReport(const QByteArray &bytes)
{
    // Adapts a logged QByteArray to decode's pointer-and-length form.
    return ControlReportTypeDef::decode(reinterpret_cast<const uint8_t *>(bytes.constData()),
                                        size_t(bytes.size()));
}

// The DirectX strengths the joystick got last; none before the first settings change.
std::optional<DirectXOverrideTypeDef> joystickDirectX()
{
    const auto written = SimulatedHid::writesTo(JOYSTICK);
    // Walks from newest to oldest, so the first DirectX override met is the latest. Direct-control
    // reports in between are skipped.
    for (auto report = written.crbegin(); report != written.crend(); ++report) {
        const ControlReportTypeDef decoded = decodeReport(report->bytes);
        if (decoded.command == CONTROL_DIRECTX_OVERRIDE)
            return decoded.directXOverridePayload();
    }
    // Also the result when the joystick has not been written to at all.
    return std::nullopt;
}

bool joystickGotFlownDirectX()
{
    // Comparing an optional with a value is false for nullopt, so this waits for the first
    // override as well as for the right values.
    return joystickDirectX() == flownDirectX();
}

// The force on the joystick's elevator axis in the newest report; NaN until there is one.
float elevatorForce()
{
    // Only the newest report counts. If it is a DirectX override, the result is NaN.
    const auto bytes = SimulatedHid::lastWrite(JOYSTICK);
    const ControlReportTypeDef report = ControlReportTypeDef::decode(bytes.data(), bytes.size());
    if (report.command != CONTROL_DIRECT_CONTROL)
        return std::nanf("");
    return report.directControlPayload().axis_force[1];
}

bool joystickShook()
{
    const auto written = SimulatedHid::writesTo(JOYSTICK);
    // Scans every report logged since the last clearLogs, so a single vibrating report anywhere is
    // enough.
    return std::any_of(written.cbegin(), written.cend(), [](const SimulatedHidReport &report) {
        const ControlReportTypeDef decoded = decodeReport(report.bytes);
        return decoded.command == CONTROL_DIRECT_CONTROL &&
               decoded.directControlPayload().vibration[0] != 0;
    });
}

// What one connection of the window does, fired and checked as the user or the device sees it.
using Scenario = void (*)(const WindowUnderTest &window, DcsSimulator &dcs);

// For checks that wait for UDP records to arrive and be processed. It is longer than the default 5
// s that QTRY uses.
constexpr int SIMULATOR_TIMEOUT_MS = 10000;

// The override first drives the force positive with −2 g. After it is turned off, the simulator's
// 3 g must flip the force negative, which proves the simulator drives the device again.
void overrideOffGivesTheSimulatorTheDeviceBack(const WindowUnderTest &window, DcsSimulator &dcs)
{
    window.pickProfile(FLOWN_PROFILE);
    QTRY_VERIFY(joystickGotFlownDirectX());
    window.click("telemetry_override");
    window.moveSlider("g_force_slider", -2);
    QTRY_VERIFY(elevatorForce() > 0);
    window.click("telemetry_override");
    dcs.fly(dcsRecord(3));
    // Records repeat every 20 ms, so this passes once one of them has reached the device.
    QTRY_VERIFY_WITH_TIMEOUT(elevatorForce() < 0, SIMULATOR_TIMEOUT_MS);
    QTRY_COMPARE(window.text("g_force_field"), QString("3"));
}

// The reverse order: the simulator drives first, then the override's −2 g must win even though 3 g
// records keep arriving every 20 ms.
void overrideOnTakesTheDeviceFromTheSimulator(const WindowUnderTest &window, DcsSimulator &dcs)
{
    window.pickProfile(FLOWN_PROFILE);
    QTRY_VERIFY(joystickGotFlownDirectX());
    dcs.fly(dcsRecord(3));
    QTRY_VERIFY_WITH_TIMEOUT(elevatorForce() < 0, SIMULATOR_TIMEOUT_MS);
    window.click("telemetry_override");
    window.moveSlider("g_force_slider", -2);
    QTRY_VERIFY(elevatorForce() > 0);
}

// Needs no simulator; its row is marked as not flying.
void overrideSliderMovesTheDevice(const WindowUnderTest &window, DcsSimulator &)
{
    window.pickProfile(FLOWN_PROFILE);
    QTRY_VERIFY(joystickGotFlownDirectX());
    window.click("telemetry_override");
    window.moveSlider("g_force_slider", 2);
    QTRY_VERIFY(elevatorForce() < 0);
    window.moveSlider("g_force_slider", -2);
    QTRY_VERIFY(elevatorForce() > 0);
}

void groundButtonShakesTheDevice(const WindowUnderTest &window, DcsSimulator &)
{
    window.pickProfile(FLOWN_PROFILE);
    QTRY_VERIFY(joystickGotFlownDirectX());
    window.click("telemetry_override");
    // Airspeed and a sinking vertical speed are set while overriding, before the ground state
    // changes.
    window.moveSlider("airspeed_slider", 250);
    window.moveSlider("vertical_speed_slider", -3);
    // Clears earlier reports so that only reports after the click count for joystickShook.
    SimulatedHid::clearLogs();
    window.click("on_ground_state_button");
    // Compared without waiting: the field must change as part of the click itself.
    QCOMPARE(window.text("on_ground_state_field"), QString("YES"));
    QTRY_VERIFY(joystickShook());
}

void activationBackOnLoadsTheReportedAircraft(const WindowUnderTest &window, DcsSimulator &dcs)
{
    // The first click turns automatic profile activation off and the second turns it back on.
    window.click("profile_activation");
    window.click("profile_activation");
    dcs.fly(dcsRecord(1));
    QTRY_COMPARE_WITH_TIMEOUT(window.text("flight_module_input"), QString("F-16C_50"),
                              SIMULATOR_TIMEOUT_MS);
    // The combo follows the loaded profile, showing the same file a user pick would select.
    QCOMPARE(window.find<QComboBox>("profile_combo")->currentData(Qt::UserRole + 1).toString(),
             FLOWN_PROFILE);
}

void activationOffLoadsNothing(const WindowUnderTest &window, DcsSimulator &dcs)
{
    // One click leaves activation off for the rest of the test.
    window.click("profile_activation");
    dcs.fly(dcsRecord(1));
    // Records are shown after the report of their aircraft has reached the profile editor.
    QTRY_COMPARE_WITH_TIMEOUT(window.text("airspeed_field"), QString("432.5"),
                              SIMULATOR_TIMEOUT_MS);
    QCOMPARE(window.text("flight_module"), QString("F-16C_50"));
    // The aircraft is detected but nothing is loaded: the input stays empty, no combo row is
    // chosen, and no DirectX strengths were sent.
    QCOMPARE(window.text("flight_module_input"), QString());
    QCOMPARE(window.find<QComboBox>("profile_combo")->currentIndex(), -1);
    QVERIFY(!joystickDirectX());
}

void pickedProfileReachesTheDevice(const WindowUnderTest &window, DcsSimulator &)
{
    // After init's reset and plugDevices, no DirectX override has been sent before the pick.
    QVERIFY(!joystickDirectX());
    window.pickProfile(FLOWN_PROFILE);
    QTRY_VERIFY(joystickGotFlownDirectX());
}

void removedEffectLeavesTheDevice(const WindowUnderTest &window, DcsSimulator &)
{
    window.pickProfile(FLOWN_PROFILE);
    QTRY_VERIFY(joystickGotFlownDirectX());
    auto *ailerons = window.find<QWidget>("ailerons_effects_widget");
    // Only the aileron widget's DirectX is disabled, so axis 0 drops to zero while axis 1 keeps
    // its full strengths.
    ailerons->findChild<QPushButton *>("direct_x_disable_button")->click();
    DirectXOverrideTypeDef expected = flownDirectX();
    // Index 0 of each pair is axis 0, the ailerons.
    expected.trimmer_strength[0] = expected.spring_strength[0] = expected.periodic_strength[0] = 0;
    QTRY_VERIFY(joystickDirectX() == expected);
}

void simulatorRecordIsShown(const WindowUnderTest &window, DcsSimulator &dcs)
{
    dcs.fly(dcsRecord(2.5f));
    QTRY_COMPARE_WITH_TIMEOUT(window.text("airspeed_field"), QString("432.5"),
                              SIMULATOR_TIMEOUT_MS);
    QCOMPARE(window.text("vertical_speed_field"), QString("-1.25"));
    // The record's gear value 1 is shown as "100" and its flaps value 0.25 as "25", which looks
    // like fractions shown as percentages.
    QCOMPARE(window.text("g_force_field"), QString("2.5"));
    QCOMPARE(window.text("gear_field"), QString("100"));
    QCOMPARE(window.text("flaps_field"), QString("25"));
}

void detectedSimulatorAndAircraftAreNamed(const WindowUnderTest &window, DcsSimulator &dcs)
{
    dcs.fly(dcsRecord(1));
    QTRY_COMPARE_WITH_TIMEOUT(window.text("telemetry_data_source"), QString("DCS"),
                              SIMULATOR_TIMEOUT_MS);
    QCOMPARE(window.text("flight_module"), QString("F-16C_50"));
}

void silentSimulatorIsNotDetected(const WindowUnderTest &window, DcsSimulator &dcs)
{
    dcs.fly(dcsRecord(1));
    QTRY_COMPARE_WITH_TIMEOUT(window.text("flight_module"), QString("F-16C_50"),
                              SIMULATOR_TIMEOUT_MS);
    // Without new records, the window must time out and reset both the source and the aircraft
    // fields.
    dcs.stop();
    QTRY_COMPARE_WITH_TIMEOUT(window.text("telemetry_data_source"), QString("Not detected"),
                              SIMULATOR_TIMEOUT_MS);
    QCOMPARE(window.text("flight_module"), QString("Not detected"));
}

void reportedAircraftLoadsItsProfile(const WindowUnderTest &window, DcsSimulator &dcs)
{
    dcs.fly(dcsRecord(1));
    QTRY_COMPARE_WITH_TIMEOUT(window.text("flight_module_input"), QString("F-16C_50"),
                              SIMULATOR_TIMEOUT_MS);
    // "viper" is the comment written into FLOWN_PROFILE, so the loaded profile is that one and not
    // another F-16C_50 profile.
    QCOMPARE(window.text("profile_comment_input"), QString("viper"));
    QTRY_VERIFY(joystickGotFlownDirectX());
}

void deviceIsShownConnected(const WindowUnderTest &window, const char *state, const QString &shown)
{
    // Waits because the connected state appears only after the window's engine has found the
    // device.
    QTRY_COMPARE(window.text(state), shown);
}

void unpluggedDeviceIsNotDetected(const WindowUnderTest &window, uint16_t productId,
                                  const char *state)
{
    // Waits for the connected state first, so the check below sees a change and not the state
    // before detection.
    QTRY_VERIFY(window.text(state).startsWith("Connected"));
    SimulatedHid::unplug(productId);
    QTRY_COMPARE(window.text(state), QString("Not detected"));
}

void controlPositionsAreShown(const WindowUnderTest &window, DcsSimulator &)
{
    // Shown values are position minus offset from plugDevices. Roll 0.25 − 0.0625 = 0.1875 and yaw
    // 0.5 − 0.125 = 0.375. Pitch −0.5 and throttle 0.75 have no offset.
    QTRY_COMPARE(window.text("roll_input"), QString("0.1875"));
    QCOMPARE(window.text("pitch_input"), QString("-0.5"));
    QCOMPARE(window.text("yaw_input"), QString("0.375"));
    QCOMPARE(window.text("throttle_input"), QString("0.75"));
    // A position set after the window is running must also reach the pitch field.
    SimulatedHid::setPosition(JOYSTICK, 1, 0.25f);
    QTRY_COMPARE(window.text("pitch_input"), QString("0.25"));
}

void plugDevices()
{
    SimulatedHid::plug(JOYSTICK);
    SimulatedHid::plug(RUDDER);
    SimulatedHid::plug(THROTTLE);
    // These versions are the ones that rows 13, 15 and 17 expect to see shown.
    SimulatedHid::setFirmwareVersion(JOYSTICK, 240801);
    SimulatedHid::setFirmwareVersion(RUDDER, 240802);
    SimulatedHid::setFirmwareVersion(THROTTLE, 240803);
    SimulatedHid::setPosition(JOYSTICK, 0, 0.25f);
    SimulatedHid::setOffset(JOYSTICK, 0, 0.0625f);
    SimulatedHid::setPosition(JOYSTICK, 1, -0.5f);
    SimulatedHid::setPosition(RUDDER, 0, 0.5f);
    SimulatedHid::setOffset(RUDDER, 0, 0.125f);
    SimulatedHid::setPosition(THROTTLE, 0, 0.75f);
}

// Writes into effect_profiles under the current folder, so it only works after initTestCase has
// moved into the temporary folder.
void writeProfile(const QString &fileName, int source, const QString &aircraft,
                  const QString &comment, const EffectsSettings &effects = EffectsSettings())
{
    EffectsProfile profile;
    profile.metadata.flightDataSource = source;
    profile.metadata.flightModule = aircraft;
    profile.metadata.comment = comment;
    profile.effects = effects;
    QFile file(QDir("effect_profiles").filePath(fileName));
    QVERIFY(file.open(QIODevice::WriteOnly));
    QVERIFY(file.write(EffectsProfileDocument::write(profile)) > 0);
}

} // namespace

// Lets a Scenario function pointer be a QTest column and be read back with QFETCH.
Q_DECLARE_METATYPE(Scenario)

class tst_MainWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void windowCarriesTitleIconPanelsAndAsksForUpdates();
    void iconIsReadOnlyFromAPlainFile_data();
    void iconIsReadOnlyFromAPlainFile();
    void dcsDatagramsReachThePanelAndSelectTheProfile();
    void eachConnectionShowsItsEffect_data();
    void eachConnectionShowsItsEffect();
    void closingReleasesTheDevicesAndEndsTheHidLibrary();

private:
    // The working folder for the whole run, holding the profiles and the icon. It is removed when
    // the test object is destroyed.
    QTemporaryDir folder;
    // Restored in cleanupTestCase so the run ends in the folder it started in.
    QString startFolder;
    // Answers the window's update check. Its request log is shared by all tests.
    LocalHttpServer site;
};

void tst_MainWindow::initTestCase()
{
    QVERIFY(folder.isValid());
    startFolder = QDir::currentPath();
    // The window reads effect_profiles and its icon relative to the current folder.
    QVERIFY(QDir::setCurrent(folder.path()));
    QVERIFY(QDir().mkdir("effect_profiles"));
    // Next to FLOWN_PROFILE there is one profile that matches only the source and one that matches
    // only the aircraft, so a selection must match both.
    writeProfile("DCS_A-10C.json", Telemetry::TELEMETRY_SOURCE_DCS, "A-10C", "other aircraft");
    writeProfile(FLOWN_PROFILE, Telemetry::TELEMETRY_SOURCE_DCS, "F-16C_50", "viper",
                 flownEffects());
    writeProfile("IL2 SHTURMOVIK_F-16C_50.json", Telemetry::TELEMETRY_SOURCE_IL2, "F-16C_50",
                 "other simulator");
    QVERIFY(
        QFile::copy(QFINDTESTDATA("../../packaging/vorkast_logo_icon_inverted.png"), ICON_FILE));

    // Every request to this server gets the same JSON answer.
    site.setAnswer(LocalHttpServer::json(R"({"wayfarer": {"version": 240719}})"));
    QVERIFY(site.listen());
    // Set before any window is built, so every window's update check goes to the local server.
    qputenv(MakerSite::BASE_URL_VARIABLE,
            QByteArray("http://127.0.0.1:") + QByteArray::number(site.port()));
}

void tst_MainWindow::init()
{
    // Qt warns "No matching signal" when connecting slots by name finds a slot whose signal does
    // not exist. This turns any such warning into a failure.
    QTest::failOnWarning(QRegularExpression("No matching signal"));
    // Unplugs every device and clears the logs and counters, so nothing carries over from the
    // previous test.
    SimulatedHid::reset();
}

void tst_MainWindow::cleanupTestCase()
{
    QDir::setCurrent(startFolder);
}

void tst_MainWindow::windowCarriesTitleIconPanelsAndAsksForUpdates()
{
    // Counted before the window is built because the site's log keeps requests from earlier tests.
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
    // The status panel's left edge is mapped into the tabs' parent and must lie at or beyond the
    // tabs' right edge.
    QVERIFY2(status->mapTo(tabs->parentWidget(), QPoint()).x() >= tabs->geometry().right(),
             "the status panel is not right of the tabs");

    // Exactly one new request must come from this window.
    QTRY_COMPARE(site.requests().size(), requestsBefore + 1);
    QCOMPARE(site.requests().last().target, QByteArray("/assets/firmware/version.json"));
}

void tst_MainWindow::iconIsReadOnlyFromAPlainFile_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<bool>("hasIcon");

    QTest::newRow("plain file: the window has the icon") << "file" << true;
    QTest::newRow("FIFO: never opened, no icon") << "fifo" << false;
    QTest::newRow("link to the icon: not followed, no icon") << "link" << false;
    QTest::newRow("folder: no icon") << "folder" << false;
}

// The window starts in a folder whose icon entry is of the given kind.
void tst_MainWindow::iconIsReadOnlyFromAPlainFile()
{
    QFETCH(QString, entry);
    QFETCH(bool, hasIcon);

    // A fresh start folder for each row, holding only the icon entry of this row's kind.
    QTemporaryDir start;
    QVERIFY(start.isValid());
    const QString icon = start.filePath(ICON_FILE);
    const QString picture = folder.filePath(ICON_FILE);
    std::unique_ptr<FifoWitness> fifo;
    if (entry == "file")
        QVERIFY(QFile::copy(picture, icon));
    else if (entry == "link")
        QVERIFY(QFile::link(picture, icon));
    else if (entry == "folder")
        QVERIFY(QDir().mkdir(icon));
    else
        QVERIFY((fifo = std::make_unique<FifoWitness>(icon))->created());
    QVERIFY(QDir::setCurrent(start.path()));
    // Restores the shared folder even when a check below returns early.
    const auto backToFolder = qScopeGuard([this] { QDir::setCurrent(folder.path()); });

    WindowUnderTest built;
    built.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(built.window.get()));
    // As a window system asks for the picture.
    const QPixmap shown = built.window->windowIcon().pixmap(QSize(32, 32));
    if (fifo)
        QVERIFY2(!fifo->openedForReading(), "the window opened the FIFO");
    // The icon itself and a rendered pixmap must both match the row's expectation.
    QCOMPARE(!built.window->windowIcon().isNull(), hasIcon);
    QCOMPARE(!shown.isNull(), hasIcon);
}

void tst_MainWindow::dcsDatagramsReachThePanelAndSelectTheProfile()
{
    if (!dcsPortIsFree())
        QSKIP("another program holds the DCS port 29778");
    SimulatedHid::plug(JOYSTICK);
    SimulatedHid::plug(RUDDER);
    // Only the rudder is given a firmware version, and the throttle is never plugged.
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
    // Sends again every 20 ms until the field shows the record, because a datagram sent before the
    // window has bound the port is lost.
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
    // Waits again: the profile reaches the effects widget after the record is shown.
    QTRY_COMPARE(effects->profile().metadata.flightModule, QString("F-16C_50"));
    QCOMPARE(effects->profile().metadata.flightDataSource, int(Telemetry::TELEMETRY_SOURCE_DCS));
    QCOMPARE(effects->profile().metadata.comment, QString("viper"));
}

// One row per connection the window makes, in the order it makes them.
void tst_MainWindow::eachConnectionShowsItsEffect_data()
{
    QTest::addColumn<Scenario>("scenario");
    // Marks rows that send DCS records and therefore need the DCS port free.
    QTest::addColumn<bool>("flies");

    QTest::newRow("1 override off: the simulator drives the device again")
        << Scenario(overrideOffGivesTheSimulatorTheDeviceBack) << true;
    QTest::newRow("2 override on: a slider drives the device, the simulator no longer")
        << Scenario(overrideOnTakesTheDeviceFromTheSimulator) << true;
    QTest::newRow("3 override on: each slider movement changes the force")
        << Scenario(overrideSliderMovesTheDevice) << false;
    QTest::newRow("4 Change state with a landing jolt: the device shakes")
        << Scenario(groundButtonShakesTheDevice) << false;
    QTest::newRow("5 activation back on: the reported aircraft's profile loads")
        << Scenario(activationBackOnLoadsTheReportedAircraft) << true;
    QTest::newRow("6 activation off: the reported aircraft's profile stays unloaded")
        << Scenario(activationOffLoadsNothing) << true;
    QTest::newRow("7 profile picked: the device gets its DirectX strengths")
        << Scenario(pickedProfileReachesTheDevice) << false;
    QTest::newRow("8 effect removed: the device's DirectX strengths follow")
        << Scenario(removedEffectLeavesTheDevice) << false;
    QTest::newRow("9 simulator record: its values are shown")
        << Scenario(simulatorRecordIsShown) << true;
    QTest::newRow("10 simulator found: it and the aircraft are named")
        << Scenario(detectedSimulatorAndAircraftAreNamed) << true;
    QTest::newRow("11 simulator stops: Not detected")
        << Scenario(silentSimulatorIsNotDetected) << true;
    QTest::newRow("12 aircraft reported: its profile loads and reaches the device")
        << Scenario(reportedAircraftLoadsItsProfile) << true;
    QTest::newRow("13 joystick found: connected with its version")
        << Scenario([](const WindowUnderTest &window, DcsSimulator &) {
               deviceIsShownConnected(window, "joystick_state", "Connected (Version 240801)");
           })
        << false;
    QTest::newRow("14 joystick unplugged: Not detected")
        << Scenario([](const WindowUnderTest &window, DcsSimulator &) {
               unpluggedDeviceIsNotDetected(window, JOYSTICK, "joystick_state");
           })
        << false;
    QTest::newRow("15 rudder found: connected with its version")
        << Scenario([](const WindowUnderTest &window, DcsSimulator &) {
               deviceIsShownConnected(window, "rudder_state", "Connected (Version 240802)");
           })
        << false;
    QTest::newRow("16 rudder unplugged: Not detected")
        << Scenario([](const WindowUnderTest &window, DcsSimulator &) {
               unpluggedDeviceIsNotDetected(window, RUDDER, "rudder_state");
           })
        << false;
    QTest::newRow("17 throttle found: connected with its version")
        << Scenario([](const WindowUnderTest &window, DcsSimulator &) {
               deviceIsShownConnected(window, "throttle_state", "Connected (Version 240803)");
           })
        << false;
    QTest::newRow("18 throttle unplugged: Not detected")
        << Scenario([](const WindowUnderTest &window, DcsSimulator &) {
               unpluggedDeviceIsNotDetected(window, THROTTLE, "throttle_state");
           })
        << false;
    QTest::newRow("19 controls moved: their positions are shown")
        << Scenario(controlPositionsAreShown) << false;
}

// The real window with its engine in its thread, the three devices plugged in; the rows that fly
// send DCS records on loopback.
void tst_MainWindow::eachConnectionShowsItsEffect()
{
    QFETCH(Scenario, scenario);
    QFETCH(bool, flies);
    // Only flying rows depend on the port, so only they are skipped when it is taken.
    if (flies)
        SKIP_IF_UDP_PORTS_TAKEN(DCS_PORT);
    plugDevices();
    WindowUnderTest built;
    built.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(built.window.get()));
    // The engine runs and every device is open.
    for (uint16_t device : {JOYSTICK, RUDDER, THROTTLE})
        QTRY_VERIFY(SimulatedHid::writeCount(device) > 0);

    DcsSimulator dcs;
    // A failed check inside the scenario only returns from the scenario, so the failure is tested
    // right after.
    scenario(built, dcs);
    if (QTest::currentTestFailed())
        return;
    // Any misuse SimulatedHid noticed fails the row, with each one on its own line in the message.
    QVERIFY2(SimulatedHid::misuses().isEmpty(), qPrintable(SimulatedHid::misuses().join('\n')));
}

// As main runs it: the event loop ends when the window closes, the end of the engine's thread
// stops the motors and ends the HID library, and main then frees the engine and its thread.
void tst_MainWindow::closingReleasesTheDevicesAndEndsTheHidLibrary()
{
    // Recorded first so the last check runs only when no other program was holding the port.
    const bool portWasFree = dcsPortIsFree();
    SimulatedHid::plug(JOYSTICK);
    WindowUnderTest built;
    MainWindow *window = built.window.get();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));

    bool connectedBeforeClose = false;
    QTimer closer;
    // Polls every 10 ms in the window's context and closes the window only once the joystick shows
    // as connected.
    connect(&closer, &QTimer::timeout, window, [&] {
        connectedBeforeClose = built.text("joystick_state").startsWith("Connected");
        if (connectedBeforeClose)
            window->close();
    });
    closer.start(10);
    // If the joystick never shows up, the loop still ends.
    QTimer::singleShot(20000, window, &QWidget::close);
    // exec returns 0 when closing the last window quits the loop.
    QCOMPARE(QApplication::exec(), 0);
    closer.stop();
    QVERIFY(connectedBeforeClose);

    // The loop's end stopped the engine's thread, and with it the motors and the HID library.
    const auto report = SimulatedHid::lastWrite(JOYSTICK);
    // The last write must start with these two bytes and have zeros in every byte after them.
    QCOMPARE(report[0], uint8_t(0x02));
    QCOMPARE(report[1], uint8_t(0x20));
    for (size_t i = 2; i < report.size(); ++i)
        QVERIFY2(report[i] == 0, qPrintable(QString("byte %1 of the last report is not 0").arg(i)));
    // The device was closed and the HID library was set up and ended exactly once each.
    QCOMPARE(SimulatedHid::openHandles(JOYSTICK), 0);
    QCOMPARE(SimulatedHid::initCount(), 1);
    QCOMPARE(SimulatedHid::exitCount(), 1);

    // Freeing the engine after the loop has ended must not write to the device again or end the
    // library a second time.
    const int writes = SimulatedHid::writeCount(JOYSTICK);
    built.close();
    QCOMPARE(SimulatedHid::writeCount(JOYSTICK), writes);
    QCOMPARE(SimulatedHid::exitCount(), 1);
    QVERIFY(SimulatedHid::misuses().isEmpty());
    if (portWasFree)
        QVERIFY2(dcsPortIsFree(), "the telemetry thread outlived the engine");
}

// Creates the QApplication that the widgets and QApplication::exec need, then runs every slot in
// order.
QTEST_MAIN(tst_MainWindow)
#include "tst_MainWindow.moc"
