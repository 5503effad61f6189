/*
 * Edits a SimpleSpringSettings record: a SimpleEffectSettingsWidget handles its strength and a
 * CurveView previews its curve, both pointing into the same record. A click on the preview runs a
 * modal CurveEditorDialog that edits the record's curve in place; the points are copied first so
 * that a cancel can restore them. Title, axis labels and ranges are only stored here and handed to
 * each new dialog.
 */
#include "SimpleSpringSettingsWidget.h"

#include "CurveEditorDialog.h"
#include "SimpleSpringSettings.h"
#include "ui_SimpleSpringSettingsWidget.h"

namespace {

// Compares the floats exactly over all pointCount points; any difference counts as a change.
bool samePoints(const PointCurve &a, const PointCurve &b)
{
    for (int i = 0; i < PointCurve::pointCount; ++i)
        if (a.points[i].in != b.points[i].in || a.points[i].out != b.points[i].out)
            return false;
    return true;
}

} // namespace

SimpleSpringSettingsWidget::SimpleSpringSettingsWidget(QWidget *parent)
    : QWidget(parent), ui(new Ui::SimpleSpringSettingsWidget)
{
    ui->setupUi(this);
    // The strength page's signal is forwarded as this page's own.
    connect(ui->simple_effect_settings_widget, &SimpleEffectSettingsWidget::settingsChanged, this,
            &SimpleSpringSettingsWidget::settingsChanged);
    connect(ui->curveView, &CurveView::pressed, this, &SimpleSpringSettingsWidget::editCurve);
}

SimpleSpringSettingsWidget::~SimpleSpringSettingsWidget()
{
    delete ui;
}

void SimpleSpringSettingsWidget::setSettings(SimpleSpringSettings *settings)
{
    this->settings = settings;
    ui->simple_effect_settings_widget->setSettings(settings);
    ui->curveView->setCurve(settings ? &settings->curve : nullptr);
    updateControls();
}

void SimpleSpringSettingsWidget::updateControls()
{
    ui->simple_effect_settings_widget->updateControls();
    ui->curveView->updatePlot();
}

void SimpleSpringSettingsWidget::setTitle(const QString &title)
{
    this->title = title;
}

void SimpleSpringSettingsWidget::setAxisLabels(const QString &x, const QString &y)
{
    ui->curveView->setAxisLabels(x, y);
    xAxisLabel = x;
    yAxisLabel = y;
}

void SimpleSpringSettingsWidget::setXRange(float min, float max)
{
    xMin = min;
    xMax = max;
}

void SimpleSpringSettingsWidget::setYRange(float min, float max)
{
    yMin = min;
    yMax = max;
}

void SimpleSpringSettingsWidget::editCurve()
{
    CurveEditorDialog dialog(this);
    dialog.setWindowTitle(title);
    dialog.setReferenceLine(referenceLineValue, referenceLineVisible);
    dialog.setFirstOutputFixed(fixedFirstOutput, firstOutputFixed);
    dialog.setXRange(xMin, xMax);
    dialog.setYRange(yMin, yMax);
    dialog.setColumnLabels(xAxisLabel, yAxisLabel);
    // curveChanged is forwarded while the dialog is open.
    connect(&dialog, &CurveEditorDialog::curveChanged, this,
            &SimpleSpringSettingsWidget::settingsChanged);
    if (settings) {
        // The backup is taken before the dialog can touch the record, because the dialog edits the
        // curve in place.
        backupCurve.setPoints(settings->curve);
        dialog.setCurve(&settings->curve);
    }
    const int result = dialog.exec();
    if (settings) {
        // A cancel restores the backup and signals even if nothing was edited, since changes
        // forwarded during the dialog may already have been reported.
        if (result == QDialog::Rejected) {
            settings->curve.setPoints(backupCurve);
            emit settingsChanged();
        } else if (!samePoints(settings->curve, backupCurve)) {
            // Edits typed into the boxes, and any after the last drag, were not signalled yet.
            emit settingsChanged();
        }
    }
    // Redrawn after either outcome, so the preview shows the restored or the edited points.
    ui->curveView->updatePlot();
}
