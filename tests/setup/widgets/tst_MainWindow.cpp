/*
 * Tests of the settings window against a simulated USB bus. Each test plugs simulated devices into
 * the bus and builds the window with device polling stopped. It then runs polls itself, picks rows
 * of the device chooser and clicks buttons. Afterwards it checks the widgets, the log of bus
 * transfers and the records stored in each device. ModalAnswerer answers every message box the
 * window opens and records what it showed, so no modal loop can block the run. cleanup() destroys
 * the window first and then requires the bus to report no protocol violations, no open handles and
 * one library exit for each init.
 */
#include "FifoWitness.h"
#include "MainWindow.h"
#include "SettingsUiBackgroundThread.h"
#include "SimUsbBus.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QPushButton>
#include <QScopeGuard>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

namespace {

// Product IDs passed to the bus; choose() maps them, in this order, onto chooser rows 0 to 4.
constexpr uint16_t GENERIC = 0x55F0;
constexpr uint16_t JOYSTICK = 0x58F9;
constexpr uint16_t RUDDER = 0x5968;
constexpr uint16_t WHEEL = 0x59D7;
constexpr uint16_t COLLECTIVE = 0x55F1;
// The version the tests expect to see in every device row and in the window title; a firmware one
// above or below it makes the window show its version box.
constexpr uint32_t VERSION = 240719;

// One message box as the answerer found it: its window title and its main text.
struct BoxSeen
{
    QString title;
    QString text;
};

// Answers every modal box the window opens, as the user would, and remembers what it showed. The
// timer runs inside the box's own event loop; a box left unanswered would hang the test.
class ModalAnswerer : public QObject
{
public:
    // The interval is zero, so the timeout fires on every pass of whichever event loop is running,
    // including the nested loop of a modal box's exec().
    ModalAnswerer()
    {
        connect(&timer, &QTimer::timeout, this, &ModalAnswerer::answerOpenBox);
        timer.start(0);
    }

    // The label of the button to click; an empty label closes the box with Escape.
    QString nextAnswer;
    // Runs while the box is open, before it is answered.
    std::function<void()> whileOpen;
    // Boxes in the order they were answered; tests compare its size to count how many errors the
    // window reported.
    QList<BoxSeen> seen;

private:
    // Finds the active modal widget, runs the one-shot hook, clicks the button whose text matches
    // nextAnswer and otherwise presses Escape. Each answer applies to one box only, because
    // nextAnswer is cleared whichever path is taken.
    void answerOpenBox()
    {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        // With no modal box open the timer tick does nothing, so the answerer can run for the
        // whole test.
        if (!box || !box->isVisible())
            return;
        seen << BoxSeen{box->windowTitle(), box->text()};
        // std::exchange clears the hook before calling it, so it runs at most once even if it
        // spins the event loop itself, as poll() does.
        if (whileOpen)
            std::exchange(whileOpen, nullptr)();
        const QString label = std::exchange(nextAnswer, QString());
        for (QAbstractButton *button : box->buttons()) {
            // Mnemonic ampersands are removed before comparing, so "&OK" matches the answer "OK".
            // An empty answer never matches, which leads to the Escape below.
            if (!label.isEmpty() && button->text().remove(QLatin1Char('&')) == label) {
                button->click();
                return;
            }
        }
        // Reached when the answer is empty or no button has that label. For a plain box, Escape
        // closes it the same way as its escape button.
        QTest::keyClick(box, Qt::Key_Escape);
    }

    QTimer timer;
};

// Wraps a byte vector in a QByteArray, so QCOMPARE prints both sides on a mismatch.
QByteArray bytes(const std::vector<uint8_t> &record)
{
    return QByteArray(reinterpret_cast<const char *>(record.data()), int(record.size()));
}

// The settings traffic as the bus saw it, device info polls left out: "S12" for a SET of command
// 0x12, "G22" for a GET of report 0x22.
QStringList requests()
{
    // One entry per logged transfer in bus order. bus.clearLog() before an action limits the list
    // to the traffic that action caused.
    QStringList steps;
    for (const SimUsbTransfer &t : SimUsbBus::instance().transfers()) {
        // Report 0x25 is skipped only when it is a GET, so regular device polls do not shift the
        // expected sequence.
        if (!t.isSet() && t.reportId() == 0x25)
            continue;
        // The number is written as two lowercase hex digits padded with zero. For example, a SET
        // of command 1 becomes "S01" and a GET of report 0x22 becomes "G22".
        steps << (t.isSet() ? QStringLiteral("S%1").arg(t.command(), 2, 16, QLatin1Char('0'))
                            : QStringLiteral("G%1").arg(t.reportId(), 2, 16, QLatin1Char('0')));
    }
    return steps;
}

// Overload for fixed-size records such as the result of encode(), so they compare with vectors
// read back from the simulated device.
template <std::size_t N> QByteArray bytes(const std::array<uint8_t, N> &record)
{
    return QByteArray(reinterpret_cast<const char *>(record.data()), int(N));
}

// A record whose every byte belongs to one of the window's own controls or stays zero.
HardwareSettingsTypeDef windowOwnedHardwareSettings()
{
    // Every field set below has a control in the window itself. The values differ between entries,
    // so a field read into the wrong control or written back to the wrong offset changes the
    // bytes.
    HardwareSettingsTypeDef s;
    s.spi_mode = 3;
    // Pin 1 gets mode 9 and pin 8 gets mode 7. readShowsTheDevicesValues expects these to show as
    // "Braking PWM" and "Reset center button".
    s.gpio_mode = {9, 1, 2, 3, 4, 5, 6, 9, 7, 8};
    for (int i = 0; i < HardwareSettingsTypeDef::BUTTON_COUNT; ++i)
        s.button_mode[i] = uint8_t(i % 3);
    s.analog_button_low = {10, 20, 30};
    s.analog_button_high = {90, 80, 70};
    // The third lower dead zone, 32767, is the largest int16 value; readShowsTheDevicesValues
    // checks that its spin box shows it unclamped.
    s.analog_lower_dead_zone = {100, 2000, 32767};
    s.analog_upper_dead_zone = {300, 4000, 12345};
    s.analog_smoothing = {0, 50, 100};
    s.analog_invert = {1, 0, 1};
    return s;
}

// A device's hardware record with a value every control can show: the window's fields and the
// Hardware page's.
HardwareSettingsTypeDef deviceHardwareSettings()
{
    // Starts from the window-owned record and then fills the Hardware page's fields, so a
    // byte-for-byte apply covers both sets of controls.
    HardwareSettingsTypeDef s = windowOwnedHardwareSettings();
    s.force_enable = 1;
    s.calibration_mode = 1;
    s.power_limit = 75;
    s.braking_limit = 40;
    s.calibration_magnitude = 30;
    s.calibration_speed = 20;
    s.calibration_current = 10;
    s.position_smoothing = 5;
    s.speed_sample_buffer_size = 8;
    // The fractional members are 0.5 and 1.5; languageAndAdvancedMode expects axis 0 and axis 1
    // gains to show as "0.5" and "1.5" in English and as "0,5" and "1,5" in German.
    s.axis[0] = {1, -1, 7, 4096, 0.5f, 0.25f};
    s.axis[1] = {-1, 1, 11, 2048, 1.5f, 0.125f};
    return s;
}

// An effect record with a distinct non-zero value in each field set, used to check that applying
// and saving write the record back unchanged.
EffectSettingsTypeDef deviceEffectSettings()
{
    EffectSettingsTypeDef s;
    s.invert_constant_force = 1;
    s.direct_x_spring_strength = 80;
    s.direct_x_constant_strength = 60;
    s.direct_x_periodic_strength = 40;
    // Under the test's offset, byte 128 of the encoded record belongs to axis 0's total effect
    // scale; writesTakeTheRecordAtTheClick reads that byte back.
    s.axis[0] = {90, 50, 10, 100, 200, 540, 75.0f, 300};
    s.axis[1] = {70, 30, 5, 10, 20, 270, 50.0f, 30};
    return s;
}

} // namespace

