/*
 * Builds the main window and checks its size rules. The smallest size it accepts must fit a 1280 x
 * 720 work area, with or without devices and with the telemetry override on or off. When placed on
 * a given screen area, the window must open inside that area, and its status panel may scroll only
 * vertically, and only where the area is short. Each test owns its window through WindowUnderTest.
 * Simulated devices are cleared before every data row, and the whole run works inside a temporary
 * folder.
 */
#include "EngineParts.h"
#include "MainWindow.h"
#include "MakerSite.h"
#include "SimulatedHid.h"
#include "WindowPlacement.h"

#include <QCheckBox>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

namespace {

// What a 1366 x 768 laptop screen, or a 1080p screen at 150 % scaling, leaves for windows.
const QSize SMALL_SCREEN(1280, 720);
// A 1366 x 768 laptop screen with a 40 pixel panel along its bottom edge.
const QRect LAPTOP_AREA(0, 0, 1366, 768 - 40);

// A window as main builds it; its engine is freed as main frees it, also when a check fails.
struct WindowUnderTest
{
    // Members initialise in declaration order, so engine is read from a window that is already
    // built.
    std::unique_ptr<MainWindow> window = std::make_unique<MainWindow>();
    EngineParts engine = window->engineParts();

    ~WindowUnderTest()
    {
        // The window is destroyed before the engine parts are released, and this order holds even
        // when a failed check returns early.
        window.reset();
        engine.release();
    }
    template <typename T> T *child(const char *name) const
    {
        // qFatal ends the whole run instead of returning null, so callers can dereference the
        // result directly.
        T *found = window->findChild<T *>(name);
        if (!found)
            qFatal("no child %s", name);
        return found;
    }
};

// The smallest size the window manager lets the user give the window, and the smallest its
// layout can show.
QSize effectiveMinimum(QWidget &window)
{
    // Activating first makes the hint reflect the current contents, such as rows just enabled by
    // the override switch. expandedTo then takes the larger value on each side: a hint of 900 x
    // 650 with a minimum size of 1000 x 600 gives 1000 x 650.
    window.layout()->activate();
    return window.minimumSizeHint().expandedTo(window.minimumSize());
}

// Whether the widget, scrolled into view, lies wholly inside the scroll area's viewport.
bool reachable(QScrollArea *area, QWidget *widget)
{
    // Zero margins scroll only as far as needed. The widget's origin is then mapped into viewport
    // coordinates, so any clipped edge makes the containment check fail.
    area->ensureWidgetVisible(widget, 0, 0);
    const QRect inViewport(widget->mapTo(area->viewport(), QPoint(0, 0)), widget->size());
    return area->viewport()->rect().contains(inViewport);
}

} // namespace

class tst_MainWindowSize : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void minimumFitsASmallScreen_data();
    void minimumFitsASmallScreen();
    void opensWithinTheScreenAndEveryRowCanBeReached_data();
    void opensWithinTheScreenAndEveryRowCanBeReached();

private:
    QTemporaryDir folder;
    QString startFolder;
};

void tst_MainWindowSize::initTestCase()
{
    QVERIFY(folder.isValid());
    // The folder being entered is removed together with the test object, so every relative path
    // used during the run lands there. The starting folder is restored in cleanupTestCase.
    startFolder = QDir::currentPath();
    QVERIFY(QDir::setCurrent(folder.path()));
    // The update check finds nothing listening on loopback.
    qputenv(MakerSite::BASE_URL_VARIABLE, "http://127.0.0.1:1");
}

void tst_MainWindowSize::init()
{
    // Runs before every data row, so devices plugged in one row never carry over into the next.
    SimulatedHid::reset();
}

void tst_MainWindowSize::cleanupTestCase()
{
    QDir::setCurrent(startFolder);
}

void tst_MainWindowSize::minimumFitsASmallScreen_data()
{
    QTest::addColumn<bool>("devices");
    QTest::addColumn<bool>("override");

    QTest::newRow("no device") << false << false;
    QTest::newRow("no device, override on") << false << true;
    QTest::newRow("three devices, override on") << true << true;
}

void tst_MainWindowSize::minimumFitsASmallScreen()
{
    QFETCH(bool, devices);
    QFETCH(bool, override);
    if (devices) {
        // Devices are plugged before the window is constructed.
        SimulatedHid::plug(0x58F9);
        SimulatedHid::plug(0x5968);
        SimulatedHid::plug(0x55F1);
    }
    WindowUnderTest built;
    built.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(built.window.get()));
    if (devices)
        QTRY_VERIFY(built.child<QLineEdit>("throttle_state")->text().startsWith("Connected"));
    built.child<QCheckBox>("telemetry_override")->setChecked(override);
    // Confirms that the switch took effect before the window is measured.
    QVERIFY(built.child<QPushButton>("reset_telemetry_button")->isEnabled() == override);

    const QSize minimum = effectiveMinimum(*built.window);
    // For example, a minimum of 1300 x 700 fails on width and prints that size.
    QVERIFY2(minimum.width() <= SMALL_SCREEN.width() && minimum.height() <= SMALL_SCREEN.height(),
             qPrintable(QString("minimum %1 x %2").arg(minimum.width()).arg(minimum.height())));
}

void tst_MainWindowSize::opensWithinTheScreenAndEveryRowCanBeReached_data()
{
    QTest::addColumn<QRect>("area");
    QTest::addColumn<bool>("scrolls");

    // The laptop area is 728 pixels tall, short enough to force vertical scrolling; the larger
    // area, 960 pixels tall, is expected to show every row without it.
    QTest::newRow("laptop") << LAPTOP_AREA << true;
    QTest::newRow("large screen") << QRect(0, 0, 1600, 1000 - 40) << false;
}

void tst_MainWindowSize::opensWithinTheScreenAndEveryRowCanBeReached()
{
    QFETCH(QRect, area);
    QFETCH(bool, scrolls);
    WindowUnderTest built;
    MainWindow &window = *built.window;
    showWindowOn(window, area);
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    // frameGeometry includes the window manager's decorations, so the title bar must fit inside
    // the area too.
    QVERIFY2(area.contains(window.frameGeometry()),
             qPrintable(QString("window %1 x %2").arg(window.width()).arg(window.height())));
    auto *panel = built.child<QScrollArea>("status_scroll_area");
    QCOMPARE(panel->verticalScrollBar()->isVisible(), scrolls);
    QVERIFY2(!panel->horizontalScrollBar()->isVisible(), "the status panel scrolls sideways");
    for (const char *lastRow : {"on_ground_state_button", "reset_telemetry_button"})
        QVERIFY2(reachable(panel, built.child<QWidget>(lastRow)), lastRow);
    // A screenshot is saved only when this variable names a folder, and the file is named after
    // the data row.
    const QString grabs = qEnvironmentVariable("VORKAST_GRAB_DIR");
    if (!grabs.isEmpty())
        QVERIFY(window.grab().save(grabs + "/wayfarer-" + QTest::currentDataTag() + ".png"));
}

QTEST_MAIN(tst_MainWindowSize)
#include "tst_MainWindowSize.moc"
