/*
 * Drives the simple spring page with a real mouse and keyboard, then checks what reaches the
 * SimpleSpringSettings record the page writes into and how often settingsChanged fires. Each test
 * starts from init, which binds the page to the test's own record with strength 40 and
 * straightCurve, and only then attaches the signal spy, so loading is never counted. Curve edits
 * go through runDialog: clicking the page's curve preview opens a modal CurveEditorDialog, and a
 * timer queued beforehand runs the test's steps inside that dialog's event loop. Afterwards the
 * tests compare the record's points and the spy's count with what OK, Cancel or Enter should leave
 * behind.
 */
#include "CurveEditor.h"
#include "CurveEditorDialog.h"
#include "CurveSamples.h"
#include "CurveView.h"
#include "EffectPageFixture.h"
#include "PlotMouse.h"
#include "SimpleSpringSettings.h"
#include "SimpleSpringSettingsWidget.h"

#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QtTest>
#include <qcustomplot.h>

#include <functional>

namespace {

// Finds one of the editor's spin boxes by object name; input_N and output_N belong to curve point
// N, as acceptKeepsEditsAndSignalsThem shows by matching input_5 with points[5].in.
QDoubleSpinBox *box(QDialog *dialog, const QString &name)
{
    return dialog->findChild<QDoubleSpinBox *>(name);
}

QCustomPlot *editorPlot(QDialog *dialog)
{
    // Precondition: the dialog holds a child CurveEditor named curveEditor, and the plot is the
    // first QCustomPlot found under it.
    return dialog->findChild<CurveEditor *>("curveEditor")->findChild<QCustomPlot *>();
}

void typeInto(QDoubleSpinBox *box, const QString &text, Qt::Key confirm)
{
    box->setFocus();
    // Selecting everything first makes the typed text replace the current value instead of being
    // inserted into it.
    box->selectAll();
    QTest::keyClicks(box, text);
    // The confirm key decides what follows: Tab moves focus away and commits the value, while
    // Enter can also trigger the dialog's default button, which one row of
    // acceptKeepsEditsAndSignalsThem relies on.
    QTest::keyClick(box, confirm);
}

void clickButton(QDialog *dialog, QDialogButtonBox::StandardButton which)
{
    // Uses the first QDialogButtonBox under the dialog.
    QTest::mouseClick(dialog->findChild<QDialogButtonBox *>()->button(which), Qt::LeftButton);
}

} // namespace

class tst_SimpleSpringSettingsWidget : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void strengthEditReachesRecordOnce_data();
    void strengthEditReachesRecordOnce();
    void loadingShowsRecordAndSignalsNothing();
    void cancelRestoresEveryPointAndSignalsOnce();
    void acceptKeepsEditsAndSignalsThem_data();
    void acceptKeepsEditsAndSignalsThem();
    void dialogTakesPageTitleLimitsAndLabels_data();
    void dialogTakesPageTitleLimitsAndLabels();
    void pageWithoutRecordEditsNothing();

private:
    // Presses the curve view and runs action on the modal curve editor dialog that opens; a
    // watchdog rejects a dialog the action left open, so a failing step cannot hang the test.
    void runDialog(SimpleSpringSettingsWidget *page,
                   const std::function<void(CurveEditorDialog *)> &action);

    // The page is handed this record's address and writes edits straight into it, which is what
    // every test reads back.
    SimpleSpringSettings settings;
    SimpleSpringSettingsWidget *page = nullptr;
    // Created after setSettings in init, so it counts only the changes a test makes itself.
    QSignalSpy *changes = nullptr;
};

void tst_SimpleSpringSettingsWidget::init()
{
    // Qt warns "No matching signal" when connectSlotsByName finds a slot named like an
    // auto-connection with no widget or signal to bind it to; making that a failure catches a
    // renamed widget whose slot silently stopped being called.
    QTest::failOnWarning(QRegularExpression("No matching signal"));
    settings = SimpleSpringSettings();
    settings.totalEffectStrength = 40;
    settings.curve = straightCurve();
    page = new SimpleSpringSettingsWidget;
    page->resize(484, 348);
    page->setTitle("Strength of spring (kg) depending on axis control deflection (%)");
    page->setAxisLabels("Deflection (%)", "Strength (kg)");
    page->setSettings(&settings);
    changes = new QSignalSpy(page, &SimpleSpringSettingsWidget::settingsChanged);
    page->show();
    // Mouse clicks and key presses need the page on screen with its final geometry.
    QVERIFY(QTest::qWaitForWindowExposed(page));
}