// Lets QList<uint16_t> be used as a QTest data column for the lists of plugged product IDs.
Q_DECLARE_METATYPE(QList<uint16_t>)

class tst_MainWindow : public QObject
{
    Q_OBJECT

public slots:
    // Registered in init() as the https handler for QDesktopServices, so a link the window opens
    // is recorded here and no browser starts.
    void openUrl(const QUrl &url) { openedUrls << url; }

private slots:
    void init();
    void cleanup();

    void deviceListNamesTheConnectedDevices_data();
    void deviceListNamesTheConnectedDevices();
    void pagesFollowTheSelectedDeviceKind_data();
    void pagesFollowTheSelectedDeviceKind();
    void choosingTheSelectedDeviceAgainDeselectsIt();
    void unpluggedDeviceIsDeselected();
    void versionMismatchBoxAnswers_data();
    void versionMismatchBoxAnswers();
    void deviceGoneWhileTheVersionBoxIsOpenIsNotSelected();
    void deviceNotConnectedIsDeselectedWithoutABox();
    void hiddenRowsCannotBeChosenWithoutThePopup();
    void gpioPopupOffersOnlyThePinsModes();

    void readShowsTheDevicesValues();
    void applyAndSaveWriteTheRecordsByteForByte();
    void rebootAndDfuSendOneCommandEach();
    void failedReadLeavesApplyAndSaveUnavailable();
    void deviceVanishingMidRequestIsReported();
    void deviceThatStaysBusyIsNotReportedSaved();

    void languageAndAdvancedMode_data();
    void languageAndAdvancedMode();
    void shutdownClosesEveryHandleBeforeTheLibraryEnds();
    void fifoNamedConfigIniIsNotOpened();
    void windowIconReadOnlyFromARegularFile_data();
    void windowIconReadOnlyFromARegularFile();

    void writesTakeTheRecordAtTheClick_data();
    void writesTakeTheRecordAtTheClick();
    void saveAfterAFailedWriteIsNotCommandedAndIsReported_data();
    void saveAfterAFailedWriteIsNotCommandedAndIsReported();

private:
    // Builds and shows the window, captures its worker and stops the worker's polling timer; every
    // test calls it before touching any widget.
    void createWindow(const QStringList &arguments = {QStringLiteral("vorkast-setup")});
    void poll();
    void settle();
    void choose(uint16_t productId);
    void click(const char *buttonName);
    template <typename T> T *child(const QString &name) const;
    QComboBox *chooser() const;
    QString visibleTabs() const;
    bool deviceButtonsShown() const;
    void grab(const QString &name);

    // A process-wide bus; init() resets it, so state from one test never leaks into the next.
    SimUsbBus &bus = SimUsbBus::instance();
    // The current folder during each test, so config.ini, translation files and the icon that the
    // window looks up by relative path are created fresh for each test.
    std::unique_ptr<QTemporaryDir> workFolder;
    QString previousFolder;
    // Destroyed before the bus checks in cleanup() and explicitly in the shutdown test, so those
    // checks see the state after the window has closed.
    std::unique_ptr<MainWindow> window;
    // Not owned; it is set through the workerCreated callback and lives inside the window, so it
    // is cleared when the window goes.
    SettingsUiBackgroundThread *worker = nullptr;
    // Created in init() for each test, so nextAnswer, whileOpen and seen start empty.
    std::unique_ptr<ModalAnswerer> answerer;
    QList<QUrl> openedUrls;
};

// Warnings matching these patterns fail the test. That makes a failed signal connection, or a
// mismatch found by visibleTabs() or deviceButtonsShown(), a test failure instead of just a log
// line.
void tst_MainWindow::init()
{
    QTest::failOnWarning(QRegularExpression(QStringLiteral("No matching signal")));
    // The consistency checks of visibleTabs() and deviceButtonsShown().
    QTest::failOnWarning(QRegularExpression(QStringLiteral("^the tab widget is|buttons differ")));
    // The bus is cleared before the window exists, so plugIn calls in the test are the only
    // devices it will see.
    bus.reset();
    workFolder = std::make_unique<QTemporaryDir>();
    QVERIFY(workFolder->isValid());
    previousFolder = QDir::currentPath();
    // All relative paths the window uses resolve inside the temporary folder from here on;
    // cleanup() restores the previous folder before deleting this one.
    QVERIFY(QDir::setCurrent(workFolder->path()));
    answerer = std::make_unique<ModalAnswerer>();
    openedUrls.clear();
    // The slot is named by string, so openUrl must stay a public slot with this signature.
    QDesktopServices::setUrlHandler(QStringLiteral("https"), this, "openUrl");
}

// The order matters: the window is destroyed first, so its worker closes its handles and ends the
// library before the bus counts are checked.
void tst_MainWindow::cleanup()
{
    window.reset();
    worker = nullptr;
    answerer.reset();
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    QDir::setCurrent(previousFolder);
    workFolder.reset();
    // Violations are protocol errors the bus collected during the test, for example a transfer on
    // a closed handle; all of them are printed in one failure message.
    const QStringList violations = bus.violations();
    QVERIFY2(violations.isEmpty(), qPrintable(violations.join(QLatin1Char('\n'))));
    QCOMPARE(bus.openHandleCount(), 0);
    // Each library init must have a matching exit, including in tests that create no device.
    QCOMPARE(bus.exitCount(), bus.initCount());
}

// Passes the arguments through as the program's command line, so languageAndAdvancedMode can add
// options like "advanced".
void tst_MainWindow::createWindow(const QStringList &arguments)
{
    MainWindowOptions options;
    options.arguments = arguments;
    // The first state poll that still answers busy ends the wait, without sleeping.
    options.busyWaitPolicy.limitMs = 0;
    // The sleep is replaced by a no-op, so a device kept busy reaches the end of the wait at once
    // instead of stalling the test.
    options.busyWaitPolicy.sleep = [](unsigned long) {};
    // The window calls this while it is being constructed, which is why worker can be verified
    // right after make_unique.
    options.workerCreated = [this](SettingsUiBackgroundThread *created) { worker = created; };
    window = std::make_unique<MainWindow>(options);
    // Without the worker, every poll() and the timer stop below would dereference null.
    QVERIFY(worker);
    // The test runs the device polls itself, so that none comes at an unexpected moment.
    QMetaObject::invokeMethod(
        worker, [this] { worker->findChild<QTimer *>()->stop(); }, Qt::BlockingQueuedConnection);
    // The window is shown before settling, so visibility checks such as isVisible() in
    // deviceButtonsShown() mean something.
    window->show();
    settle();
}

