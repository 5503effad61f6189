/*
 * Data-driven Qt tests for two placement helpers: centredWindowPosition, which the rows expect to
 * put a window in the middle of a screen's available area, and firstWindowSize, which they expect
 * to cap a wanted size by that area less the window frame. Each _data method adds one row per
 * case, and QFETCH reads the columns back by name in the matching test, so the names and types
 * must agree in both.
 */
#include "WindowPlacement.h"

#include <QtTest>

class tst_WindowPlacement : public QObject
{
    Q_OBJECT

private slots:
    void windowIsCentredOnTheAvailableArea_data();
    void windowIsCentredOnTheAvailableArea();
    void firstSizeIsBoundedByTheAvailableArea_data();
    void firstSizeIsBoundedByTheAvailableArea();
};

void tst_WindowPlacement::windowIsCentredOnTheAvailableArea_data()
{
    QTest::addColumn<QRect>("area");
    QTest::addColumn<QSize>("window");
    QTest::addColumn<QPoint>("position");

    // The expected corner is the area's left plus (area width − window width) / 2, and its top
    // likewise: (1920 − 909) / 2 = 505 and (1080 − 539) / 2 = 270, while the panel row adds its
    // offset, 32 + 509 / 2 = 286.
    QTest::newRow("full-HD screen at the origin")
        << QRect(0, 0, 1920, 1080) << QSize(909, 539) << QPoint(505, 270);
    QTest::newRow("panel along the top")
        << QRect(0, 32, 1920, 1048) << QSize(909, 539) << QPoint(505, 286);
    QTest::newRow("second screen to the right")
        << QRect(1920, 0, 2560, 1440) << QSize(909, 539) << QPoint(2745, 450);
    QTest::newRow("screen left of and above the first")
        << QRect(-1280, -1024, 1280, 1024) << QSize(909, 539) << QPoint(-1095, -782);
    // A negative gap rounds toward zero, not down: (1023 − 1100) / 2 = −38, not −39; in the next
    // row the top is 50 + (500 − 539) / 2 = 50 − 19 = 31.
    QTest::newRow("window wider than the screen truncates toward zero")
        << QRect(0, 0, 1023, 768) << QSize(1100, 539) << QPoint(-38, 114);
    QTest::newRow("window larger than a shifted screen")
        << QRect(100, 50, 1023, 500) << QSize(1100, 539) << QPoint(62, 31);
}

void tst_WindowPlacement::windowIsCentredOnTheAvailableArea()
{
    QFETCH(QRect, area);
    QFETCH(QSize, window);
    QFETCH(QPoint, position);
    QCOMPARE(centredWindowPosition(area, window), position);
}

void tst_WindowPlacement::firstSizeIsBoundedByTheAvailableArea_data()
{
    QTest::addColumn<QRect>("area");
    QTest::addColumn<QSize>("frame");
    QTest::addColumn<QSize>("wanted");
    QTest::addColumn<QSize>("size");

    QTest::newRow("large screen: as wanted")
        << QRect(0, 0, 1600, 960) << QSize(4, 30) << QSize(1232, 844) << QSize(1232, 844);
    // Each side is capped at the area less the frame: 736 − 30 = 706 for the height, while the
    // wanted width of 1232 fits within 1366 − 4.
    QTest::newRow("laptop with a panel: height bounded less the frame")
        << QRect(0, 32, 1366, 736) << QSize(4, 30) << QSize(1232, 844) << QSize(1232, 706);
    QTest::newRow("1080p at 150 %: height bounded")
        << QRect(0, 0, 1280, 720) << QSize(0, 0) << QSize(1232, 844) << QSize(1232, 720);
    QTest::newRow("narrow screen: both bounded")
        << QRect(1920, 0, 1024, 600) << QSize(2, 2) << QSize(1232, 844) << QSize(1022, 598);
    QTest::newRow("exactly the area")
        << QRect(0, 0, 1280, 720) << QSize(0, 0) << QSize(1280, 720) << QSize(1280, 720);
}

void tst_WindowPlacement::firstSizeIsBoundedByTheAvailableArea()
{
    QFETCH(QRect, area);
    QFETCH(QSize, frame);
    QFETCH(QSize, wanted);
    QFETCH(QSize, size);
    QCOMPARE(firstWindowSize(area, frame, wanted), size);
}

QTEST_GUILESS_MAIN(tst_WindowPlacement)
#include "tst_WindowPlacement.moc"
