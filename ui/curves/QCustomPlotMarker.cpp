#include "QCustomPlotMarker.h"

#include <cmath>

QCustomPlotMarker::QCustomPlotMarker(QCustomPlot *plot, int index)
    : QCPItemEllipse(plot), tracer(new QCPItemTracer(plot)), index(index)
{
    // The first and last points of a curve sit in the corners of the axis rectangle: a clipped
    // handle would show only a quarter of itself there and could not be picked outside it. The
    // tracer stays clipped: its crosshair spans its clip rectangle, over the tick labels if that
    // were the whole plot.
    setClipToAxisRect(false);
    tracer->setStyle(QCPItemTracer::tsNone);
    setBrush(QBrush(normalColor));
    setPen(QPen(QBrush(Qt::black), 2));
    setSelectable(true);
    for (QCPItemPosition *corner : {topLeft, bottomRight}) {
        corner->setType(QCPItemPosition::ptAbsolute);
        corner->setParentAnchor(tracer->position);
    }
    topLeft->setCoords(-5, -5);
    bottomRight->setCoords(5, 5);
}

double QCustomPlotMarker::selectTest(const QPointF &pos, bool onlySelectable,
                                     QVariant *details) const
{
    const double distance = QCPItemEllipse::selectTest(pos, onlySelectable, details);
    // The ellipse measures the distance to its rim along the ray from its centre, which has no
    // direction at the centre itself; a click right on the point is the best hit there is.
    return std::isnan(distance) ? 0 : distance;
}

void QCustomPlotMarker::startHower()
{
    setBrush(QBrush(hoverColor));
    parentPlot()->replot(QCustomPlot::rpRefreshHint);
}

void QCustomPlotMarker::stopHower()
{
    setBrush(QBrush(normalColor));
    parentPlot()->replot(QCustomPlot::rpRefreshHint);
}

void QCustomPlotMarker::startMoving()
{
    tracer->setStyle(QCPItemTracer::tsCrosshair);
    parentPlot()->replot(QCustomPlot::rpRefreshHint);
}

void QCustomPlotMarker::stopMoving()
{
    tracer->setStyle(QCPItemTracer::tsNone);
    parentPlot()->replot(QCustomPlot::rpRefreshHint);
}

void QCustomPlotMarker::moveTo(float x, float y)
{
    tracer->position->setCoords(x, y);
    parentPlot()->replot(QCustomPlot::rpRefreshHint);
}
