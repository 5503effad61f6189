/*
 * Checks how the main window sizes itself when space is short. Each test builds a MainWindow in
 * its own temporary working folder. It then plugs simulated devices into SimUsbBus and picks them
 * in the device combo box as a user would. The window's minimum, opened and hinted sizes are
 * compared with a 1280 x 720 limit or with the primary screen's available area, and the page
 * scroll area is walked tab by tab. init and cleanup reset the shared bus and swap the current
 * directory around every test, so the config.ini and i18n files a test writes never reach the next
 * one.
 */
#include "MainWindow.h"
#include "SettingsUiBackgroundThread.h"
#include "SimUsbBus.h"

#include <QApplication>
#include <QComboBox>
#include <QLayout>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

namespace {

// What a 1366 x 768 laptop screen, or a 1080p screen at 150 % scaling, leaves for windows.
const QSize SMALL_SCREEN(1280, 720);

// The product ID at position k is plugged in by select(k), and k is also the combo index chosen
// there; kinds 0 to 4 are named, in this order, in minimumFitsASmallScreen_data.
const QList<uint16_t> PRODUCT_IDS = {0x55F0, 0x58F9, 0x5968, 0x59D7, 0x55F1};

// The smallest size the window manager lets the user give the window, and the smallest its
// layout can show.
QSize effectiveMinimum(QWidget &window)
{
    // Makes the layout recompute now, so the hint below includes pages that a just-selected device
    // added instead of a stale, pending layout.
    window.layout()->activate();
    // expandedTo takes the larger value in each dimension: a hint of 900 x 600 and a set minimum
    // of 1000 x 500 give 1000 x 600.
    return window.minimumSizeHint().expandedTo(window.minimumSize());
}

QString sizeText(const QSize &size)
{
    // Gives text such as "1280 x 720" for failure messages.
    return QStringLiteral("%1 x %2").arg(size.width()).arg(size.height());
}

} // namespace

class tst_MainWindowSize : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void minimumFitsASmallScreen_data();
    void minimumFitsASmallScreen();
    void opensWithinTheScreenAndEveryPageCanBeReached_data();
    void opensWithinTheScreenAndEveryPageCanBeReached();
    void selectingADeviceGrowsTheWindowUpToTheScreen();

private:
    void createWindow(const QStringList &arguments);
    void select(int deviceKind);
    void settle();
    template <typename T> T *child(const char *name) const;

    // A process-wide singleton, so devices plugged in by one test would still be there for the
    // next without the reset in init.
    SimUsbBus &bus = SimUsbBus::instance();
    // Held by pointer so that init can create a fresh folder for each test and cleanup can delete
    // it after switching back out of it.
    std::unique_ptr<QTemporaryDir> workFolder;
    QString previousFolder;
    std::unique_ptr<MainWindow> window;
    // Borrowed from the window through the workerCreated callback, not owned here.
    SettingsUiBackgroundThread *worker = nullptr;
};

void tst_MainWindowSize::init()
{
    bus.reset();
    workFolder = std::make_unique<QTemporaryDir>();
    QVERIFY(workFolder->isValid());
    // The language rows write config.ini and i18n/ relative to the current folder, so each test
    // works in its own empty one and restores the old path afterwards.
    previousFolder = QDir::currentPath();
    QVERIFY(QDir::setCurrent(workFolder->path()));
}

void tst_MainWindowSize::cleanup()
{
    window.reset();
    // Cleared so that QVERIFY(worker) in the next createWindow can only pass through that window's
    // own callback.
    worker = nullptr;
    QDir::setCurrent(previousFolder);
    workFolder.reset();
}

void tst_MainWindowSize::createWindow(const QStringList &arguments)
{
    MainWindowOptions options;
    options.arguments = arguments;
    // The callback fires during the MainWindow constructor; QVERIFY(worker) fails if it never did.
    options.workerCreated = [this](SettingsUiBackgroundThread *created) { worker = created; };
    window = std::make_unique<MainWindow>(options);
    QVERIFY(worker);
    // BlockingQueuedConnection runs the lambda in the worker's thread, where its QTimer lives, and
    // returns only once the timer is stopped; from then on device checks happen only when select
    // requests them.
    QMetaObject::invokeMethod(
        worker, [this] { worker->findChild<QTimer *>()->stop(); }, Qt::BlockingQueuedConnection);
    window->show();
    // Layout and resize work posted by show is handled by settle only once the window is actually
    // exposed.
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    settle();
}

