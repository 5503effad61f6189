/*
 * Shows a PointCurve as a read-only QCustomPlot graph inside a bordered frame, and turns a mouse
 * press on the plot into the pressed signal. setCurve keeps only the pointer, and updatePlot
 * copies the points into the single graph each time it runs, then refits the axes. Entering and
 * leaving the widget change the border colour and the plot background together through setLook.
 */
#include "CurveView.h"

#include <QVector>
#include <qcustomplot.h>

#include "ui_CurveView.h"

namespace {

// The plot paints opaquely: a translucent background would be laid over whatever the window
// buffer held (black here), so the tint is mixed with white first.
QColor tintedWhite(const QColor &tint)
{
    // Blends the tint over white by its alpha, in integer arithmetic: (0,120,215) at alpha 20
    // gives (235,245,252), alpha 255 gives the tint itself and alpha 0 gives white.
    const auto mix = [&tint](int channel) { return 255 + (channel - 255) * tint.alpha() / 255; };
    return QColor(mix(tint.red()), mix(tint.green()), mix(tint.blue()));
}

} // namespace

CurveView::CurveView(QWidget *parent) : QWidget(parent), ui(new Ui::CurveView)
{
    ui->setupUi(this);
    QCustomPlot *plot = ui->customPlot;
    plot->addGraph();
    plot->graph(0)->setPen(QPen(QBrush(Qt::black), 2));
    plot->xAxis2->setVisible(true);
    plot->yAxis2->setVisible(true);
    for (QCPAxis *axis : {plot->xAxis, plot->xAxis2, plot->yAxis, plot->yAxis2})
        axis->setTickLabels(false);
    // The ID selector puts the border on the frame and not on its children; setLook rewrites the
    // sheet under the same name.
    ui->frame->setObjectName("myObject");
    ui->frame->setStyleSheet("#myObject { border: 1px solid rgb(200,200,200); }");
    connect(plot, &QCustomPlot::mousePress, this, [this](QMouseEvent *event) {
        event->ignore();
        emit pressed();
    });
}

CurveView::~CurveView()
{
    delete ui;
}

void CurveView::setCurve(PointCurve *curve)
{
    this->curve = curve;
    updatePlot();
}

void CurveView::updatePlot()
{
    QCustomPlot *plot = ui->customPlot;
    if (curve) {
        QVector<double> keys(PointCurve::pointCount);
        QVector<double> values(PointCurve::pointCount);
        for (int i = 0; i < PointCurve::pointCount; ++i) {
            keys[i] = curve->points[i].in;
            values[i] = curve->points[i].out;
        }
        plot->graph(0)->setData(keys, values);
    }
    // Fits both axes to the graph data whether or not a curve is set.
    plot->rescaleAxes(false);
    plot->replot(QCustomPlot::rpRefreshHint);
}

void CurveView::setAxisLabels(const QString &x, const QString &y)
{
    QCustomPlot *plot = ui->customPlot;
    plot->xAxis->setLabel(x);
    plot->yAxis->setLabel(y);
    plot->yAxis2->setLabel(y);
    plot->replot(QCustomPlot::rpRefreshHint);
}

void CurveView::enterEvent(QEnterEvent *)
{
    setLook("rgb(0,120,215)", tintedWhite(QColor(0, 120, 215, 20)));
}

void CurveView::leaveEvent(QEvent *)
{
    setLook("rgb(200,200,200)", Qt::white);
}

void CurveView::setLook(const QString &borderColor, const QColor &background)
{
    ui->frame->setStyleSheet(QString("#myObject { border: 1px solid %1; }").arg(borderColor));
    ui->customPlot->setBackground(QBrush(background));
    ui->customPlot->replot(QCustomPlot::rpRefreshHint);
}
