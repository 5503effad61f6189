#include "WindowPlacement.h"

#include <QtTest>

class tst_WindowPlacement : public QObject
{
    Q_OBJECT

private slots:
    void windowIsCentredOnTheAvailableArea_data();
    void windowIsCentredOnTheAvailableArea();
};

void tst_WindowPlacement::windowIsCentredOnTheAvailableArea_data()
{
    QTest::addColumn<QRect>("area");
    QTest::addColumn<QSize>("window");
    QTest::addColumn<QPoint>("position");

    QTest::newRow("full-HD screen at the origin")
        << QRect(0, 0, 1920, 1080) << QSize(909, 539) << QPoint(505, 270);
    QTest::newRow("panel along the top")
        << QRect(0, 32, 1920, 1048) << QSize(909, 539) << QPoint(505, 286);
    QTest::newRow("second screen to the right")
        << QRect(1920, 0, 2560, 1440) << QSize(909, 539) << QPoint(2745, 450);
    QTest::newRow("screen left of and above the first")
        << QRect(-1280, -1024, 1280, 1024) << QSize(909, 539) << QPoint(-1095, -782);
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

QTEST_GUILESS_MAIN(tst_WindowPlacement)
#include "tst_WindowPlacement.moc"
