/*
 * Drives a CurveEditorDialog over a PointCurve owned by the test and checks that its spin boxes,
 * named input_N and output_N, mirror the curve and edit it in place. init builds a fresh dialog
 * and finds its QCustomPlot. Each test calls showDialog, which sets both ranges to -100..100 and
 * hands over the curve's address before showing, so typed edits, drags and the boxes all act on
 * the same member. Typing goes through type() and dragging through PlotMouse, and
 * verifyBoxesShowCurveInTheirRanges checks every box against the curve afterwards. In these tests
 * only drags are expected to emit curveChanged; typed and output edits stay silent.
 */
#include "CurveEditor.h"
#include "CurveEditorDialog.h"
#include "CurveSamples.h"
#include "PlotMouse.h"
#include "QCustomPlotMarker.h"

#include <QDoubleSpinBox>
#include <QtTest>
#include <qcustomplot.h>

namespace {

// Rounds to tenths, the precision the boxes are checked at: 0.46f gives qRound(4.6) = 5, so 0.5,
// and -41.26f gives qRound(-412.6) = -413, so -41.3.
double oneDecimal(float value)
{
    return qRound(value * 10.0) / 10.0;
}

} // namespace

class tst_CurveEditorDialog : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void boxesShowCurveWithoutWritingBack();
    void dragRenewsRangesBeforeFillingBoxes();
    void dragCrosshairStaysInsideTheAxisRect();
    void typedInputIsAppliedWholeAndHeldBetweenNeighbours();
    void inputTypedBetweenNeighboursArrivesAsTyped_data();
    void inputTypedBetweenNeighboursArrivesAsTyped();
    void crowdedNeighboursKeepPointWhereItIs();
    void outputBoxMovesMarkerWithoutSignal();
    void boxesWithoutCurveWriteNothing();

private:
    void showDialog();
    QDoubleSpinBox *input(int index) const;
    QDoubleSpinBox *output(int index) const;
    void type(QDoubleSpinBox *box, const QString &text);
    void verifyBoxesShowCurveInTheirRanges() const;

    PointCurve curve;
    CurveEditorDialog *dialog = nullptr;
    QCustomPlot *plot = nullptr;
};

void tst_CurveEditorDialog::init()
{
    // Qt's connect-by-name warns "No matching signal" for an auto-connected slot whose name
    // matches nothing; any such warning fails the test.
    QTest::failOnWarning(QRegularExpression("No matching signal"));
    curve = straightCurve();
    dialog = new CurveEditorDialog;
    // The plot is looked up inside the child named curveEditor; QVERIFY ends the test if it is not
    // found.
    plot = dialog->findChild<CurveEditor *>("curveEditor")->findChild<QCustomPlot *>();
    QVERIFY(plot);
}

void tst_CurveEditorDialog::cleanup()
{
    // Each test gets a new dialog, and init reassigns curve, so no state carries over between
    // tests.
    delete dialog;
    dialog = nullptr;
}

void tst_CurveEditorDialog::showDialog()
{
    dialog->setXRange(-100, 100);
    dialog->setYRange(-100, 100);
    // The dialog gets the curve's address, so every later edit lands in curve itself, which the
    // tests read directly.
    dialog->setCurve(&curve);
    dialog->show();
    // An active window lets setFocus and the key clicks in type() reach the boxes; the replot lays
    // out the axes before any plot coordinate is mapped to a pixel.
    QVERIFY(QTest::qWaitForWindowActive(dialog));
    plot->replot();
}

QDoubleSpinBox *tst_CurveEditorDialog::input(int index) const
{
    return dialog->findChild<QDoubleSpinBox *>(QString("input_%1").arg(index));
}

QDoubleSpinBox *tst_CurveEditorDialog::output(int index) const
{
    return dialog->findChild<QDoubleSpinBox *>(QString("output_%1").arg(index));
}

// Types into a box and leaves it with Tab, as a pilot moving on to the next box.
void tst_CurveEditorDialog::type(QDoubleSpinBox *box, const QString &text)
{
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, text);
    QTest::keyClick(box, Qt::Key_Tab);
}