// A device of the kind plugged in, listed and chosen as the user would.
void tst_MainWindowSize::select(int deviceKind)
{
    bus.plugIn(PRODUCT_IDS.at(deviceKind), uint8_t(deviceKind));
    // Runs the check synchronously in the worker's thread; settle then lets the signals it queued
    // for the GUI thread arrive and fill the combo box.
    QMetaObject::invokeMethod(worker, &SettingsUiBackgroundThread::checkDeviceConnections,
                              Qt::BlockingQueuedConnection);
    settle();
    auto *chooser = child<QComboBox>("devices_combo_box");
    chooser->setCurrentIndex(deviceKind);
    // setCurrentIndex alone does not emit activated, which Qt emits only for user interaction, so
    // it is emitted here to take the user's path.
    emit chooser->activated(deviceKind);
    settle();
    // The reboot button becomes visible only once the device's pages are shown, which proves the
    // selection took effect.
    QVERIFY(child<QPushButton>("reboot_button")->isVisible());
}

void tst_MainWindowSize::settle()
{
    // One processEvents pass handles only what is already queued; events posted while handling it,
    // such as layout requests after a resize, need further passes.
    for (int round = 0; round < 3; ++round)
        QCoreApplication::processEvents();
}

template <typename T> T *tst_MainWindowSize::child(const char *name) const
{
    // qFatal ends the whole run, because QVERIFY cannot be used in a function that returns a
    // pointer.
    T *found = window->findChild<T *>(name);
    if (!found)
        qFatal("no child %s", name);
    return found;
}

void tst_MainWindowSize::minimumFitsASmallScreen_data()
{
    QTest::addColumn<int>("deviceKind"); // -1: none selected
    QTest::addColumn<QString>("mode");   // "advanced", a language code, or empty

    // One row with no device plus three per kind (plain, advanced, German) gives 16 rows.
    QTest::newRow("no device") << -1 << QString();
    const QStringList kinds = {"generic", "joystick", "rudder", "wheel", "collective"};
    for (int kind = 0; kind < kinds.size(); ++kind) {
        QTest::addRow("%s", qPrintable(kinds.at(kind))) << kind << QString();
        QTest::addRow("%s, advanced", qPrintable(kinds.at(kind))) << kind << "advanced";
        QTest::addRow("%s, German", qPrintable(kinds.at(kind))) << kind << "de";
    }
}

void tst_MainWindowSize::minimumFitsASmallScreen()
{
    QFETCH(int, deviceKind);
    QFETCH(QString, mode);
    QStringList arguments = {"vorkast-setup"};
    // "advanced" is passed as a command-line argument. A language code installs its .qm file under
    // ./i18n and sets UI/lang in ./config.ini before the window is built; the temporary QSettings
    // writes to disk when it is destroyed at the end of the statement.
    if (mode == "advanced") {
        arguments << mode;
    } else if (!mode.isEmpty()) {
        QVERIFY(QDir().mkpath("i18n"));
        QVERIFY(QFile::copy(VORKAST_SETUP_I18N_DIR "/hardware_settings_ui_" + mode + ".qm",
                            "i18n/hardware_settings_ui_" + mode + ".qm"));
        QSettings(QDir::currentPath() + "/config.ini", QSettings::IniFormat)
            .setValue("UI/lang", mode);
    }
    createWindow(arguments);
    if (deviceKind >= 0)
        select(deviceKind);

    const QSize minimum = effectiveMinimum(*window);
    QVERIFY2(minimum.width() <= SMALL_SCREEN.width() && minimum.height() <= SMALL_SCREEN.height(),
             qPrintable("minimum " + sizeText(minimum)));
}

