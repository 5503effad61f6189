#pragma once

#include <QColor>
#include <qcustomplot.h>

// A round handle of 10 x 10 pixels standing on one curve point; the tracer holds the point
// in plot coordinates and shows a crosshair through it while the point is moved.
class QCustomPlotMarker : public QCPItemEllipse
{
    Q_OBJECT

public:
    QCustomPlotMarker(QCustomPlot *plot, int index);

    double selectTest(const QPointF &pos, bool onlySelectable,
                      QVariant *details = nullptr) const override;

    QCPItemTracer *const tracer;
    const QColor normalColor = Qt::white;
    const QColor hoverColor = Qt::red;
    const int index;

public slots:
    void startHower();
    void stopHower();
    void startMoving();
    void stopMoving();
    void moveTo(float x, float y);
};
