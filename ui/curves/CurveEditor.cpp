/*
 * Draws a point curve with QCustomPlot and lets the left mouse button drag its points. mouseMove
 * makes the marker under the pointer current, and mousePress records the offset between the
 * pointer and the marker centre. Each later move writes the clamped point into the curve, emits
 * curveChanged and redraws. Graph 0 is a horizontal reference line across the input range; graph 1
 * is the curve. Axis range changes are cut back to the set limits, and the middle button toggles
 * between fitting the curve and showing the full output range.
 */
#include "CurveEditor.h"

#include <algorithm>
#include <cmath>

#include "QCustomPlotMarker.h"
#include "ui_CurveEditor.h"

namespace {

constexpr int lastPoint = PointCurve::pointCount - 1;

QPointF wholePixel(const QPointF &position)
{
    // Press and move both round, so the recorded offset and later positions convert the same
    // whole-pixel coordinates.
    return QPointF(std::round(position.x()), std::round(position.y()));
}

// An axis and its twin on the opposite side show one range.
void setAxisPair(QCPAxis *axis, QCPAxis *twin, double lower, double upper)
{
    axis->setRange(lower, upper);
    twin->setRange(lower, upper);
}

// A change of the axis comes back through rangeChanged, now inside the limits, and ends there.
void cutToLimits(QCPAxis *axis, QCPAxis *twin, const QCPRange &range, float min, float max)
{
    // Each end is cut separately; with limits -100..100, a range of -150..80 becomes -100..80.
    const float lower = range.lower < min ? min : float(range.lower);
    const float upper = range.upper > max ? max : float(range.upper);
    setAxisPair(axis, twin, lower, upper);
}

} // namespace

CurveEditor::CurveEditor(QWidget *parent)
    : QWidget(parent), ui(new Ui::CurveEditor), xData(PointCurve::pointCount),
      yData(PointCurve::pointCount), lineX(2), lineY(2)
{
    ui->setupUi(this);
    QCustomPlot *plot = ui->customPlot;
    plot->addGraph();
    plot->addGraph();
    // Graph 0 is the reference line and graph 1 the curve; the order of the addGraph calls fixes
    // these indices, which are used throughout.
    plot->graph(0)->setPen(QPen(QBrush(Qt::darkRed), 2));
    plot->graph(1)->setPen(QPen(QBrush(Qt::black), 3));
    plot->xAxis2->setVisible(true);
    plot->xAxis2->setTickLabels(true);
    plot->yAxis2->setVisible(true);
    plot->yAxis2->setTickLabels(true);
    connect(plot->xAxis, QOverload<const QCPRange &>::of(&QCPAxis::rangeChanged), this,
            &CurveEditor::limitXRange);
    connect(plot->yAxis, QOverload<const QCPRange &>::of(&QCPAxis::rangeChanged), this,
            &CurveEditor::limitYRange);
    connect(plot, &QCustomPlot::mousePress, this, &CurveEditor::mousePress);
    connect(plot, &QCustomPlot::mouseRelease, this, &CurveEditor::mouseRelease);
    connect(plot, &QCustomPlot::mouseMove, this, &CurveEditor::mouseMove);
}

CurveEditor::~CurveEditor()
{
    delete ui;
}

void CurveEditor::setCurve(PointCurve *curve)
{
    this->curve = curve;
    // The markers must exist before updateCurveGraph, which moves each one onto its point.
    for (int i = 0; i < PointCurve::pointCount; ++i)
        markers[i] = new QCustomPlotMarker(ui->customPlot, i);
    updateCurveGraph();
    // rescaleAxes fits the axes to both graphs, and the rangeChanged handlers then cut the result
    // back to the limits.
    ui->customPlot->rescaleAxes(false);
    replot();
}

void CurveEditor::setXRange(float min, float max)
{
    xMin = min;
    xMax = max;
    setAxisPair(ui->customPlot->xAxis, ui->customPlot->xAxis2, min, max);
    updateReferenceLine();
}

void CurveEditor::setYRange(float min, float max)
{
    yMin = min;
    yMax = max;
    setAxisPair(ui->customPlot->yAxis, ui->customPlot->yAxis2, min, max);
    updateReferenceLine();
}

void CurveEditor::setReferenceLine(float value, bool visible)
{
    referenceLineValue = value;
    referenceLineVisible = visible;
    updateReferenceLine();
}

void CurveEditor::setFirstOutputFixed(float value, bool fixed)
{
    fixedFirstOutput = value;
    firstOutputFixed = fixed;
}

void CurveEditor::setMinimumDistance(float distance)
{
    minimumDistance = distance;
}

void CurveEditor::setAxisLabels(const QString &x, const QString &y)
{
    ui->customPlot->xAxis->setLabel(x);
    ui->customPlot->xAxis2->setLabel(x);
    ui->customPlot->yAxis->setLabel(y);
    ui->customPlot->yAxis2->setLabel(y);
}