void tst_CurveEditorDialog::verifyBoxesShowCurveInTheirRanges() const
{
    for (int i = 0; i < PointCurve::pointCount; ++i) {
        const CurvePoint &point = curve.points[i];
        // Box i may range from one unit above the previous input to one unit below the next, and
        // the ends use the dialog's -100..100. On the default curve, point 5 at 0 between -20 and
        // 20 gets -19..19.
        const double lower = i == 0 ? -100 : curve.points[i - 1].in + 1.0f;
        // Index 10 takes the upper end of the x range, as index 0 takes the lower.
        const double upper = i == 10 ? 100 : curve.points[i + 1].in - 1.0f;
        // Values and limits are compared after rounding to one decimal, as the boxes hold them,
        // while the curve keeps its full float.
        QCOMPARE(input(i)->value(), oneDecimal(point.in));
        QCOMPARE(input(i)->minimum(), oneDecimal(lower));
        QCOMPARE(input(i)->maximum(), oneDecimal(upper));
        QCOMPARE(output(i)->value(), oneDecimal(point.out));
    }
}

void tst_CurveEditorDialog::boxesShowCurveWithoutWritingBack()
{
    // A value with two decimals shows that the box rounds it for display while the curve keeps
    // -41.26.
    curve.points[3].out = -41.26f;
    // A copy to prove that showing the dialog writes nothing back into the curve.
    const PointCurve before = curve;
    // The spy is set up before showDialog, so any signal raised while loading the curve would be
    // counted.
    QSignalSpy changed(dialog, &CurveEditorDialog::curveChanged);
    showDialog();

    verifyBoxesShowCurveInTheirRanges();
    // The first and last inputs are disabled, so only the inner points can move along x.
    QVERIFY(!input(0)->isEnabled());
    QVERIFY(!input(10)->isEnabled());
    QVERIFY(input(5)->isEnabled());
    for (int i = 0; i < PointCurve::pointCount; ++i) {
        QCOMPARE(curve.points[i].in, before.points[i].in);
        QCOMPARE(curve.points[i].out, before.points[i].out);
    }
    QCOMPARE(changed.count(), 0);
}

void tst_CurveEditorDialog::dragRenewsRangesBeforeFillingBoxes()
{
    showDialog();
    // Set up after showing, so only the two drags below are counted.
    QSignalSpy changed(dialog, &CurveEditorDialog::curveChanged);
    const PlotMouse mouse(plot);

    // Point 6 makes room to the right, then point 5 moves into it, beyond where its box's range
    // ended when the dialog opened.
    mouse.drag(20, 20, 35, 20);
    mouse.drag(0, 0, 60, 10);

    // The second drag aims at 60, but point 5 stops one unit below point 6, at about 34.
    QCOMPARE(curve.points[5].in, curve.points[6].in - 1.0f);
    // Above 30 lies beyond the 19 where box 5's maximum stood when the dialog opened.
    QVERIFY(curve.points[5].in > 30);
    // One curveChanged per drag.
    QCOMPARE(changed.count(), 2);
    // A spin box clamps a value to its range, so the box shows point 5 correctly only if its range
    // was renewed before its value was set.
    verifyBoxesShowCurveInTheirRanges();
}