// The offscreen screen is smaller than the window's pages: the window opens within it, the device
// buttons stay on it, and the pages scroll down to their last buttons, never sideways.
void tst_MainWindowSize::opensWithinTheScreenAndEveryPageCanBeReached_data()
{
    QTest::addColumn<int>("deviceKind");
    QTest::newRow("joystick") << 1;
    QTest::newRow("wheel") << 3;
}

void tst_MainWindowSize::opensWithinTheScreenAndEveryPageCanBeReached()
{
    QFETCH(int, deviceKind);
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    createWindow({"vorkast-setup"});
    select(deviceKind);
    // Confirms the premise: on a screen tall enough for the pages, the scrolling checks below
    // would prove nothing.
    QVERIFY2(window->sizeHint().height() > area.height(), "the screen is not small enough");
    window->move(area.topLeft());
    settle();

    // frameGeometry includes the window decorations, so the whole frame has to fit inside the
    // available area.
    QVERIFY2(area.contains(window->frameGeometry()), qPrintable(sizeText(window->size())));
    for (const char *name : {"dfu_mode_button", "reboot_button"}) {
        auto *button = child<QPushButton>(name);
        // Each button mapped into window coordinates must lie wholly inside the window, not cut
        // off at its edge.
        QVERIFY2(
            window->rect().contains(QRect(button->mapTo(window.get(), QPoint()), button->size())),
            name);
    }
    auto *pages = child<QScrollArea>("pages_scroll_area");
    auto *tabs = child<QTabWidget>("main_tab_widget");
    QVERIFY(pages->verticalScrollBar()->isVisible());
    for (int page = 0; page < tabs->count(); ++page) {
        tabs->setCurrentIndex(page);
        settle();
        QVERIFY2(!pages->horizontalScrollBar()->isVisible(), qPrintable(tabs->tabText(page)));
        const QList<QPushButton *> buttons = tabs->currentWidget()->findChildren<QPushButton *>();
        // The last button in findChildren order; ensureWidgetVisible with zero margins scrolls
        // just far enough to bring it into view, and it must then fit the viewport entirely.
        QPushButton *last = buttons.last();
        pages->ensureWidgetVisible(last, 0, 0);
        const QRect inViewport(last->mapTo(pages->viewport(), QPoint()), last->size());
        QVERIFY2(pages->viewport()->rect().contains(inViewport), qPrintable(last->objectName()));
    }
    const QString grabs = qEnvironmentVariable("VORKAST_GRAB_DIR");
    // When VORKAST_GRAB_DIR is set, a screenshot is saved for each data row, named after its tag.
    if (!grabs.isEmpty())
        QVERIFY(window->grab().save(grabs + "/setup-" + QTest::currentDataTag() + ".png"));
}

// Choosing a device shows its pages and buttons: the window grows to show them whole as far as
// the screen allows, and at the size it asks for nothing scrolls.
void tst_MainWindowSize::selectingADeviceGrowsTheWindowUpToTheScreen()
{
    createWindow({"vorkast-setup"});
    const QSize opened = window->size();
    select(1);
    settle();

    // The frame size is what the decorations add to the client size; subtracting it turns the
    // screen's available area into the largest client size.
    const QSize frame = window->frameGeometry().size() - window->size();
    const QSize screen = QGuiApplication::primaryScreen()->availableGeometry().size() - frame;
    QVERIFY2(window->height() > opened.height(), qPrintable(sizeText(window->size())));
    // For example, opened 800 x 500, hint 1000 x 1400, screen 1280 x 720 and frame 0 x 30: the
    // screen allows 1280 x 690, the bounded hint is 1000 x 690, and expanding by the opened size
    // keeps 1000 x 690.
    QCOMPARE(window->size(), opened.expandedTo(window->sizeHint().boundedTo(screen)));

    // At its own size hint the window must need no scroll bar in either direction.
    window->resize(window->sizeHint());
    settle();
    auto *pages = child<QScrollArea>("pages_scroll_area");
    QVERIFY(!pages->verticalScrollBar()->isVisible());
    QVERIFY(!pages->horizontalScrollBar()->isVisible());
}

QTEST_MAIN(tst_MainWindowSize)
#include "tst_MainWindowSize.moc"