void tst_SimpleSpringSettingsWidget::cleanup()
{
    // The spy is deleted first, while the page it watches still exists.
    delete changes;
    delete page;
}

void tst_SimpleSpringSettingsWidget::runDialog(
    SimpleSpringSettingsWidget *page, const std::function<void(CurveEditorDialog *)> &action)
{
    bool ran = false;
    // Queued before the click. The click opens the dialog in its own nested event loop, and this
    // zero-delay timer fires inside that loop, where the dialog is the active modal widget. If no
    // CurveEditorDialog is modal, ran stays false and nothing else happens.
    QTimer::singleShot(0, this, [&] {
        auto *dialog = qobject_cast<CurveEditorDialog *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        ran = true;
        if (QTest::qWaitForWindowExposed(dialog)) {
            // Replotting first lays the plot out at its shown size, so plot coordinates convert to
            // the pixels actually drawn before the action starts dragging.
            editorPlot(dialog)->replot();
            action(dialog);
        }
    });
    QTimer watchdog;
    watchdog.setSingleShot(true);
    // Fires only if a dialog is still open after 20 s; rejecting it ends the nested loop so the
    // mouseClick below can return.
    connect(&watchdog, &QTimer::timeout, this, [] {
        if (auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget()))
            dialog->reject();
    });
    watchdog.start(20000);
    QCustomPlot *preview = page->findChild<CurveView *>("curveView")->findChild<QCustomPlot *>();
    // Clicks the middle of the preview plot, 20 pixels below its top edge; a click on the preview
    // opens the editor.
    QTest::mouseClick(preview, Qt::LeftButton, {}, QPoint(preview->width() / 2, 20));
    QVERIFY2(ran, "no modal dialog opened");
    // A single-shot timer that has fired is no longer active, so an inactive watchdog means the
    // action never closed the dialog itself.
    QVERIFY2(watchdog.isActive(), "the dialog had to be closed by the watchdog");
}

void tst_SimpleSpringSettingsWidget::strengthEditReachesRecordOnce_data()
{
    // control is a child's object name, value the target number, emitted the expected
    // settingsChanged count.
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("emitted");
    // The strength box tracks the keyboard and pushes nothing: "55" changes it at "5" and "55",
    // and Enter signals its value once more.
    QTest::newRow("strength typed") << "total_effect_strength" << 55 << 3;
    // A dragged slider signals once in both rows; the zero row checks that moving from 40 all the
    // way down to 0 still reaches the record.
    QTest::newRow("strength slider dragged") << "horizontalSlider" << 55 << 1;
    QTest::newRow("strength slider to zero") << "horizontalSlider" << 0 << 1;
}

void tst_SimpleSpringSettingsWidget::strengthEditReachesRecordOnce()
{
    QFETCH(QString, control);
    QFETCH(int, value);
    QFETCH(int, emitted);
    // The name picks the control: a spin box is typed into, and anything else is taken as a
    // slider.
    if (auto *spinBox = page->findChild<QSpinBox *>(control))
        typeValue(spinBox, value);
    else
        dragSlider(page->findChild<QSlider *>(control), value);

    // The record stores floats, so the int target is compared as a float; a strength edit must
    // leave the curve untouched.
    QCOMPARE(settings.totalEffectStrength, float(value));
    QCOMPARE(changes->count(), emitted);
    QVERIFY(samePoints(settings.curve, straightCurve()));
}

void tst_SimpleSpringSettingsWidget::loadingShowsRecordAndSignalsNothing()
{
    // Every point differs from straightCurve, so a stale curve on screen would show. With in = -10
    // + 2i and out = 30 - 3i, point 10 is (10, 0), which the graph's data entry at index 10 must
    // hold.
    SimpleSpringSettings other;
    other.totalEffectStrength = 57.9f;
    for (int i = 0; i < PointCurve::pointCount; ++i)
        other.curve.points[i] = {-10.0f + 2 * i, 30.0f - 3 * i};
    const SimpleSpringSettings before = other;

    page->setSettings(&other);

    // 57.9 shows as 57 rather than 58. The record must still hold 57.9, so loading writes nothing
    // back.
    QCOMPARE(page->findChild<QSpinBox *>("total_effect_strength")->value(), 57);
    QCOMPARE(other.totalEffectStrength, 57.9f);
    QVERIFY(samePoints(other.curve, before.curve));
    const QCPGraph *drawn = page->findChild<CurveView *>()->findChild<QCustomPlot *>()->graph(0);
    QCOMPARE(drawn->data()->at(10)->key, 10.0);
    QCOMPARE(drawn->data()->at(10)->value, 0.0);
    // Switching to another record is not an edit and fires nothing.
    QCOMPARE(changes->count(), 0);
    grabIfAsked(page, "simple_spring_page");
}

