/*
 * Widget tests for the curve editor. An eleven-point straight curve is shown on a 480 by 360
 * editor with both axes from -100 to 100, then dragged with real mouse events through PlotMouse.
 * The tests cover how far a drag may move a point, picking the corner marker outside the axis
 * rectangle, middle-click fitting and restoring, clamping of axis ranges, marker hit tests, and
 * the exact list of signals and slots each curve widget declares. Any "No matching signal" warning
 * fails the running test.
 */
#include "CurveEditor.h"
#include "CurveEditorDialog.h"
#include "CurveSamples.h"
#include "CurveView.h"
#include "PlotMouse.h"
#include "QCustomPlotMarker.h"
#include "SimpleSpringSettingsWidget.h"

#include <QtTest>
#include <qcustomplot.h>

class tst_CurveEditor : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void dragKeepsPointInsideLimitsAndNeighbours_data();
    void dragKeepsPointInsideLimitsAndNeighbours();
    void dragBetweenCrowdedNeighboursKeepsInput();
    void cornerMarkersAreDrawnAndPickedOutsideAxisRect();
    void pressOnEmptySpaceDoesNothing();
    void middleButtonFitsCurveThenRestoresOutputRange_data();
    void middleButtonFitsCurveThenRestoresOutputRange();
    void rangeRequestsAreCutToLimits_data();
    void rangeRequestsAreCutToLimits();
    void markerCentreIsAHit();
    void curveWidgetsHaveTheirSignalsAndSlotsInOrder_data();
    void curveWidgetsHaveTheirSignalsAndSlotsInOrder();

private:
    void showEditor();
    QPoint markerPixel(int index) const;

    PointCurve curve;
    CurveEditor *editor = nullptr;
    QCustomPlot *plot = nullptr;
};

void tst_CurveEditor::init()
{
    // A string-based connection that finds no matching signal prints this warning, so such a
    // broken connection fails the test.
    QTest::failOnWarning(QRegularExpression("No matching signal"));
    curve = straightCurve();
    editor = new CurveEditor;
    // The plot is looked up by its object name.
    plot = editor->findChild<QCustomPlot *>("customPlot");
    QVERIFY(plot);
}

void tst_CurveEditor::cleanup()
{
    delete editor;
    editor = nullptr;
}

void tst_CurveEditor::showEditor()
{
    editor->resize(480, 360);
    editor->setXRange(-100, 100);
    editor->setYRange(-100, 100);
    editor->setCurve(&curve);
    editor->show();
    QVERIFY(QTest::qWaitForWindowExposed(editor));
    // Replotting lays out the axis rectangle, so that coordToPixel gives the on-screen pixels.
    plot->replot();
}

QPoint tst_CurveEditor::markerPixel(int index) const
{
    return PlotMouse(plot).pixelOf(curve.points[index].in, curve.points[index].out);
}

void tst_CurveEditor::dragKeepsPointInsideLimitsAndNeighbours_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QPointF>("target");
    // NaN: the value follows the mouse to within a pixel.
    QTest::addColumn<float>("expectedIn");
    QTest::addColumn<float>("expectedOut");

    // NaN in the expected columns means the value has to follow the mouse to within unitsPerPixel.
    const float follows = qQNaN();
    QTest::newRow("middle point between its neighbours")
        << 5 << QPointF(7, 30) << follows << follows;
    // Point 5 sits at input 0 and point 6 at 20, so a drag to 60 stops at 19, one unit short of
    // the neighbour.
    QTest::newRow("middle point stops 1 short of the right neighbour")
        << 5 << QPointF(60, 0) << 19.0f << follows;
    QTest::newRow("middle point stops 1 beyond the left neighbour")
        << 5 << QPointF(-60, 0) << -19.0f << follows;
    // 112 lies above the output limit of 100, so the output is held at 100.
    QTest::newRow("output above the top limit") << 5 << QPointF(0, 112) << follows << 100.0f;
    QTest::newRow("output below the bottom limit") << 3 << QPointF(-40, -115) << follows << -100.0f;
    // The end points keep their inputs at -100 and 100 whatever the mouse does.
    QTest::newRow("first point keeps the lowest input")
        << 0 << QPointF(-50, -60) << -100.0f << follows;
    QTest::newRow("last point keeps the highest input")
        << 10 << QPointF(50, 60) << 100.0f << follows;
}

void tst_CurveEditor::dragKeepsPointInsideLimitsAndNeighbours()
{
    QFETCH(int, index);
    QFETCH(QPointF, target);
    QFETCH(float, expectedIn);
    QFETCH(float, expectedOut);
    showEditor();
    QSignalSpy changed(editor, &CurveEditor::curveChanged);
    const PointCurve before = curve;

    const CurvePoint start = curve.points[index];
    PlotMouse(plot).drag(start.in, start.out, target.x(), target.y());

    QCOMPARE(changed.count(), 1);
    // Input units per pixel: with an axis rectangle 400 pixels wide, 200 / 400 = 0.5.
    const double unitsPerPixel = 200.0 / plot->axisRect()->width();
    const CurvePoint &point = curve.points[index];
    if (qIsNaN(expectedIn))
        QVERIFY2(qAbs(point.in - target.x()) <= unitsPerPixel,
                 qPrintable(QString::number(point.in)));
    else
        QCOMPARE(point.in, expectedIn);
    if (qIsNaN(expectedOut))
        QVERIFY2(qAbs(point.out - target.y()) <= unitsPerPixel,
                 qPrintable(QString::number(point.out)));
    else
        QCOMPARE(point.out, expectedOut);
    // Every other point has to keep both coordinates.
    for (int i = 0; i < PointCurve::pointCount; ++i) {
        if (i == index)
            continue;
        QCOMPARE(curve.points[i].in, before.points[i].in);
        QCOMPARE(curve.points[i].out, before.points[i].out);
    }
}