void tst_CurveEditorDialog::dragCrosshairStaysInsideTheAxisRect()
{
    showDialog();
    const PlotMouse mouse(plot);
    // The grip is the pixel of the point at (0, 0) plus the offset PlotMouse grabs at.
    const QPoint grip = mouse.pixelOf(0, 0) + PlotMouse::grabOffset;
    // Hovering first puts any hover highlight into the before image, so the comparison below holds
    // only what the press adds.
    mouse.hover(grip);
    const QImage before = plot->grab().toImage();

    QTest::mousePress(plot, Qt::LeftButton, {}, grip);
    const QImage during = plot->grab().toImage();
    // With VORKAST_GRAB_DIR set, the mouse moves to (-10, 30) and a picture of the whole dialog is
    // saved; without it the test only compares images.
    const QString grabs = qEnvironmentVariable("VORKAST_GRAB_DIR");
    if (!grabs.isEmpty()) {
        QTest::mouseMove(plot, mouse.pixelOf(-10, 30) + PlotMouse::grabOffset);
        QVERIFY(dialog->grab().save(grabs + "/curve_editor_dialog_drag.png"));
    }
    QTest::mouseRelease(plot, Qt::LeftButton, {}, grip);

    // The press adds only the crosshair: inside the axis rectangle, and nowhere else.
    const QRect axisRect = plot->axisRect()->rect();
    // Changed pixels inside the axis rectangle are only counted; those outside are kept so the
    // message can give their number and the first position.
    int changedInside = 0;
    QList<QPoint> changedOutside;
    for (int y = 0; y < before.height(); ++y) {
        for (int x = 0; x < before.width(); ++x) {
            if (before.pixel(x, y) == during.pixel(x, y))
                continue;
            if (axisRect.contains(x, y))
                ++changedInside;
            else
                changedOutside << QPoint(x, y);
        }
    }
    // A crosshair spanning the rectangle changes at least a row's width of pixels; fewer means
    // none was drawn.
    QVERIFY2(changedInside > axisRect.width(), "no crosshair drawn");
    QVERIFY2(changedOutside.isEmpty(),
             qPrintable(QString("%1 pixels outside the axis rectangle, the first at (%2, %3)")
                            .arg(changedOutside.size())
                            .arg(changedOutside.value(0).x())
                            .arg(changedOutside.value(0).y())));
    // Every marker must also have clipping to the axis rectangle turned off.
    for (const QCustomPlotMarker *marker : plot->findChildren<QCustomPlotMarker *>())
        QVERIFY(!marker->clipToAxisRect());
}

void tst_CurveEditorDialog::typedInputIsAppliedWholeAndHeldBetweenNeighbours()
{
    showDialog();
    QSignalSpy changed(dialog, &CurveEditorDialog::curveChanged);

    // Box 5 allows -19..19 on the default curve, so 15 arrives as typed.
    type(input(5), "15");
    QCOMPARE(curve.points[5].in, 15.0f);
    // Typed whole, 30 is taken as 30, not as the 3 typed on the way.
    type(input(6), "30");
    QCOMPARE(curve.points[6].in, 30.0f);
    // 25 is inside the range box 7 was given at the start, but below point 6 + 1: the box, its
    // range renewed when point 6 moved, refuses it.
    type(input(7), "25");
    // The minimum is now 31, one above point 6 at 30.
    QCOMPARE(input(7)->minimum(), 31.0);
    // The refused text leaves point 7 at its default 40, and the box shows 40 again.
    QCOMPARE(curve.points[7].in, 40.0f);
    QCOMPARE(input(7)->value(), 40.0);
    // Typed edits emit no curveChanged.
    QCOMPARE(changed.count(), 0);
}

void tst_CurveEditorDialog::inputTypedBetweenNeighboursArrivesAsTyped_data()
{
    // Each step: a point and the text typed into its input box; the default curve has its
    // inputs at -100, -80, ..., 100.
    QTest::addColumn<QStringList>("steps");
    // Point 7 moving from 40 to 55 lifts box 6's maximum from 39 to 54, so 50 fits.
    QTest::newRow("neighbour moved up, point follows") << QStringList{"7=55", "6=50"};
    // Point 5 moving from 0 to -15 lowers box 6's minimum to -14, so -5 fits.
    QTest::newRow("neighbour moved down, point follows") << QStringList{"5=-15", "6=-5"};
    // With point 4 at -35 and point 6 at 35, box 5 allows -34..34, so 30 fits.
    QTest::newRow("both neighbours moved away") << QStringList{"4=-35", "6=35", "5=30"};
    // Point 3 at -25 lifts box 2's maximum to -26, so the typed value sits exactly on the limit.
    QTest::newRow("up to the gap below the moved neighbour") << QStringList{"3=-25", "2=-26"};
    // Each value lands on its limit: -95 at point 1 lets point 2 go down to -94, and 99 at point
    // 9, one below the last point at 100, lets point 8 go up to 98.
    QTest::newRow("first inner point, then the one below the last")
        << QStringList{"1=-95", "2=-94", "9=99", "8=98"};
}

