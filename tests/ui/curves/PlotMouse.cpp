/*
 * Turns plot coordinates into widget pixels and replays hover, press, move and release events on
 * the plot.
 */
#include "PlotMouse.h"

#include <QtTest>
#include <qcustomplot.h>

// Three pixels right of and two below the aimed point.
const QPoint PlotMouse::grabOffset(3, 2);

PlotMouse::PlotMouse(QCustomPlot *plot) : plot(plot) {}

QPoint PlotMouse::pixelOf(double x, double y) const
{
    // Rounded to the nearest pixel, so a round trip through pixels can be off by up to half a
    // pixel.
    return QPoint(qRound(plot->xAxis->coordToPixel(x)), qRound(plot->yAxis->coordToPixel(y)));
}

void PlotMouse::hover(const QPoint &pixel) const
{
    // The first move starts from a fixed spot, so the second is always a real change.
    QTest::mouseMove(plot, QPoint(1, 1));
    QTest::mouseMove(plot, pixel);
}

void PlotMouse::drag(double fromX, double fromY, double toX, double toY) const
{
    drag(pixelOf(fromX, fromY) + grabOffset, pixelOf(toX, toY) + grabOffset);
}

void PlotMouse::drag(const QPoint &from, const QPoint &to) const
{
    hover(from);
    QTest::mousePress(plot, Qt::LeftButton, {}, from);
    QTest::mouseMove(plot, to);
    QTest::mouseRelease(plot, Qt::LeftButton, {}, to);
}