// One device poll in the worker's thread, as its timer would run it, and the list it sends.
void tst_MainWindow::poll()
{
    // Blocks until checkDeviceConnections has finished in the worker's thread. settle() then
    // delivers the device list the worker queued back to the GUI thread.
    QMetaObject::invokeMethod(worker, &SettingsUiBackgroundThread::checkDeviceConnections,
                              Qt::BlockingQueuedConnection);
    settle();
}

// Three passes let a short chain of queued calls finish, such as a GUI request to the worker and
// the worker's reply.
void tst_MainWindow::settle()
{
    // A single processEvents only handles events already posted when it starts; events posted
    // while it runs may wait for the next pass.
    for (int round = 0; round < 3; ++round)
        QCoreApplication::processEvents();
}

// As the user picks a row of the chooser's popup list.
void tst_MainWindow::choose(uint16_t productId)
{
    const QList<uint16_t> rows = {GENERIC, JOYSTICK, RUDDER, WHEEL, COLLECTIVE};
    // An ID not in the list gives -1, which would clear the chooser's selection.
    const int row = int(rows.indexOf(productId));
    chooser()->setCurrentIndex(row);
    // setCurrentIndex alone does not emit activated. The signal is emitted by hand because
    // activated is what a user's pick sends, and the window reacts to it.
    emit chooser()->activated(row);
    settle();
}

void tst_MainWindow::click(const char *buttonName)
{
    auto *button = child<QPushButton>(QString::fromLatin1(buttonName));
    // A disabled button ignores clicks, so this fails the test at once instead of letting a later
    // check fail with no clear cause.
    QVERIFY2(button->isEnabled(), buttonName);
    QTest::mouseClick(button, Qt::LeftButton);
    settle();
}

// Looks the widget up by object name under the window. qFatal stops the run when the name is
// missing, because every caller dereferences the result.
template <typename T> T *tst_MainWindow::child(const QString &name) const
{
    T *found = window->findChild<T *>(name);
    if (!found)
        qFatal("no child %s", qPrintable(name));
    return found;
}

QComboBox *tst_MainWindow::chooser() const
{
    return child<QComboBox>(QStringLiteral("devices_combo_box"));
}

// The visible pages' tab texts, separated by commas.
QString tst_MainWindow::visibleTabs() const
{
    auto *tabs = child<QTabWidget>(QStringLiteral("main_tab_widget"));
    QStringList visible;
    for (int page = 0; page < tabs->count(); ++page) {
        if (tabs->isTabVisible(page))
            visible << tabs->tabText(page);
    }
    // The tab widget must be hidden exactly when no page is visible; any mismatch logs a warning
    // that init() turned into a failure.
    if (tabs->isHidden() != visible.isEmpty())
        qWarning("the tab widget is %s with %d pages", tabs->isHidden() ? "hidden" : "shown",
                 int(visible.size()));
    return visible.join(QLatin1Char(','));
}

bool tst_MainWindow::deviceButtonsShown() const
{
    const bool reboot = child<QPushButton>(QStringLiteral("reboot_button"))->isVisible();
    const bool dfu = child<QPushButton>(QStringLiteral("dfu_mode_button"))->isVisible();
    // The two buttons must appear and disappear together; if they differ, the warning fails the
    // test through init().
    if (reboot != dfu)
        qWarning("reboot and DFU buttons differ");
    return reboot && dfu;
}

void tst_MainWindow::grab(const QString &name)
{
    // Screenshots are saved only when this environment variable names a folder; otherwise grab()
    // does nothing.
    const QString folder = qEnvironmentVariable("VORKAST_GRAB_DIR");
    if (!folder.isEmpty())
        QVERIFY(window->grab().save(folder + QLatin1Char('/') + name + QStringLiteral(".png")));
}

void tst_MainWindow::deviceListNamesTheConnectedDevices_data()
{
    // Product IDs plugged in before the window is created, each with device kind 1.
    QTest::addColumn<QList<uint16_t>>("plugged");
    QTest::addColumn<QString>("placeholder");
    QTest::addColumn<QStringList>("rowTexts"); // empty: row hidden

    QTest::newRow("none") << QList<uint16_t>{} << "No compatible devices connected"
                          << QStringList{"", "", "", "", ""};
    QTest::newRow("joystick") << QList<uint16_t>{JOYSTICK}
                              << "Select compatible device (1 connected)"
                              << QStringList{"", "Vorkast Joystick (Version 240719)", "", "", ""};
    QTest::newRow("joystick and rudder")
        << QList<uint16_t>{JOYSTICK, RUDDER} << "Select compatible device (2 connected)"
        << QStringList{"", "Vorkast Joystick (Version 240719)", "Vorkast Rudder (Version 240719)",
                       "", ""};
    QTest::newRow("wheel and collective")
        << QList<uint16_t>{WHEEL, COLLECTIVE} << "Select compatible device (2 connected)"
        << QStringList{"", "", "", "Vorkast Wheel PRO (Version 240719)",
                       "Vorkast Collective (Version 240719)"};
}

void tst_MainWindow::deviceListNamesTheConnectedDevices()
{
    QFETCH(QList<uint16_t>, plugged);
    QFETCH(QString, placeholder);
    QFETCH(QStringList, rowTexts);
    for (uint16_t productId : plugged)
        bus.plugIn(productId, 1);
    createWindow();
    poll();

    QCOMPARE(chooser()->placeholderText(), placeholder);
    QCOMPARE(chooser()->currentIndex(), -1);
    QCOMPARE(chooser()->count(), 5);
    auto *list = qobject_cast<QListView *>(chooser()->view());
    auto *model = qobject_cast<QStandardItemModel *>(chooser()->model());
    for (int row = 0; row < 5; ++row) {
        const bool shown = !rowTexts[row].isEmpty();
        // A row is hidden in the popup exactly when the column is empty; the five rows always
        // exist, whatever is plugged in.
        QCOMPARE(list->isRowHidden(row), !shown);
        // Hidden rows are also disabled, which is what keeps keyboard and wheel navigation off
        // them (see hiddenRowsCannotBeChosenWithoutThePopup).
        QCOMPARE(model->item(row)->isEnabled(), shown);
        if (shown)
            QCOMPARE(chooser()->itemText(row), rowTexts[row]);
    }
    QCOMPARE(visibleTabs(), QString());
    QVERIFY(!deviceButtonsShown());
}

void tst_MainWindow::pagesFollowTheSelectedDeviceKind_data()
{
    QTest::addColumn<uint16_t>("productId");
    QTest::addColumn<int>("deviceKind");
    QTest::addColumn<QString>("tabs");
    const QString allPages = QStringLiteral("Effects,Hardware,GPIO,Buttons,Analog axes");

    QTest::newRow("generic") << GENERIC << 0 << QString();
    QTest::newRow("joystick") << JOYSTICK << 1 << allPages;
    QTest::newRow("rudder") << RUDDER << 2 << allPages;
    QTest::newRow("wheel") << WHEEL << 3 << allPages;
    QTest::newRow("collective") << COLLECTIVE << 4 << allPages;
    // Same product ID as the joystick row but kind 0: the pages depend on the kind the device
    // reports, not on its ID.
    QTest::newRow("generic kind under the joystick's id") << JOYSTICK << 0 << QString();
}

