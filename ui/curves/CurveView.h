#pragma once

#include <QWidget>

#include "PointCurve.h"

namespace Ui {
class CurveView;
}

// Read-only preview of one spring curve; its frame lights up under the mouse to show that a
// click opens the editor.
class CurveView : public QWidget
{
    Q_OBJECT

public:
    explicit CurveView(QWidget *parent = nullptr);
    ~CurveView() override;

    // Not copied: every updatePlot draws what the curve holds at that moment.
    void setCurve(PointCurve *curve);
    void updatePlot();
    void setAxisLabels(const QString &x, const QString &y);

signals:
    void pressed();

protected:
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    void setLook(const QString &borderColor, const QColor &background);

    Ui::CurveView *ui;
    PointCurve *curve = nullptr;
};
