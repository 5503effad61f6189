#include "CurveEditorDialog.h"

#include <QDoubleSpinBox>

#include <utility>

#include "ui_CurveEditorDialog.h"

namespace {

constexpr int lastPoint = PointCurve::pointCount - 1;

} // namespace

CurveEditorDialog::CurveEditorDialog(QWidget *parent)
    : QDialog(parent), ui(new Ui::CurveEditorDialog)
{
    ui->setupUi(this);
    for (int i = 0; i < PointCurve::pointCount; ++i) {
        inputSpinBoxes.append(findChild<QDoubleSpinBox *>(QString("input_%1").arg(i)));
        outputSpinBoxes.append(findChild<QDoubleSpinBox *>(QString("output_%1").arg(i)));
    }
    ui->input_0->setEnabled(false);
    ui->input_10->setEnabled(false);
    connect(ui->curveEditor, &CurveEditor::curveChanged, this, &CurveEditorDialog::showEditorCurve);
}

CurveEditorDialog::~CurveEditorDialog()
{
    delete ui;
}

void CurveEditorDialog::setReferenceLine(float value, bool visible)
{
    ui->curveEditor->setReferenceLine(value, visible);
}

void CurveEditorDialog::setFirstOutputFixed(float value, bool fixed)
{
    ui->curveEditor->setFirstOutputFixed(value, fixed);
    fixedFirstOutput = value;
    firstOutputFixed = fixed;
    if (fixed)
        ui->output_0->setEnabled(false);
}

void CurveEditorDialog::setXRange(float min, float max)
{
    xMin = min;
    xMax = max;
    ui->curveEditor->setXRange(min, max);
}

void CurveEditorDialog::setYRange(float min, float max)
{
    yMin = min;
    yMax = max;
    ui->curveEditor->setYRange(min, max);
}

void CurveEditorDialog::setColumnLabels(const QString &input, const QString &output)
{
    ui->input_label->setText(input);
    ui->output_label->setText(output);
}

void CurveEditorDialog::setAxisLabels(const QString &x, const QString &y)
{
    ui->curveEditor->setAxisLabels(x, y);
}

void CurveEditorDialog::setMinimumDistance(float distance)
{
    ui->curveEditor->setMinimumDistance(distance);
    minimumDistance = distance;
}

void CurveEditorDialog::updateReferenceLine()
{
    ui->curveEditor->updateReferenceLine();
}

void CurveEditorDialog::setCurve(PointCurve *curve)
{
    pointRefs.clear();
    for (CurvePoint &point : curve->points)
        pointRefs.append(&point);
    for (int i = 0; i < PointCurve::pointCount; ++i) {
        renewInputRange(i);
        outputSpinBoxes[i]->setRange(yMin, yMax);
        inputSpinBoxes[i]->setValue(pointRefs[i]->in);
        outputSpinBoxes[i]->setValue(pointRefs[i]->out);
        const quint8 index = quint8(i);
        connect(inputSpinBoxes[i], &QDoubleSpinBox::valueChanged, this,
                [this, index](double value) { onInputChanged(index, float(value)); });
        connect(outputSpinBoxes[i], &QDoubleSpinBox::valueChanged, this,
                [this, index](double value) { onOutputChanged(index, float(value)); });
    }
    ui->curveEditor->setCurve(curve);
    ui->curveEditor->updateReferenceLine();
}

void CurveEditorDialog::onInputChanged(quint8 index, float)
{
    if (updatingFromEditor || index >= pointRefs.size())
        return;
    renewInputRange(index);
    if (!hasRoomBetweenNeighbours(index))
        return;
    pointRefs[index]->in = float(inputSpinBoxes[index]->value());
    renewNeighbourRanges(index);
    redrawEditor();
}

void CurveEditorDialog::onOutputChanged(quint8 index, float value)
{
    if (updatingFromEditor || index >= pointRefs.size())
        return;
    pointRefs[index]->out = value;
    redrawEditor();
}

void CurveEditorDialog::showEditorCurve()
{
    // A range change may clamp and emit; the guard keeps that from writing back. The ranges are
    // renewed first so that no box shows a dragged value cut to its neighbours' old places.
    updatingFromEditor = true;
    for (int i = 0; i < pointRefs.size(); ++i) {
        renewInputRange(i);
        inputSpinBoxes[i]->setValue(pointRefs[i]->in);
        outputSpinBoxes[i]->setValue(pointRefs[i]->out);
    }
    updatingFromEditor = false;
    emit curveChanged();
}

// Otherwise a neighbour's box keeps refusing keystrokes for the room this point has just left.
void CurveEditorDialog::renewNeighbourRanges(int index)
{
    // A box whose shown value lies just outside its new range (a dragged point between tenths)
    // would correct itself and write that back.
    const bool wasUpdating = std::exchange(updatingFromEditor, true);
    for (int neighbour : {index - 1, index + 1}) {
        if (neighbour >= 0 && neighbour < pointRefs.size())
            renewInputRange(neighbour);
    }
    updatingFromEditor = wasUpdating;
}

void CurveEditorDialog::renewInputRange(int index)
{
    const QPair<float, float> limits = inputLimits(index);
    if (limits.first > limits.second) {
        const float input = pointRefs[index]->in;
        inputSpinBoxes[index]->setRange(input, input);
    } else {
        inputSpinBoxes[index]->setRange(limits.first, limits.second);
    }
}

// Neighbours closer than twice the gap come only from a hand-edited file; the point between them
// stays where it is, so that the inputs remain in order.
bool CurveEditorDialog::hasRoomBetweenNeighbours(int index) const
{
    const QPair<float, float> limits = inputLimits(index);
    return limits.first <= limits.second;
}

QPair<float, float> CurveEditorDialog::inputLimits(int index) const
{
    const float lower = index == 0 ? xMin : pointRefs[index - 1]->in + minimumDistance;
    const float upper = index == lastPoint ? xMax : pointRefs[index + 1]->in - minimumDistance;
    return {lower, upper};
}

void CurveEditorDialog::redrawEditor()
{
    ui->curveEditor->updateCurveGraph();
    ui->curveEditor->updateReferenceLine();
}