void tst_MainWindow::pagesFollowTheSelectedDeviceKind()
{
    QFETCH(uint16_t, productId);
    QFETCH(int, deviceKind);
    QFETCH(QString, tabs);
    // The second argument is the device kind the simulated device reports.
    bus.plugIn(productId, uint8_t(deviceKind));
    createWindow();
    poll();
    // Clears the log, so the reads done while the window started up and polled are not counted.
    bus.clearLog();

    choose(productId);

    QCOMPARE(visibleTabs(), tabs);
    QVERIFY(deviceButtonsShown());
    QVERIFY(answerer->seen.isEmpty());
    // Selecting reads both records of the device, effects first.
    QCOMPARE(requests(), QStringList({"G22", "G21"}));
}

void tst_MainWindow::choosingTheSelectedDeviceAgainDeselectsIt()
{
    bus.plugIn(JOYSTICK, 1);
    createWindow();
    poll();
    choose(JOYSTICK);
    QVERIFY(deviceButtonsShown());

    // Choosing the row that is already selected clears the selection and hides the pages and
    // device buttons.
    choose(JOYSTICK);
    QCOMPARE(visibleTabs(), QString());
    QVERIFY(!deviceButtonsShown());
    // The next device list must not select the row again; the chooser stays at -1 until the user
    // picks again.
    poll();
    QCOMPARE(chooser()->currentIndex(), -1);

    choose(JOYSTICK);
    QVERIFY(deviceButtonsShown());
    QVERIFY(!visibleTabs().isEmpty());
}

void tst_MainWindow::unpluggedDeviceIsDeselected()
{
    bus.plugIn(JOYSTICK, 1);
    bus.plugIn(RUDDER, 2);
    createWindow();
    poll();
    choose(RUDDER);
    poll();
    // Row 2 is the rudder's place in choose()'s order. The earlier poll checks that a list
    // arriving while a device is selected keeps it selected.
    QCOMPARE(chooser()->currentIndex(), 2);
    QVERIFY(deviceButtonsShown());

    bus.unplug(RUDDER);
    poll();

    QCOMPARE(visibleTabs(), QString());
    QVERIFY(!deviceButtonsShown());
    QCOMPARE(chooser()->currentIndex(), -1);
    // The count drops to one: only the joystick remains in the placeholder text.
    QCOMPARE(chooser()->placeholderText(),
             QStringLiteral("Select compatible device (1 connected)"));
}

void tst_MainWindow::versionMismatchBoxAnswers_data()
{
    QTest::addColumn<uint32_t>("firmware");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("selected");
    QTest::addColumn<bool>("downloadsOpened");

    // Older and newer firmware both open the version box; OK selects the device anyway.
    QTest::newRow("older firmware, Ok") << VERSION - 1 << "OK" << true << false;
    QTest::newRow("newer firmware, Ok") << VERSION + 1 << "OK" << true << false;
    QTest::newRow("Cancel") << VERSION + 1 << "Cancel" << false << false;
    QTest::newRow("Escape") << VERSION + 1 << "" << false << false;
    // Opens the downloads page through QDesktopServices instead of selecting; the URL lands in
    // openedUrls.
    QTest::newRow("Latest version") << VERSION - 1 << "Latest version" << false << true;
}

void tst_MainWindow::versionMismatchBoxAnswers()
{
    QFETCH(uint32_t, firmware);
    QFETCH(QString, answer);
    QFETCH(bool, selected);
    QFETCH(bool, downloadsOpened);
    bus.plugIn(JOYSTICK, 1, firmware);
    createWindow();
    poll();
    bus.clearLog();

    // Set before choose(), because the box opens inside the activated handling and is answered
    // while choose() runs.
    answerer->nextAnswer = answer;
    choose(JOYSTICK);

    QCOMPARE(answerer->seen.size(), 1);
    QCOMPARE(answerer->seen[0].title, QStringLiteral("Version mismatch!"));
    QVERIFY(answerer->seen[0].text.contains(QStringLiteral("**Consider using matching versions")));
    QCOMPARE(deviceButtonsShown(), selected);
    QCOMPARE(visibleTabs().isEmpty(), !selected);
    // The two records are read only after the box is accepted; a device left unselected gets no
    // GET at all.
    QCOMPARE(requests(), selected ? QStringList({"G22", "G21"}) : QStringList());
    QCOMPARE(openedUrls.size(), downloadsOpened ? 1 : 0);
    if (downloadsOpened)
        QCOMPARE(openedUrls[0].path(), QStringLiteral("/docs/en/downloads.html"));
}

void tst_MainWindow::deviceGoneWhileTheVersionBoxIsOpenIsNotSelected()
{
    bus.plugIn(JOYSTICK, 1, VERSION + 1);
    createWindow();
    poll();
    // Runs while the box is still open: the device disappears and a poll delivers the shorter list
    // before OK is clicked.
    answerer->whileOpen = [this] {
        bus.unplug(JOYSTICK);
        poll();
    };
    answerer->nextAnswer = QStringLiteral("OK");
    bus.clearLog();

    choose(JOYSTICK);

    QCOMPARE(answerer->seen.size(), 1);
    QCOMPARE(visibleTabs(), QString());
    QVERIFY(!deviceButtonsShown());
    QCOMPARE(chooser()->placeholderText(), QStringLiteral("No compatible devices connected"));
    // Checks that the device got no reboot command while the box was being answered.
    QCOMPARE(bus.deviceSnapshot(JOYSTICK).reboots, 0);
}

void tst_MainWindow::deviceNotConnectedIsDeselectedWithoutABox()
{
    bus.plugIn(JOYSTICK, 1);
    createWindow();
    poll();
    choose(JOYSTICK);
    QVERIFY(deviceButtonsShown());

    // The wheel is not plugged in; picking its row deselects the joystick without showing a box.
    choose(WHEEL);

    QVERIFY(answerer->seen.isEmpty());
    QVERIFY(!deviceButtonsShown());
    QCOMPARE(visibleTabs(), QString());
}

