/*
 * Checks CurveView, a plot of a PointCurve inside a frame named myObject. Pressing any mouse
 * button emits pressed, the plot redraws from the curve whenever updatePlot is called, and
 * entering and leaving the view swap the frame's border style and the tint of the plot background.
 * Each test gets a new 400 by 200 view, shown and exposed so that grabs render it.
 */
#include "CurveView.h"

#include <QEnterEvent>
#include <QtTest>
#include <qcustomplot.h>

class tst_CurveView : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void everyButtonPressEmitsPressed_data();
    void everyButtonPressEmitsPressed();
    void drawsWhatTheCurveHoldsNow();
    void updateWithoutCurveKeepsAxes();
    void hoverLightsFrameUntilTheMouseLeaves();

private:
    QColor plotBackground() const;

    CurveView *view = nullptr;
    QCustomPlot *plot = nullptr;
    QFrame *frame = nullptr;
};

void tst_CurveView::init()
{
    // Qt's connect-by-name warning for a slot with no matching signal fails the test.
    QTest::failOnWarning(QRegularExpression("No matching signal"));
    view = new CurveView;
    view->resize(400, 200);
    plot = view->findChild<QCustomPlot *>("customPlot");
    frame = view->findChild<QFrame *>("myObject");
    QVERIFY(plot);
    QVERIFY(frame);
    view->show();
    // The view must be exposed before its pixels can be grabbed.
    QVERIFY(QTest::qWaitForWindowExposed(view));
}

void tst_CurveView::cleanup()
{
    delete view;
    view = nullptr;
}

QColor tst_CurveView::plotBackground() const
{
    // The replot makes the grab show the current background; the sample point, 20 pixels below the
    // centre, is mapped into view coordinates because the whole view is grabbed.
    plot->replot();
    const QPoint middle = plot->mapTo(view, QPoint(plot->width() / 2, plot->height() / 2 + 20));
    return view->grab().toImage().pixelColor(middle);
}

void tst_CurveView::everyButtonPressEmitsPressed_data()
{
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::newRow("left") << Qt::LeftButton;
    QTest::newRow("right") << Qt::RightButton;
    QTest::newRow("middle") << Qt::MiddleButton;
}

void tst_CurveView::everyButtonPressEmitsPressed()
{
    QFETCH(Qt::MouseButton, button);
    QSignalSpy pressed(view, &CurveView::pressed);
    // One click inside the plot must give exactly one pressed signal, whatever the button.
    QTest::mouseClick(plot, button, {}, QPoint(100, 100));
    QCOMPARE(pressed.count(), 1);
}

void tst_CurveView::drawsWhatTheCurveHoldsNow()
{
    PointCurve curve;
    for (int i = 0; i < PointCurve::pointCount; ++i)
        curve.points[i] = {-10.0f + 2 * i, -50.0f + 5 * i};
    view->setCurve(&curve);
    // The axes fit the points: x starts at -10 and y ends at 0.
    QCOMPARE(plot->xAxis->range().lower, -10.0);
    QCOMPARE(plot->yAxis->range().upper, 0.0);

    curve.points[10].out = 80;
    // The view holds the curve by address, so updatePlot picks up point 10's new output of 80 and
    // stretches the y axis to it.
    view->updatePlot();
    QCOMPARE(plot->graph(0)->data()->at(10)->value, 80.0);
    QCOMPARE(plot->yAxis->range().upper, 80.0);
}

void tst_CurveView::updateWithoutCurveKeepsAxes()
{
    const QCPRange before = plot->xAxis->range();
    // Without a curve, updatePlot empties the graph and leaves the x range as it was.
    view->updatePlot();
    QCOMPARE(plot->graph(0)->dataCount(), 0);
    QCOMPARE(plot->xAxis->range().lower, before.lower);
    QCOMPARE(plot->xAxis->range().upper, before.upper);
}

void tst_CurveView::hoverLightsFrameUntilTheMouseLeaves()
{
    const QString grey = "#myObject { border: 1px solid rgb(200,200,200); }";
    // Three enter and leave pairs show the highlight can be switched on and off repeatedly.
    for (int pair = 0; pair < 3; ++pair) {
        QEnterEvent enter(QPointF(10, 10), QPointF(10, 10), view->mapToGlobal(QPointF(10, 10)));
        QApplication::sendEvent(view, &enter);
        QCOMPARE(frame->styleSheet(), "#myObject { border: 1px solid rgb(0,120,215); }");
        const QColor tinted = plotBackground();
        // A light blue tint over white: a faint blue over black would be near-black.
        QVERIFY2(tinted.lightness() > 230 && tinted.blue() > tinted.red(),
                 qPrintable(tinted.name()));

        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(view, &leave);
        QCOMPARE(frame->styleSheet(), grey);
        // After leaving, the background is plain white again.
        QCOMPARE(plotBackground(), QColor(Qt::white));
    }
}

QTEST_MAIN(tst_CurveView)
#include "tst_CurveView.moc"