void tst_SimpleSpringSettingsWidget::cancelRestoresEveryPointAndSignalsOnce()
{
    // Point 4 is moved off the straight line first, so Cancel has to restore this exact snapshot
    // rather than rebuild a default curve.
    settings.curve.points[4].out = -23.37f;
    const PointCurve before = settings.curve;
    int changesWhileOpen = 0;

    runDialog(page, [&](CurveEditorDialog *dialog) {
        const PlotMouse mouse(editorPlot(dialog));
        // Four edits in all: two drags in plot coordinates, then two typed values. The dialog
        // writes them into the live record while it is still open, as the check below confirms.
        mouse.drag(0, 0, 9, 40);
        mouse.drag(-100, -100, -100, -60);
        typeInto(box(dialog, "input_3"), "-35", Qt::Key_Tab);
        typeInto(box(dialog, "output_7"), "12.5", Qt::Key_Tab);
        QVERIFY(!samePoints(settings.curve, before));
        changesWhileOpen = changes->count();
        clickButton(dialog, QDialogButtonBox::Cancel);
    });

    // Only the two drags have signalled so far; the typed values are announced only when the
    // dialog closes.
    QCOMPARE(changesWhileOpen, 2);
    QVERIFY(samePoints(settings.curve, before));
    // The restore on Cancel is announced exactly once.
    QCOMPARE(changes->count(), changesWhileOpen + 1);
}

void tst_SimpleSpringSettingsWidget::acceptKeepsEditsAndSignalsThem_data()
{
    // drag moves the point at (-100, -100) to an output of -50, typed goes into input_5, and
    // enterAccepts confirms it with Enter instead of Tab. Across the rows, a drag signals when it
    // ends and closing with OK signals once more after any edit. So drag plus OK gives 2 whether
    // or not a value was typed, and an untouched dialog gives 0.
    QTest::addColumn<bool>("drag");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("enterAccepts");
    QTest::addColumn<int>("emitted");

    QTest::newRow("typed, OK pressed") << false << "7.5" << false << 1;
    QTest::newRow("typed, Enter in the box") << false << "7.5" << true << 1;
    QTest::newRow("dragged, then typed") << true << "7.5" << false << 2;
    QTest::newRow("dragged only: once more on OK") << true << "" << false << 2;
    QTest::newRow("nothing edited") << false << "" << false << 0;
}

void tst_SimpleSpringSettingsWidget::acceptKeepsEditsAndSignalsThem()
{
    QFETCH(bool, drag);
    QFETCH(QString, typed);
    QFETCH(bool, enterAccepts);
    QFETCH(int, emitted);
    PointCurve expected = straightCurve();

    runDialog(page, [&](CurveEditorDialog *dialog) {
        if (drag)
            PlotMouse(editorPlot(dialog)).drag(-100, -100, -100, -50);
        if (!typed.isEmpty())
            typeInto(box(dialog, "input_5"), typed, enterAccepts ? Qt::Key_Enter : Qt::Key_Tab);
        // Enter in the box has already accepted and closed the dialog, so OK is clicked only while
        // it is still visible.
        if (dialog->isVisible())
            clickButton(dialog, QDialogButtonBox::Ok);
    });

    if (drag) {
        // A mouse drag lands only within pixel rounding of -50, so the check allows 2 units and
        // the expected curve then takes the exact value reached.
        QVERIFY2(qAbs(settings.curve.points[0].out + 50) < 2,
                 qPrintable(QString::number(settings.curve.points[0].out)));
        expected.points[0].out = settings.curve.points[0].out;
    }
    if (!typed.isEmpty())
        expected.points[5].in = typed.toFloat();
    QVERIFY(samePoints(settings.curve, expected));
    QCOMPARE(changes->count(), emitted);
}