// Arrow keys, the mouse wheel and typed letters pick rows without the popup; hidden rows are
// disabled, so they never pick a device that is not there.
void tst_MainWindow::hiddenRowsCannotBeChosenWithoutThePopup()
{
    createWindow();
    chooser()->setFocus();
    QSignalSpy activated(chooser(), &QComboBox::activated);

    // Each key and the wheel event below would move a combo box's current row, but with no devices
    // plugged in every row is disabled.
    QTest::keyClick(chooser(), Qt::Key_Down);
    QTest::keyClick(chooser(), Qt::Key_End);
    QTest::keyClicks(chooser(), QStringLiteral("V"));
    QWheelEvent wheel(QPointF(5, 5), chooser()->mapToGlobal(QPointF(5, 5)), QPoint(),
                      QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(chooser(), &wheel);
    settle();

    QCOMPARE(activated.size(), 0);
    QVERIFY(answerer->seen.isEmpty());
    QCOMPARE(chooser()->currentIndex(), -1);

    // Once the rudder is plugged in and polled, row 2 is the only enabled row.
    bus.plugIn(RUDDER, 2);
    poll();
    // Down moves past the disabled rows 0 and 1 to row 2 and emits activated, which selects the
    // rudder with no popup.
    QTest::keyClick(chooser(), Qt::Key_Down);
    settle();
    QCOMPARE(activated.size(), 1);
    // The first argument of the first emission is the row index.
    QCOMPARE(activated[0][0].toInt(), 2);
    QVERIFY(deviceButtonsShown());
}

void tst_MainWindow::gpioPopupOffersOnlyThePinsModes()
{
    createWindow();
    // Offered modes per pin, as a string of item indices.
    const QStringList offered = {"012345678", "012345678", "012345678", "01345678", "01345678",
                                 "01345678",  "01345678",  "013456789", "0345678",  "0345678"};
    // For each GPIO combo box, collects the indices of the visible items and checks that hidden
    // items are exactly the disabled ones.
    for (int pin = 0; pin < 10; ++pin) {
        auto *combo = child<QComboBox>(QStringLiteral("gpioModeCombo_%1").arg(pin + 1));
        auto *list = qobject_cast<QListView *>(combo->view());
        auto *model = qobject_cast<QStandardItemModel *>(combo->model());
        QString rows;
        for (int item = 0; item < combo->count(); ++item) {
            // As in the device chooser, a hidden item must also be disabled, so it cannot be
            // reached without the popup.
            QCOMPARE(list->isRowHidden(item), !model->item(item)->isEnabled());
            if (!list->isRowHidden(item))
                rows += QString::number(item);
        }
        QCOMPARE(rows, offered[pin]);
        QCOMPARE(combo->currentText(), QStringLiteral("Disabled"));
    }
    auto *spi = child<QComboBox>(QStringLiteral("spiModeCombo"));
    // Item 3 is the mode that shows the recommendations widget; the other items tested here leave
    // it hidden.
    QCOMPARE(spi->count(), 15);
    QCOMPARE(spi->itemText(3), QStringLiteral("Thrustmaster"));
    QVERIFY(child<QWidget>(QStringLiteral("spi_recommendations"))->isHidden());
    // activated is emitted without setCurrentIndex, so the widget's visibility follows the signal,
    // not the combo's current index.
    emit spi->activated(3);
    QVERIFY(!child<QWidget>(QStringLiteral("spi_recommendations"))->isHidden());
    emit spi->activated(0);
    QVERIFY(child<QWidget>(QStringLiteral("spi_recommendations"))->isHidden());
}

void tst_MainWindow::readShowsTheDevicesValues()
{
    bus.plugIn(JOYSTICK, 1);
    HardwareSettingsTypeDef record = windowOwnedHardwareSettings();
    // Smoothing 200 is above the spin box's maximum of 100, so the box clamps it and shows 100.
    record.analog_smoothing[0] = 200; // beyond the spin box: shown as 100
    // Mode 10 has no item in pin 10's combo box, so after the read the combo has no current item
    // (index -1).
    record.gpio_mode[9] = 10;         // no such mode: no current item
    const auto encoded = record.encode();
    bus.withDevice(JOYSTICK, [&](SimUsbDevice &device) {
        device.workingHardware.assign(encoded.begin(), encoded.end());
    });
    createWindow();
    poll();
    choose(JOYSTICK);

    // The record's first GPIO value is 9 and the ninth is 7; these are the labels the window gives
    // those modes.
    QCOMPARE(child<QComboBox>("gpioModeCombo_1")->currentText(), QStringLiteral("Braking PWM"));
    QCOMPARE(child<QComboBox>("gpioModeCombo_9")->currentText(),
             QStringLiteral("Reset center button"));
    // The unknown mode clears the selection instead of showing a wrong label.
    QCOMPARE(child<QComboBox>("gpioModeCombo_10")->currentIndex(), -1);
    QCOMPARE(child<QComboBox>("buttonMode_3")->currentText(), QStringLiteral("Inverted"));
    QCOMPARE(child<QComboBox>("spiModeCombo")->currentText(), QStringLiteral("Thrustmaster"));
    QVERIFY(!child<QWidget>("spi_recommendations")->isHidden());
    QCOMPARE(child<QSpinBox>("analogSmoothingSpinBox_1")->value(), 100);
    QCOMPARE(child<QSpinBox>("lowerDeadZoneSpinBox_3")->value(), 32767);
    QCOMPARE(child<QSpinBox>("upperDeadZoneSpinBox_3")->value(), 12345);
    QCOMPARE(child<QSpinBox>("analogButtonLowSpinBox_2")->value(), 20);
    QCOMPARE(child<QSpinBox>("analogButtonHighSpinBox_3")->value(), 70);
    QVERIFY(child<QCheckBox>("analogAxisInvert_3")->isChecked());
    QVERIFY(!child<QCheckBox>("analogAxisInvert_2")->isChecked());

    // Any of the four read buttons reads the record again.
    bus.withDevice(JOYSTICK, [](SimUsbDevice &device) { device.workingHardware[16 + 2] = 1; });
    // The read button on the third page rereads the whole hardware record. The test takes byte 18
    // as the third button's mode, which it set to 1, so that combo box now shows "Normal".
    click("read_hardware_settings_button_3");
    // Item 1 of the button modes is "Normal"; before the reread it showed item 2, "Inverted".
    QCOMPARE(child<QComboBox>("buttonMode_3")->currentText(), QStringLiteral("Normal"));
    QVERIFY(answerer->seen.isEmpty());
}

void tst_MainWindow::applyAndSaveWriteTheRecordsByteForByte()
{
    bus.plugIn(RUDDER, 2);
    // The rudder is plugged in too, so the final check can show that writes reach only the
    // selected device.
    bus.plugIn(JOYSTICK, 1);
    const auto deviceRecord = deviceHardwareSettings().encode();
    const auto deviceEffects = deviceEffectSettings().encode();
    bus.withDevice(JOYSTICK, [&](SimUsbDevice &device) {
        device.workingHardware.assign(deviceRecord.begin(), deviceRecord.end());
        device.workingEffect.assign(deviceEffects.begin(), deviceEffects.end());
    });
    createWindow();
    poll();
    choose(JOYSTICK);
    auto *tabs = child<QTabWidget>("main_tab_widget");
    for (int page = 0; page < tabs->count(); ++page) {
        tabs->setCurrentIndex(page);
        grab(QStringLiteral("main_window_joystick_%1").arg(page));
    }

    // Unchanged values go back as they were read.
    click("apply_hardware_settings_button_2");
    // Apply updates only the working copy; the permanent copy must still differ from what was
    // written.
    SimUsbDevice device = bus.deviceSnapshot(JOYSTICK);
    QCOMPARE(bytes(device.workingHardware), bytes(deviceRecord));
    // The device starts with a default permanent record; it stays different until a save.
    QVERIFY(bytes(device.permanentHardware) != bytes(deviceRecord));
    click("apply_effect_settings_button");
    device = bus.deviceSnapshot(JOYSTICK);
    QCOMPARE(bytes(device.workingEffect), bytes(deviceEffects));
    QVERIFY(bytes(device.permanentEffect) != bytes(deviceEffects));

    // Values edited on the pages, saved from another page's button.
    child<QComboBox>("gpioModeCombo_4")->setCurrentIndex(6);
    child<QSpinBox>("analogSmoothingSpinBox_2")->setValue(7);
    child<QCheckBox>("analogAxisInvert_2")->setChecked(true);
    // The expected record is the device's record plus the three edits, made on different pages but
    // saved with the fourth page's button.
    HardwareSettingsTypeDef expected = deviceHardwareSettings();
    expected.gpio_mode[3] = 6;
    expected.analog_smoothing[1] = 7;
    expected.analog_invert[1] = 1;
    // A save writes the working record and then commits it, so both copies must equal the edited
    // record.
    click("save_hardware_settings_button_4");
    device = bus.deviceSnapshot(JOYSTICK);
    QCOMPARE(bytes(device.workingHardware), bytes(expected.encode()));
    QCOMPARE(bytes(device.permanentHardware), bytes(expected.encode()));
    QCOMPARE(device.saves, 1);

    // The record is taken at the click: an edit made before the posted write runs is not in it.
    QTest::mouseClick(child<QPushButton>("apply_hardware_settings_button_1"), Qt::LeftButton);
    // The edit happens after the click but before settle() lets the queued write run.
    child<QSpinBox>("analogButtonLowSpinBox_1")->setValue(55);
    settle();
    // Byte 59 holds the first analog button low value, which is 10 in the device record. The write
    // carries 10 and not the 55 typed after the click.
    QCOMPARE(bus.deviceSnapshot(JOYSTICK).workingHardware[59], uint8_t(10));

    // The effect record read at selection is saved unchanged.
    click("save_effects_settings_button");
    // The effect record has not been written since it was read at selection, yet saving still
    // commits it unchanged; the save count reaches 2.
    device = bus.deviceSnapshot(JOYSTICK);
    QCOMPARE(bytes(device.permanentEffect), bytes(deviceEffects));
    QCOMPARE(device.saves, 2);
    QVERIFY(answerer->seen.isEmpty());
    // No write reached the second device.
    QCOMPARE(bus.deviceSnapshot(RUDDER).appliedWrites, 0);
}

void tst_MainWindow::rebootAndDfuSendOneCommandEach()
{
    bus.plugIn(JOYSTICK, 1);
    createWindow();
    poll();
    choose(JOYSTICK);
    bus.clearLog();

    // Reboot sends command 1 and nothing else; requests() shows it as "S01".
    click("reboot_button");
    QCOMPARE(requests(), QStringList("S01"));
    // The pages stay until the device drops out of the list.
    QVERIFY(deviceButtonsShown());
    // The simulated device dropped off the bus after the reboot; the next poll hides the device
    // buttons.
    poll();
    QVERIFY(!deviceButtonsShown());

    // Plugs the joystick back in. The loop polls up to three times, stopping as soon as the
    // placeholder no longer says no device is connected.
    bus.plugIn(JOYSTICK, 1);
    for (int pass = 0; pass < 3 && chooser()->placeholderText().contains(QLatin1String("No "));
         ++pass)
        poll();
    choose(JOYSTICK);
    bus.clearLog();
    // DFU sends command 3 once, and the device records one switch into DFU mode.
    click("dfu_mode_button");
    QCOMPARE(requests(), QStringList("S03"));
    const SimUsbDevice device = bus.deviceSnapshot(JOYSTICK);
    QCOMPARE(device.dfuSwitches, 1);
    QVERIFY(answerer->seen.isEmpty());
}

void tst_MainWindow::failedReadLeavesApplyAndSaveUnavailable()
{
    bus.plugIn(JOYSTICK, 1);
    createWindow();
    poll();
    // Makes one transfer fail. The first read after selection is the effect record (G22), so it is
    // the one that fails.
    bus.withDevice(JOYSTICK, [](SimUsbDevice &device) { device.failingTransfers = 1; });

    choose(JOYSTICK);

    // One box reports the failed effect read and names the USB transfer as the cause.
    QCOMPARE(answerer->seen.size(), 1);
    QVERIFY(answerer->seen[0].text.contains(QLatin1String("effect settings were not read")));
    QVERIFY(answerer->seen[0].text.contains(QLatin1String("USB transfer")));
    QVERIFY(!child<QPushButton>("apply_effect_settings_button")->isEnabled());
    QVERIFY(!child<QPushButton>("save_effects_settings_button")->isEnabled());
    QVERIFY(child<QPushButton>("apply_hardware_settings_button_1")->isEnabled());
    QVERIFY(child<QPushButton>("save_hardware_settings_button_3")->isEnabled());

    click("read_effects_settings_button");
    QVERIFY(child<QPushButton>("save_effects_settings_button")->isEnabled());

    // Another device whose reads fail never gets the values read from the first one.
    bus.plugIn(RUDDER, 2);
    poll();
    // Two failing transfers: both reads at selection fail, the effect read and then the hardware
    // read.
    bus.withDevice(RUDDER, [](SimUsbDevice &device) { device.failingTransfers = 2; });
    choose(RUDDER);
    // Two more boxes, so the count goes from 1 to 3; the third box is about the hardware read.
    QCOMPARE(answerer->seen.size(), 3);
    QVERIFY(answerer->seen[2].text.contains(QLatin1String("hardware settings were not read")));
    for (const char *name : {"apply_effect_settings_button", "save_effects_settings_button",
                             "apply_hardware_settings_button_2", "save_hardware_settings_button_4"})
        QVERIFY2(!child<QPushButton>(name)->isEnabled(), name);
}

void tst_MainWindow::deviceVanishingMidRequestIsReported()
{
    bus.plugIn(JOYSTICK, 1);
    createWindow();
    poll();
    choose(JOYSTICK);
    // The device disappears after three more transfers, partway through the save sequence.
    bus.withDevice(JOYSTICK, [](SimUsbDevice &device) { device.vanishAfterTransfers = 3; });

    click("save_hardware_settings_button_1");

    QCOMPARE(answerer->seen.size(), 1);
    QVERIFY(answerer->seen[0].text.contains(
        QLatin1String("hardware settings were not saved to the controller's permanent memory")));
    // The device dropped before the commit, so nothing was saved.
    QCOMPARE(bus.deviceSnapshot(JOYSTICK).saves, 0);
    poll();
    // The poll after the vanishing removes the device and hides its buttons.
    QVERIFY(!deviceButtonsShown());

    // A request already queued for a device that has gone reports it.
    click("read_hardware_settings_button_1");
    // The read button is still enabled on the shown page, so its request reaches the worker, which
    // reports that the device is not connected.
    QCOMPARE(answerer->seen.size(), 2);
    QVERIFY(answerer->seen[1].text.contains(QLatin1String("not connected")));
}

void tst_MainWindow::deviceThatStaysBusyIsNotReportedSaved()
{
    bus.plugIn(JOYSTICK, 1);
    createWindow();
    poll();
    choose(JOYSTICK);
    // The device stays busy forever; with the zero-length busy wait set in createWindow, the wait
    // ends at the first state poll.
    bus.withDevice(JOYSTICK, [](SimUsbDevice &device) { device.neverLeaveBusy = true; });

    click("save_effects_settings_button");

    QCOMPARE(answerer->seen.size(), 1);
    QVERIFY(answerer->seen[0].text.contains(QLatin1String("effect settings were not saved")));
    QVERIFY(answerer->seen[0].text.contains(QLatin1String("still busy")));
    // The worker must have left its busy wait and restored the cursor even though the save failed.
    QVERIFY(!worker->isBusyWaiting());
    // No override cursor may remain set once the error has been reported.
    QVERIFY(!QGuiApplication::overrideCursor());
}

void tst_MainWindow::languageAndAdvancedMode_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("language"); // written to config.ini; empty: no file
    QTest::addColumn<bool>("german");
    QTest::addColumn<bool>("advanced");

    // Only the program name; other rows add one argument after it.
    const QStringList program = {"vorkast-setup"};
    QTest::newRow("German from config.ini") << program << "de" << true << false;
    QTest::newRow("English named") << program << "en" << false << false;
    QTest::newRow("no config.ini") << program << "" << false << false;
    // An upper-case code finds no translation file, so the window stays in English.
    QTest::newRow("code with no translation file") << program << "EN" << false << false;
    QTest::newRow("advanced: not translated")
        << program + QStringList("advanced") << "de" << false << true;
    QTest::newRow("Advanced: not advanced, not translated")
        << program + QStringList("Advanced") << "de" << false << false;
    QTest::newRow("other argument") << program + QStringList("--lang") << "de" << false << false;
    // The code contains a path. The i18n/hardware_settings_ui_x folder made below means joining it
    // into a file name would reach other.qm, so a German result would show the path had been used.
    QTest::newRow("code with a path") << program << "x/../../other" << false << false;
    QTest::newRow("code with an absolute path") << program << "/tmp/other" << false << false;
}

