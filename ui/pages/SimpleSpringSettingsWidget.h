#pragma once

#include <QString>
#include <QWidget>

#include "PointCurve.h"

struct SimpleSpringSettings;

namespace Ui {
class SimpleSpringSettingsWidget;
}

// A spring shaped by a curve: the total strength above, the curve below; a click on the curve
// opens the curve editor dialog on the record's curve.
class SimpleSpringSettingsWidget : public QWidget
{
    Q_OBJECT

public:
    explicit SimpleSpringSettingsWidget(QWidget *parent = nullptr);
    ~SimpleSpringSettingsWidget() override;

    void setSettings(SimpleSpringSettings *settings);
    void updateControls();
    // The curve editor dialog's window title.
    void setTitle(const QString &title);
    // The curve view's axis labels and the dialog's column labels.
    void setAxisLabels(const QString &x, const QString &y);
    // The dialog's limits; the curve view is not affected.
    void setXRange(float min, float max);
    void setYRange(float min, float max);

signals:
    void settingsChanged();
    void springCurveChanged(PointCurve curve);

private:
    void editCurve();

    Ui::SimpleSpringSettingsWidget *ui;
    SimpleSpringSettings *settings = nullptr;
    PointCurve backupCurve;
    QString title = "Spring";
    QString xAxisLabel;
    QString yAxisLabel;
    float xMin = -100;
    float xMax = 100;
    float yMin = -100;
    float yMax = 100;
    float referenceLineValue = 0;
    bool referenceLineVisible = false;
    float fixedFirstOutput = 0;
    bool firstOutputFixed = false;
};