void tst_SimpleSpringSettingsWidget::dialogTakesPageTitleLimitsAndLabels_data()
{
    // configured says whether the page gets a title, axis labels and ranges before loading; the
    // other columns are what the dialog must show. The unconfigured row pins the page's defaults:
    // title "Spring", an empty input label and a lowest input of -100.
    QTest::addColumn<bool>("configured");
    QTest::addColumn<QString>("title");
    QTest::addColumn<double>("lowestInput");
    QTest::addColumn<QString>("inputLabel");

    QTest::newRow("G-force spring")
        << true << "Strength of spring (kg) depending on GForce (G)" << -10.0 << "g force (G)";
    QTest::newRow("title never set") << false << "Spring" << -100.0 << "";
}

void tst_SimpleSpringSettingsWidget::dialogTakesPageTitleLimitsAndLabels()
{
    QFETCH(bool, configured);
    QFETCH(QString, title);
    QFETCH(double, lowestInput);
    QFETCH(QString, inputLabel);
    SimpleSpringSettingsWidget fresh;
    if (configured) {
        fresh.setTitle(title);
        fresh.setAxisLabels("g force (G)", "strength (kg)");
        fresh.setXRange(-10, 10);
        fresh.setYRange(-100, 100);
    }
    SimpleSpringSettings gForce;
    // The curve runs from lowestInput to its negation, so input_0 starts exactly at the lower
    // limit, for example -10 in the first row.
    gForce.curve = straightCurve(float(lowestInput), float(-lowestInput));
    fresh.setSettings(&gForce);
    fresh.resize(484, 348);
    fresh.show();
    QVERIFY(QTest::qWaitForWindowExposed(&fresh));

    runDialog(&fresh, [&](CurveEditorDialog *dialog) {
        QCOMPARE(dialog->windowTitle(), title);
        QCOMPARE(box(dialog, "input_0")->minimum(), lowestInput);
        QCOMPARE(box(dialog, "input_0")->value(), lowestInput);
        // The output lower limit is -100 in both rows: set by setYRange in one and left at the
        // default in the other.
        QCOMPARE(box(dialog, "output_0")->minimum(), -100.0);
        QCOMPARE(dialog->findChild<QLabel *>("input_label")->text(), inputLabel);
        if (configured) {
            QCOMPARE(dialog->findChild<QLabel *>("output_label")->text(), "strength (kg)");
            grabIfAsked(dialog, "curve_editor_dialog");
            const PlotMouse mouse(editorPlot(dialog));
            // The press is offset from the point's exact pixel by PlotMouse::grabOffset. Hovering
            // first delivers a move over the point before the button goes down.
            const QPoint from = mouse.pixelOf(0, 0) + PlotMouse::grabOffset;
            mouse.hover(from);
            QTest::mousePress(editorPlot(dialog), Qt::LeftButton, {}, from);
            QTest::mouseMove(editorPlot(dialog), mouse.pixelOf(1, 30) + PlotMouse::grabOffset);
            // The screenshot is taken while the button is still held, between the move and the
            // release.
            grabIfAsked(dialog, "curve_editor_dialog_dragging");
            QTest::mouseRelease(editorPlot(dialog), Qt::LeftButton, {},
                                mouse.pixelOf(1, 30) + PlotMouse::grabOffset);
        }
        // Closing from inside the action keeps runDialog's watchdog from firing.
        dialog->reject();
    });
}

void tst_SimpleSpringSettingsWidget::pageWithoutRecordEditsNothing()
{
    SimpleSpringSettingsWidget empty;
    QSignalSpy emptyChanges(&empty, &SimpleSpringSettingsWidget::settingsChanged);
    empty.resize(484, 348);
    empty.show();
    QVERIFY(QTest::qWaitForWindowExposed(&empty));
    // No record was ever set, so refreshing the controls, editing the curve and typing a strength
    // must all cope with that and signal nothing.
    empty.updateControls();

    runDialog(&empty, [&](CurveEditorDialog *dialog) {
        // With no record, the editor shows zeros.
        QCOMPARE(box(dialog, "input_5")->value(), 0.0);
        typeInto(box(dialog, "output_5"), "20", Qt::Key_Tab);
        clickButton(dialog, QDialogButtonBox::Cancel);
    });
    typeValue(empty.findChild<QSpinBox *>("total_effect_strength"), 30);
    QCOMPARE(emptyChanges.count(), 0);
}

QTEST_MAIN(tst_SimpleSpringSettingsWidget)
#include "tst_SimpleSpringSettingsWidget.moc"