void tst_MainWindow::languageAndAdvancedMode()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, language);
    QFETCH(bool, german);
    QFETCH(bool, advanced);
    // The German file in its place, and reachable by the path codes if they were let through.
    const QString germanFile = QStringLiteral(VORKAST_SETUP_I18N_DIR "/hardware_settings_ui_de.qm");
    // The German translation is placed where the window looks for it, and a second copy sits
    // outside the i18n folder to catch path codes.
    QVERIFY(QDir().mkpath(QStringLiteral("i18n/hardware_settings_ui_x")));
    QVERIFY(QFile::copy(germanFile, QStringLiteral("i18n/hardware_settings_ui_de.qm")));
    QVERIFY(QFile::copy(germanFile, QStringLiteral("other.qm")));
    // With an empty column no config.ini is written at all.
    if (!language.isEmpty()) {
        // The QSettings object lives only inside this block, so the file is written when it is
        // destroyed, before the window reads it.
        QSettings config(QDir::currentPath() + QStringLiteral("/config.ini"), QSettings::IniFormat);
        config.setValue(QStringLiteral("UI/lang"), language);
    }
    bus.plugIn(JOYSTICK, 1);
    const auto hardwareRecord = deviceHardwareSettings().encode();
    bus.withDevice(JOYSTICK, [&](SimUsbDevice &device) {
        device.workingHardware.assign(hardwareRecord.begin(), hardwareRecord.end());
    });
    // The system's locale is never the interface language's.
    const QLocale systemLocale;
    // The guard puts the default locale back at the end of the test, even when a check fails
    // early.
    const auto restoreLocale = qScopeGuard([&] { QLocale::setDefault(systemLocale); });
    // The default locale is set to the opposite of the expected interface language: C locale for
    // German and German locale for English. The texts and number formats checked below therefore
    // come from the chosen language, not from the system locale.
    QLocale::setDefault(german ? QLocale::c() : QLocale(QLocale::German, QLocale::Germany));

    createWindow(arguments);

    // The placeholder is checked before any poll, as it is right after startup.
    QCOMPARE(chooser()->placeholderText(),
             german ? QStringLiteral("Keine kompatiblen Geräte angeschlossen")
                    : QStringLiteral("No compatible devices connected"));
    poll();
    choose(JOYSTICK);
    QCOMPARE(child<QPushButton>("reboot_button")->text(),
             german ? QStringLiteral("Controller neu starten")
                    : QStringLiteral("Reboot controller"));
    QCOMPARE(chooser()->placeholderText(),
             german ? QStringLiteral("Kompatibles Gerät wählen (1 angeschlossen)")
                    : QStringLiteral("Select compatible device (1 connected)"));
    QCOMPARE(child<QComboBox>("buttonMode_1")->itemText(2),
             german ? QStringLiteral("Invertiert") : QStringLiteral("Inverted"));
    QCOMPARE(child<QLabel>("label_66")->text(),
             german ? QStringLiteral("Untere Totzone") : QStringLiteral("Lower dead zone"));
    QCOMPARE(child<QCheckBox>("axis0_force_direction")->text(),
             german ? QStringLiteral("Kraftausgabe umkehren")
                    : QStringLiteral("Invert force output"));
    QCOMPARE(child<QComboBox>("calibration_mode")->itemText(0),
             german ? QStringLiteral("Keiner") : QStringLiteral("None"));
    QCOMPARE(child<QTabWidget>("main_tab_widget")->tabText(3),
             german ? QStringLiteral("Tasten") : QStringLiteral("Buttons"));
    // Device names and the version suffix are never translated.
    QCOMPARE(chooser()->itemText(1), QStringLiteral("Vorkast Joystick (Version 240719)"));
    // The window title carries the version in parentheses whatever the language.
    QCOMPARE(window->windowTitle(), QStringLiteral("Vorkast Setup (240719)"));
    // The gain control is shown only with the exact "advanced" argument; "Advanced" does not
    // count.
    QCOMPARE(!child<QWidget>("amplifier_gain")->isHidden(), advanced);
    // Decimal separators follow the interface language: "0,5" in German, "0.5" otherwise.
    QCOMPARE(child<QLineEdit>("axis0_p_gain")->text(),
             german ? QStringLiteral("0,5") : QStringLiteral("0.5"));
    QCOMPARE(child<QLineEdit>("axis1_p_gain")->text(),
             german ? QStringLiteral("1,5") : QStringLiteral("1.5"));
    if (german) {
        child<QTabWidget>("main_tab_widget")->setCurrentIndex(0);
        grab(QStringLiteral("main_window_german_effects"));
        child<QTabWidget>("main_tab_widget")->setCurrentIndex(1);
        grab(QStringLiteral("main_window_german_hardware"));
    }
}