void CurveEditor::updateCurveGraph()
{
    if (!curve)
        return;
    for (int i = 0; i < PointCurve::pointCount; ++i) {
        xData[i] = curve->points[i].in;
        yData[i] = curve->points[i].out;
        markers[i]->moveTo(xData[i], yData[i]);
    }
    // The fixed value replaces only the drawn output; the output stored in the curve's point 0 is
    // left unchanged.
    if (firstOutputFixed)
        yData[0] = fixedFirstOutput;
    ui->customPlot->graph(1)->setData(xData, yData);
}

void CurveEditor::updateReferenceLine()
{
    // The line spans the whole input range at one output value, so it is rebuilt whenever the
    // range or the value changes.
    lineX = {xMin, xMax};
    lineY = {referenceLineValue, referenceLineValue};
    QCPGraph *line = ui->customPlot->graph(0);
    line->setData(lineX, lineY);
    line->setVisible(referenceLineVisible);
    replot();
}

void CurveEditor::limitXRange(QCPRange range)
{
    cutToLimits(ui->customPlot->xAxis, ui->customPlot->xAxis2, range, xMin, xMax);
}

void CurveEditor::limitYRange(QCPRange range)
{
    cutToLimits(ui->customPlot->yAxis, ui->customPlot->yAxis2, range, yMin, yMax);
}

void CurveEditor::mousePress(QMouseEvent *event)
{
    const QPointF pixel = wholePixel(event->position());
    if (event->buttons() & Qt::LeftButton) {
        if (!currentMarker)
            return;
        const QCPItemPosition *centre = currentMarker->tracer->position;
        // The offset keeps the point from jumping to the pointer: a drag places the centre at the
        // pointer minus the offset. Grabbing 2 units right of a centre at x 30 and moving the
        // pointer to x 40 puts the point at 38.
        grabOffsetX = float(ui->customPlot->xAxis->pixelToCoord(pixel.x())) - float(centre->key());
        grabOffsetY =
            float(ui->customPlot->yAxis->pixelToCoord(pixel.y())) - float(centre->value());
        currentMarker->startMoving();
        dragging = true;
    } else if (event->buttons() & Qt::MiddleButton) {
        toggleZoom();
    }
}

void CurveEditor::mouseRelease(QMouseEvent *)
{
    if (currentMarker)
        currentMarker->stopMoving();
    dragging = false;
}

void CurveEditor::mouseMove(QMouseEvent *event)
{
    const QPointF pixel = wholePixel(event->position());
    QCustomPlotMarker *found = ui->customPlot->itemAt<QCustomPlotMarker>(pixel, true);
    if (found) {
        // The first marker found stays current while the pointer is over any marker. During a
        // drag, leaving all markers keeps it current, so the drag continues.
        if (!currentMarker) {
            currentMarker = found;
            currentMarker->startHower();
        }
        if (!dragging)
            return;
    } else {
        if (!currentMarker)
            return;
        if (!dragging) {
            currentMarker->stopHower();
            currentMarker = nullptr;
            return;
        }
    }
    dragTo(pixel);
}

void CurveEditor::dragTo(const QPointF &pixel)
{
    const float x = float(ui->customPlot->xAxis->pixelToCoord(pixel.x()) - grabOffsetX);
    const float y = float(ui->customPlot->yAxis->pixelToCoord(pixel.y()) - grabOffsetY);
    const int i = currentMarker->index;
    curve->points[i].in = draggedInput(i, x);
    // Point 0's output stays at the fixed value when that is on; every other output is clamped to
    // yMin..yMax.
    curve->points[i].out = i == 0 && firstOutputFixed ? fixedFirstOutput : clampedOutput(y);
    emit curveChanged();
    updateCurveGraph();
    replot();
}

float CurveEditor::draggedInput(int index, float wanted) const
{
    // The first and last inputs are pinned to the ends of the input range.
    if (index == 0)
        return xMin;
    if (index == lastPoint)
        return xMax;
    // The limits come from xData, the drawn inputs copied from the curve. With neighbours at 20
    // and 40 and a gap of 1, the allowed range is 21..39: a wanted 45 gives 39 and a wanted 10
    // gives 21.
    const float lower = float(xData[index - 1] + minimumDistance);
    const float upper = float(xData[index + 1] - minimumDistance);
    // Neighbours closer than twice the gap come only from a hand-edited file: there is no
    // place between them, and moving the point would put the inputs out of order.
    if (upper < lower)
        return curve->points[index].in;
    return wanted > upper ? upper : std::max(lower, wanted);
}

float CurveEditor::clampedOutput(float wanted) const
{
    return wanted > yMax ? yMax : std::max(yMin, wanted);
}

void CurveEditor::toggleZoom()
{
    QCustomPlot *plot = ui->customPlot;
    zoomed = !zoomed;
    if (zoomed) {
        // Zooming fits the axes to the curve alone, still cut to the limits by rangeChanged;
        // unzooming restores only the output axis to its full range.
        plot->graph(1)->rescaleAxes(false);
    } else {
        setAxisPair(plot->yAxis, plot->yAxis2, yMin, yMax);
    }
    replot();
}

void CurveEditor::replot()
{
    // This hint leaves the choice between an immediate and a queued repaint to the plot's own
    // settings.
    ui->customPlot->replot(QCustomPlot::rpRefreshHint);
}
