#pragma once

#include <QVector>
#include <QWidget>
#include <qcustomplot.h>

#include "PointCurve.h"

class QCustomPlotMarker;

namespace Ui {
class CurveEditor;
}

// Graphical editor of one 11-point curve: each point carries a handle that the left mouse button
// drags; the dragged point is written straight into the curve, its input kept between its
// neighbours' inputs with a minimum gap and its output inside the output limits.
class CurveEditor : public QWidget
{
    Q_OBJECT

public:
    explicit CurveEditor(QWidget *parent = nullptr);
    ~CurveEditor() override;

    // The curve must outlive the editor; called once.
    void setCurve(PointCurve *curve);
    void setXRange(float min, float max);
    void setYRange(float min, float max);
    void setReferenceLine(float value, bool visible);
    void setFirstOutputFixed(float value, bool fixed);
    void setMinimumDistance(float distance);
    void setAxisLabels(const QString &x, const QString &y);
    void updateCurveGraph();
    void updateReferenceLine();

signals:
    void curveChanged();

public slots:
    void limitXRange(QCPRange range);
    void limitYRange(QCPRange range);
    void mousePress(QMouseEvent *event);
    void mouseRelease(QMouseEvent *event);
    void mouseMove(QMouseEvent *event);

private:
    void dragTo(const QPointF &pixel);
    float draggedInput(int index, float wanted) const;
    float clampedOutput(float wanted) const;
    void toggleZoom();
    void replot();

    Ui::CurveEditor *ui;
    QVector<double> xData;
    QVector<double> yData;
    QVector<double> lineX;
    QVector<double> lineY;
    bool dragging = false;
    bool zoomed = false;
    QCustomPlotMarker *currentMarker = nullptr;
    QCustomPlotMarker *markers[PointCurve::pointCount] = {};
    PointCurve *curve = nullptr;
    float grabOffsetX = 0;
    float grabOffsetY = 0;
    float xMin = -100;
    float xMax = 100;
    float yMin = -100;
    float yMax = 100;
    float minimumDistance = 1.0f;
    float referenceLineValue = 0;
    bool referenceLineVisible = false;
    float fixedFirstOutput = 0;
    bool firstOutputFixed = false;
};