void tst_MainWindow::shutdownClosesEveryHandleBeforeTheLibraryEnds()
{
    bus.plugIn(JOYSTICK, 1);
    bus.plugIn(RUDDER, 2);
    createWindow();
    poll();
    choose(JOYSTICK);
    // Both devices have open handles at this point, not just the selected one.
    QCOMPARE(bus.openHandleCount(), 2);
    // A QPointer becomes null when the worker is destroyed, so the check below shows the window's
    // destruction took the worker with it.
    QPointer<SettingsUiBackgroundThread> watchedWorker = worker;

    // Destroys the window inside the test, so the counts below can be checked before cleanup().
    window.reset();

    // The worker must be gone once the window's destructor returns.
    QVERIFY2(!watchedWorker, "the worker outlived the window");
    QCOMPARE(bus.openHandleCount(), 0);
    QCOMPARE(bus.initCount(), 1);
    QCOMPARE(bus.exitCount(), 1);
    QCOMPARE(bus.count(SimUsbEvent::Close, JOYSTICK), 1);
    QCOMPARE(bus.count(SimUsbEvent::Close, RUDDER), 1);
    // cleanup() checks that no handle was still open when the library ended.
}

// Reading a FIFO would wait for a writer before the window ever appeared.
void tst_MainWindow::fifoNamedConfigIniIsNotOpened()
{
    // Creates a FIFO named config.ini in the working folder and reports whether anything opened it
    // for reading.
    FifoWitness config(QStringLiteral("config.ini"));
    QVERIFY(config.created());

    createWindow();

    QCOMPARE(chooser()->placeholderText(), QStringLiteral("No compatible devices connected"));
    // The window must have started and shown its placeholder without opening the FIFO.
    QVERIFY2(!config.openedForReading(), "config.ini was opened although it is a FIFO");
}

