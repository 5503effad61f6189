#pragma once

#include <QDialog>
#include <QList>
#include <QPair>

#include "PointCurve.h"

class QDoubleSpinBox;

namespace Ui {
class CurveEditorDialog;
}

// Modal editor of one spring curve: the graphical editor on the left, the inputs and outputs of
// the 11 points in spin boxes on the right. Both write straight into the caller's curve.
class CurveEditorDialog : public QDialog
{
    Q_OBJECT

public:
    explicit CurveEditorDialog(QWidget *parent = nullptr);
    ~CurveEditorDialog() override;

    void setReferenceLine(float value, bool visible);
    void setFirstOutputFixed(float value, bool fixed);
    void setXRange(float min, float max);
    void setYRange(float min, float max);
    void setColumnLabels(const QString &input, const QString &output);
    void setAxisLabels(const QString &x, const QString &y);
    void setMinimumDistance(float distance);
    void updateReferenceLine();
    // Called once, after the limits; the curve must outlive the dialog.
    void setCurve(PointCurve *curve);
    void onInputChanged(quint8 index, float value);
    void onOutputChanged(quint8 index, float value);

signals:
    // A point was dragged in the graphical editor; spin box edits are not signalled.
    void curveChanged();

private:
    void showEditorCurve();
    void renewInputRange(int index);
    void renewNeighbourRanges(int index);
    bool hasRoomBetweenNeighbours(int index) const;
    QPair<float, float> inputLimits(int index) const;
    void redrawEditor();

    Ui::CurveEditorDialog *ui;
    QList<CurvePoint *> pointRefs;
    QList<QDoubleSpinBox *> inputSpinBoxes;
    QList<QDoubleSpinBox *> outputSpinBoxes;
    float xMin = -100;
    float xMax = 100;
    float yMin = -100;
    float yMax = 100;
    float minimumDistance = 1.0f;
    float fixedFirstOutput = 0;
    bool firstOutputFixed = false;
    bool updatingFromEditor = false;
};