void tst_CurveEditor::dragBetweenCrowdedNeighboursKeepsInput()
{
    // A hand-edited file: points 4 and 6 are 1.0 apart, less than twice the minimum distance.
    curve.points[4] = {0.0f, -40.0f};
    curve.points[5] = {0.5f, 0.0f};
    curve.points[6] = {1.0f, 40.0f};
    showEditor();

    // Right, left, and to 0.9, which lies between the neighbours but within 1 of point 6; in every
    // case the input stays at 0.5 and the inputs still rise.
    for (float wantedIn : {50.0f, -50.0f, 0.9f}) {
        PlotMouse(plot).drag(curve.points[5].in, curve.points[5].out, wantedIn, 20);
        QCOMPARE(curve.points[5].in, 0.5f);
        QVERIFY(inputsAscend(curve));
    }
    // Only the input is frozen; the output moves to within 2 of the 20 asked for.
    QVERIFY2(qAbs(curve.points[5].out - 20) < 2, "the output still follows the mouse");
}

void tst_CurveEditor::cornerMarkersAreDrawnAndPickedOutsideAxisRect()
{
    showEditor();
    const QPoint corner = markerPixel(0);
    const QRect axisRect = plot->axisRect()->rect();
    // One pixel right of and above the marker is inside the axis rectangle, so the first point
    // sits on its bottom-left corner.
    QVERIFY(axisRect.contains(corner + QPoint(1, -1)));

    // The quarter of the handle that lies outside the axis rectangle is drawn: its rim is dark
    // (tick labels begin further down).
    const QImage image = plot->grab().toImage();
    bool rimOutside = false;
    // Pixels 2 to 6 left of and 1 to 4 below the centre lie outside the rectangle; a grey level
    // under 100 counts as the dark rim.
    for (int dx = -6; dx <= -2; ++dx)
        for (int dy = 1; dy <= 4; ++dy)
            rimOutside |= qGray(image.pixel(corner + QPoint(dx, dy))) < 100;
    QVERIFY2(rimOutside, "the first point's handle is cut at the axis rectangle");

    // ...and it can be taken from there.
    const QPoint outside = corner + QPoint(-3, 3);
    QVERIFY(!axisRect.contains(outside));
    const PlotMouse mouse(plot);
    // The drag ends at the same (-3, 3) offset from the target, so the point lands on (-100, -50)
    // and not three pixels beside it.
    mouse.drag(outside, mouse.pixelOf(-100, -50) + QPoint(-3, 3));
    QVERIFY2(qAbs(curve.points[0].out + 50) < 2, qPrintable(QString::number(curve.points[0].out)));
    QCOMPARE(curve.points[0].in, -100.0f);
}

void tst_CurveEditor::pressOnEmptySpaceDoesNothing()
{
    showEditor();
    QSignalSpy changed(editor, &CurveEditor::curveChanged);
    const PointCurve before = curve;
    // On the straight curve, input -50 has output -50, so a press at (-50, 50) is far from every
    // marker.
    PlotMouse(plot).drag(-50, 50, -30, 30);
    QCOMPARE(changed.count(), 0);
    for (int i = 0; i < PointCurve::pointCount; ++i)
        QCOMPARE(curve.points[i].out, before.points[i].out);
}

void tst_CurveEditor::middleButtonFitsCurveThenRestoresOutputRange_data()
{
    QTest::addColumn<float>("lowestOut");
    QTest::addColumn<float>("highestOut");
    QTest::addColumn<QCPRange>("fitted");

    // The fitted range is the lowest and highest output; outputs beyond the limits are cut back to
    // them.
    QTest::newRow("curve inside the limits") << -20.0f << 30.0f << QCPRange(-20, 30);
    QTest::newRow("hand-edited curve beyond the limits, cut back")
        << -40.0f << 150.0f << QCPRange(-40, 100);
}