void tst_CurveEditorDialog::inputTypedBetweenNeighboursArrivesAsTyped()
{
    QFETCH(QStringList, steps);
    showDialog();
    PointCurve expected = curve;

    for (const QString &step : std::as_const(steps)) {
        // A step "7=55" gives index 7 and text "55".
        const int index = step.section('=', 0, 0).toInt();
        const QString text = step.section('=', 1);
        type(input(index), text);
        // Only the typed point changes in the expected curve, which is then compared with the real
        // one after every step, named by the step.
        expected.points[index].in = text.toFloat();
        QVERIFY2(samePoints(curve, expected), qPrintable(step));
    }
    // At the end, every box and its range must match the curve as moved.
    verifyBoxesShowCurveInTheirRanges();
}

void tst_CurveEditorDialog::crowdedNeighboursKeepPointWhereItIs()
{
    // A hand-edited file: points 4 and 6 are closer than twice the minimum distance, and point
    // 5 shown to one decimal (0.5) would lie beyond point 6.
    curve.points[4] = {0.4f, -40.0f};
    // oneDecimal(0.46f) is 0.5, beyond point 6 at 0.48.
    curve.points[5] = {0.46f, 0.0f};
    curve.points[6] = {0.48f, 40.0f};
    showDialog();
    // Showing the dialog must not move the point to its rounded box value.
    QCOMPARE(curve.points[5].in, 0.46f);

    // Typing, a direct call to the slot, and a drag toward 30 must all leave point 5 where it is.
    type(input(5), "10");
    QCOMPARE(curve.points[5].in, 0.46f);
    // Calls the slot directly, past the box and its range.
    dialog->onInputChanged(5, 10);
    QCOMPARE(curve.points[5].in, 0.46f);

    PlotMouse(plot).drag(0.46, 0, 30, 0);
    QCOMPARE(curve.points[5].in, 0.46f);
    // After all three attempts the inputs must still ascend.
    QVERIFY(inputsAscend(curve));
}

void tst_CurveEditorDialog::outputBoxMovesMarkerWithoutSignal()
{
    showDialog();
    QSignalSpy changed(dialog, &CurveEditorDialog::curveChanged);

    // Sets the box's value directly, without typing or leaving the box.
    output(3)->setValue(55);

    QCOMPARE(curve.points[3].out, 55.0f);
    const QList<QCustomPlotMarker *> markers = plot->findChildren<QCustomPlotMarker *>();
    // The marker for point 3 is found by its index field.
    const auto marker3 = std::find_if(markers.begin(), markers.end(),
                                      [](QCustomPlotMarker *marker) { return marker->index == 3; });
    QVERIFY(marker3 != markers.end());
    // The marker's tracer follows the new output of 55.
    QCOMPARE((*marker3)->tracer->position->value(), 55.0);
    // Output edits stay silent.
    QCOMPARE(changed.count(), 0);
}

void tst_CurveEditorDialog::boxesWithoutCurveWriteNothing()
{
    // Shown without ever receiving a curve.
    dialog->show();
    for (int i = 0; i < PointCurve::pointCount; ++i) {
        // With no curve, each input shows 0 and has a maximum of 100.
        QCOMPARE(input(i)->value(), 0.0);
        QCOMPARE(input(i)->maximum(), 100.0);
    }
    // Box edits and direct slot calls with no curve must create no markers.
    input(5)->setValue(40);
    output(5)->setValue(40);
    dialog->onInputChanged(5, 40);
    dialog->onOutputChanged(5, 40);
    QVERIFY(plot->findChildren<QCustomPlotMarker *>().isEmpty());

    const PointCurve before = curve;
    // Once a curve is set, indexes 200 and 11 lie past its points, and the last point's output
    // must stay as it was.
    dialog->setCurve(&curve);
    dialog->onOutputChanged(200, 40);
    dialog->onInputChanged(11, 40);
    QCOMPARE(curve.points[10].out, before.points[10].out);
}

QTEST_MAIN(tst_CurveEditorDialog)
#include "tst_CurveEditorDialog.moc"