void tst_MainWindow::windowIconReadOnlyFromARegularFile_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<bool>("iconShown");

    // Only a regular file gives an icon; a FIFO, a symbolic link, a folder or no file at all gives
    // none.
    QTest::newRow("regular file") << "file" << true;
    QTest::newRow("FIFO") << "fifo" << false;
    QTest::newRow("link to a picture") << "link" << false;
    QTest::newRow("folder") << "folder" << false;
    QTest::newRow("missing") << "missing" << false;
}

// The icon is read only from a regular file; a FIFO in its place is never opened, so the window
// appears without waiting for a writer.
void tst_MainWindow::windowIconReadOnlyFromARegularFile()
{
    QFETCH(QString, entry);
    QFETCH(bool, iconShown);
    // The file name the window loads the icon from, relative to the working folder.
    const QString iconFile = QStringLiteral("vorkast_hardware_icon.png");
    QImage picture(32, 32, QImage::Format_RGB32);
    picture.fill(Qt::red);
    QVERIFY(picture.save(QStringLiteral("elsewhere.png")));
    // Created only for the FIFO row, so openedForReading can be checked after the window is built.
    std::unique_ptr<FifoWitness> fifo;
    if (entry == "file")
        QVERIFY(QFile::copy(QStringLiteral("elsewhere.png"), iconFile));
    else if (entry == "fifo")
        fifo = std::make_unique<FifoWitness>(iconFile);
    else if (entry == "link")
        QVERIFY(QFile::link(QStringLiteral("elsewhere.png"), iconFile));
    else if (entry == "folder")
        QVERIFY(QDir().mkdir(iconFile));
    // The FIFO must exist before the window starts, or the row would test nothing.
    if (fifo)
        QVERIFY(fifo->created());

    createWindow();

    if (fifo)
        QVERIFY2(!fifo->openedForReading(), "the icon was opened although it is a FIFO");
    // For a regular file the icon must be the saved red picture; the sample pixel at (8, 8) of a
    // 16-pixel render must be red.
    QCOMPARE(!window->windowIcon().isNull(), iconShown);
    if (iconShown)
        QCOMPARE(window->windowIcon().pixmap(16).toImage().pixelColor(8, 8), QColor(Qt::red));
}

void tst_MainWindow::writesTakeTheRecordAtTheClick_data()
{
    // Which button is clicked, which record it writes, and whether it also saves.
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("hardware");
    QTest::addColumn<bool>("save");

    QTest::newRow("effect apply") << "apply_effect_settings_button" << false << false;
    QTest::newRow("effect save") << "save_effects_settings_button" << false << true;
    QTest::newRow("hardware apply") << "apply_hardware_settings_button_3" << true << false;
    QTest::newRow("hardware save") << "save_hardware_settings_button_2" << true << true;
}

// A field changed after the click, before the posted write runs, is not part of that write.
void tst_MainWindow::writesTakeTheRecordAtTheClick()
{
    QFETCH(QString, button);
    QFETCH(bool, hardware);
    QFETCH(bool, save);
    bus.plugIn(JOYSTICK, 1);
    const auto hardwareRecord = deviceHardwareSettings().encode();
    const auto effectRecord = deviceEffectSettings().encode();
    bus.withDevice(JOYSTICK, [&](SimUsbDevice &device) {
        device.workingHardware.assign(hardwareRecord.begin(), hardwareRecord.end());
        device.workingEffect.assign(effectRecord.begin(), effectRecord.end());
    });
    createWindow();
    poll();
    choose(JOYSTICK);
    // Power limit, and axis 0's total effect strength.
    auto *field = child<QSpinBox>(hardware ? "power_limit" : "total_effect_scale_axis0");
    // Byte offsets the test reads back: 48 for the power limit in the hardware record and 128 for
    // axis 0's total effect scale in the effect record.
    const std::size_t offset = hardware ? 48 : 128;
    field->setValue(33);

    // The click only posts the write. The value changed to 66 before settle() must not end up in
    // it.
    QTest::mouseClick(child<QPushButton>(button), Qt::LeftButton);
    // 66 is set before settle(), so the queued write has not yet run.
    field->setValue(66);
    settle();

    const SimUsbDevice device = bus.deviceSnapshot(JOYSTICK);
    const std::vector<uint8_t> &working = hardware ? device.workingHardware : device.workingEffect;
    const std::vector<uint8_t> &permanent =
        hardware ? device.permanentHardware : device.permanentEffect;
    // Exactly one write reached the device, carrying the value 33 from the time of the click.
    QCOMPARE(device.appliedWrites, 1);
    QCOMPARE(int(working[offset]), 33);
    QCOMPARE(device.saves, save ? 1 : 0);
    if (save)
        QCOMPARE(int(permanent[offset]), 33);
    QVERIFY(answerer->seen.isEmpty());
}

void tst_MainWindow::saveAfterAFailedWriteIsNotCommandedAndIsReported_data()
{
    // true makes a transfer of the write fail on the bus; false keeps the device busy past the
    // wait instead.
    QTest::addColumn<bool>("endPacketFails"); // else the device stays busy past the wait
    QTest::addColumn<QString>("reason");

    QTest::newRow("the write fails on the bus") << true << "USB transfer";
    QTest::newRow("busy past the wait") << false << "still busy";
}

// A trial power limit of 12 was applied but not saved (75 stored); the user saves 30 instead.
void tst_MainWindow::saveAfterAFailedWriteIsNotCommandedAndIsReported()
{
    // The stored power limit is 75; a trial value of 12 sits in the working record only.
    QFETCH(bool, endPacketFails);
    QFETCH(QString, reason);
    bus.plugIn(JOYSTICK, 1);
    // Both copies of the power limit byte are set before the window reads the record, so the page
    // shows the working value 12.
    bus.withDevice(JOYSTICK, [](SimUsbDevice &device) {
        device.permanentHardware[48] = 75;
        device.workingHardware[48] = 12;
    });
    createWindow();
    poll();
    choose(JOYSTICK);
    QCOMPARE(child<QSpinBox>("power_limit")->value(), 12);
    // The user's new value, 30, is what the save button tries to write and then commit.
    child<QSpinBox>("power_limit")->setValue(30);
    bus.clearLog();
    // The failure is set up after selection, so the reads at selection still succeed.
    bus.withDevice(JOYSTICK, [&](SimUsbDevice &device) {
        if (endPacketFails)
            device.transferScript = std::string(9, '.') + "x";
        else
            device.neverLeaveBusy = true;
    });

    click("save_hardware_settings_button_1");

    // The save command is SET 0x02, shown as "S02"; it must not be sent after the write failed.
    // The failure message lists the logged requests.
    QVERIFY2(!requests().contains(QLatin1String("S02")), qPrintable(requests().join(' ')));
    const SimUsbDevice device = bus.deviceSnapshot(JOYSTICK);
    QCOMPARE(device.saves, 0);
    QCOMPARE(int(device.permanentHardware[48]), 75);
    QCOMPARE(answerer->seen.size(), 1);
    QVERIFY(answerer->seen[0].text.contains(
        QLatin1String("hardware settings were not saved to the controller's permanent memory")));
    QVERIFY(answerer->seen[0].text.contains(reason));
}

// QTEST_MAIN supplies main() and a QApplication; the moc include is needed because the Q_OBJECT
// test class is declared in this .cpp file.
QTEST_MAIN(tst_MainWindow)
#include "tst_MainWindow.moc"