void tst_CurveEditor::middleButtonFitsCurveThenRestoresOutputRange()
{
    QFETCH(float, lowestOut);
    QFETCH(float, highestOut);
    QFETCH(QCPRange, fitted);
    for (int i = 0; i < PointCurve::pointCount; ++i)
        curve.points[i].out = lowestOut + (highestOut - lowestOut) * i / 10;
    showEditor();
    plot->yAxis->setRange(-100, 100);
    plot->replot();

    const PlotMouse mouse(plot);
    // The first middle click fits the output axes to the curve, and the second, anywhere on the
    // plot, restores -100 to 100; both left and right axes follow each time.
    QTest::mouseClick(plot, Qt::MiddleButton, {}, mouse.pixelOf(-60, 60));
    for (QCPAxis *axis : {plot->yAxis, plot->yAxis2}) {
        QCOMPARE(axis->range().lower, fitted.lower);
        QCOMPARE(axis->range().upper, fitted.upper);
    }

    QTest::mouseClick(plot, Qt::MiddleButton, {}, mouse.pixelOf(0, 0));
    for (QCPAxis *axis : {plot->yAxis, plot->yAxis2}) {
        QCOMPARE(axis->range().lower, -100.0);
        QCOMPARE(axis->range().upper, 100.0);
    }
}

void tst_CurveEditor::rangeRequestsAreCutToLimits_data()
{
    QTest::addColumn<bool>("inputAxis");
    QTest::addColumn<QCPRange>("requested");
    QTest::addColumn<QCPRange>("shown");

    QTest::newRow("input beyond both ends") << true << QCPRange(-50, 50) << QCPRange(-10, 10);
    QTest::newRow("input beyond the upper end") << true << QCPRange(0, 30) << QCPRange(0, 10);
    QTest::newRow("input inside") << true << QCPRange(-5, 5) << QCPRange(-5, 5);
    QTest::newRow("output beyond both ends") << false << QCPRange(-500, 500) << QCPRange(-80, 80);
    QTest::newRow("output beyond the lower end") << false << QCPRange(-90, 20) << QCPRange(-80, 20);
}

void tst_CurveEditor::rangeRequestsAreCutToLimits()
{
    QFETCH(bool, inputAxis);
    QFETCH(QCPRange, requested);
    QFETCH(QCPRange, shown);
    // The editor is not shown here: the limits cut a range even without a display.
    editor->setXRange(-10, 10);
    editor->setYRange(-80, 80);

    QCPAxis *axis = inputAxis ? plot->xAxis : plot->yAxis;
    QCPAxis *twin = inputAxis ? plot->xAxis2 : plot->yAxis2;
    // Setting the range on one axis cuts it to the limits, and the twin axis shows the same range,
    // e.g. -50..50 against limits of -10..10 becomes -10..10.
    axis->setRange(requested);
    for (QCPAxis *each : {axis, twin}) {
        QCOMPARE(each->range().lower, shown.lower);
        QCOMPARE(each->range().upper, shown.upper);
    }
}

void tst_CurveEditor::markerCentreIsAHit()
{
    showEditor();
    const QList<QCustomPlotMarker *> markers = plot->findChildren<QCustomPlotMarker *>();
    QVERIFY(!markers.isEmpty());
    for (const QCustomPlotMarker *marker : markers) {
        const QPointF centre = marker->center->pixelPosition();
        // selectTest returns a distance of 0 at the exact centre, and itemAt picks this very
        // marker there.
        QCOMPARE(marker->selectTest(centre, true), 0.0);
        QCOMPARE(plot->itemAt<QCustomPlotMarker>(centre, true), marker);
    }
}

void tst_CurveEditor::curveWidgetsHaveTheirSignalsAndSlotsInOrder_data()
{
    QTest::addColumn<const QMetaObject *>("meta");
    QTest::addColumn<QStringList>("methods");
    QTest::newRow("curve editor") << &CurveEditor::staticMetaObject
                                  << QStringList{"curveChanged()",
                                                 "limitXRange(QCPRange)",
                                                 "limitYRange(QCPRange)",
                                                 "mousePress(QMouseEvent*)",
                                                 "mouseRelease(QMouseEvent*)",
                                                 "mouseMove(QMouseEvent*)"};
    QTest::newRow("point marker") << &QCustomPlotMarker::staticMetaObject
                                  << QStringList{"startHower()", "stopHower()", "startMoving()",
                                                 "stopMoving()", "moveTo(float,float)"};
    QTest::newRow("curve editor dialog")
        << &CurveEditorDialog::staticMetaObject << QStringList{"curveChanged()"};
    QTest::newRow("curve view") << &CurveView::staticMetaObject << QStringList{"pressed()"};
    QTest::newRow("simple spring page")
        << &SimpleSpringSettingsWidget::staticMetaObject
        << QStringList{"settingsChanged()", "springCurveChanged(PointCurve)"};
}

void tst_CurveEditor::curveWidgetsHaveTheirSignalsAndSlotsInOrder()
{
    QFETCH(const QMetaObject *, meta);
    QFETCH(QStringList, methods);
    QStringList own;
    // Starting at methodOffset skips the inherited methods; the signatures come in declaration
    // order, as normalised by moc.
    for (int i = meta->methodOffset(); i < meta->methodCount(); ++i)
        own << QString::fromLatin1(meta->method(i).methodSignature());
    // An exact comparison: adding, renaming or reordering a signal or slot means changing its row
    // above.
    QCOMPARE(own, methods);
}

// QTEST_MAIN, not the GUI-less form, because these tests show real widgets.
QTEST_MAIN(tst_CurveEditor)
#include "tst_CurveEditor.moc"
