#pragma once

#include <QPoint>

class QCustomPlot;

// A hand on a shown plot: moves, presses and drags with real mouse events, aimed in plot
// coordinates of the bottom and left axes.
class PlotMouse
{
public:
    explicit PlotMouse(QCustomPlot *plot);

    QPoint pixelOf(double x, double y) const;
    // Comes in from a corner, as a hand would: a move to where the last test left the mouse is
    // not delivered.
    void hover(const QPoint &pixel) const;
    // Takes hold a few pixels off the point, as a hand would (the exact centre is a hit too), so
    // that the drag carries a grab offset; lets go at the same offset from the target.
    void drag(double fromX, double fromY, double toX, double toY) const;
    void drag(const QPoint &from, const QPoint &to) const;

    static const QPoint grabOffset;

private:
    QCustomPlot *plot;
};
