/*
 * Unit tests for the helpers in SettingsControls. They cover hiding a combo-box row so that arrow
 * keys, the wheel and type-ahead skip it while code can still select it. They also cover choosing
 * which axis tab is shown from the device kind, filling the calibration-mode combo, and a slider
 * maximum that only rises. Each test builds one bare widget, applies one helper and checks the
 * result, so no device or main window is involved. In the hidden-row cases a Gesture value names
 * one input, and perform turns it into the matching key click or wheel event.
 */
#include "SettingsControls.h"

#include <QComboBox>
#include <QListView>
#include <QSlider>
#include <QTabWidget>
#include <QTest>
#include <QWheelEvent>

namespace {

// Each value is one way a user moves through a closed combo box.
enum class Gesture
{
    ArrowDown,
    ArrowUp,
    WheelDown,
    WheelUp,
    TypedLetter
};

void perform(QComboBox &combo, Gesture gesture)
{
    switch (gesture) {
    case Gesture::ArrowDown:
        QTest::keyClick(&combo, Qt::Key_Down);
        break;
    case Gesture::ArrowUp:
        QTest::keyClick(&combo, Qt::Key_Up);
        break;
    case Gesture::WheelDown:
    case Gesture::WheelUp: {
        // 120 units is one wheel notch; a negative y delta scrolls down, which moves a combo box
        // to the next row.
        const int delta = gesture == Gesture::WheelDown ? -120 : 120;
        const QPointF at(combo.width() / 2.0, combo.height() / 2.0);
        // Only the angle delta is set; the pixel delta stays empty, as a mouse wheel gives it.
        QWheelEvent wheel(at, combo.mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        // sendEvent delivers at once, so the index has already changed when perform returns.
        QCoreApplication::sendEvent(&combo, &wheel);
        break;
    }
    case Gesture::TypedLetter:
        // "b" is the first letter of "Bravo", the row the tests hide.
        QTest::keyClicks(&combo, "b");
        break;
    }
}

} // namespace

// Lets QTest::addColumn and QFETCH store the enum in a QVariant.
Q_DECLARE_METATYPE(Gesture)

class SettingsControlsTest : public QObject
{
    Q_OBJECT

private slots:
    void hiddenRowCannotBeChosenByUser_data();
    void hiddenRowCannotBeChosenByUser();
    void hiddenRowCanStillBeSetByIndex();
    void shownAgainRowCanBeChosen();
    void axisTabsFollowDeviceKind_data();
    void axisTabsFollowDeviceKind();
    void calibrationModesForKind_data();
    void calibrationModesForKind();
    void sliderMaximumOnlyGrows();
};

void SettingsControlsTest::hiddenRowCannotBeChosenByUser_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<Gesture>("gesture");
    QTest::addColumn<int>("expected");

    // With row 1 hidden, a step from 0 must land on 2 and a step from 2 on 0; typing "b" would
    // otherwise pick Bravo, so the index stays at 0.
    QTest::newRow("arrow down skips it") << 0 << Gesture::ArrowDown << 2;
    QTest::newRow("arrow up skips it") << 2 << Gesture::ArrowUp << 0;
    QTest::newRow("wheel down skips it") << 0 << Gesture::WheelDown << 2;
    QTest::newRow("wheel up skips it") << 2 << Gesture::WheelUp << 0;
    QTest::newRow("its first letter finds nothing") << 0 << Gesture::TypedLetter << 0;
}

void SettingsControlsTest::hiddenRowCannotBeChosenByUser()
{
    QFETCH(int, start);
    QFETCH(Gesture, gesture);
    QFETCH(int, expected);

    QComboBox combo;
    combo.addItems({"Alpha", "Bravo", "Charlie"});
    setComboRowHidden(&combo, 1, true);
    combo.setCurrentIndex(start);
    combo.show();
    // Keys and wheel events are tried on a shown widget, as a user would meet it.
    QVERIFY(QTest::qWaitForWindowExposed(&combo));

    perform(combo, gesture);

    QCOMPARE(combo.currentIndex(), expected);
}

void SettingsControlsTest::hiddenRowCanStillBeSetByIndex()
{
    QComboBox combo;
    combo.addItems({"Alpha", "Bravo", "Charlie"});
    setComboRowHidden(&combo, 1, true);

    // Selecting by index goes around the hiding: the index becomes 1 while the row stays hidden in
    // the list view.
    combo.setCurrentIndex(1);

    QCOMPARE(combo.currentIndex(), 1);
    QVERIFY(static_cast<QListView *>(combo.view())->isRowHidden(1));
}

void SettingsControlsTest::shownAgainRowCanBeChosen()
{
    QComboBox combo;
    combo.addItems({"Alpha", "Bravo", "Charlie"});
    setComboRowHidden(&combo, 1, true);
    // Hiding and then showing must fully undo the hiding, so one arrow-down from row 0 reaches row
    // 1 again.
    setComboRowHidden(&combo, 1, false);
    combo.show();
    QVERIFY(QTest::qWaitForWindowExposed(&combo));

    QTest::keyClick(&combo, Qt::Key_Down);

    QCOMPARE(combo.currentIndex(), 1);
    QVERIFY(!static_cast<QListView *>(combo.view())->isRowHidden(1));
}

void SettingsControlsTest::axisTabsFollowDeviceKind_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("secondVisibleBefore");
    QTest::addColumn<bool>("secondVisibleAfter");

    // Kind 1 shows the second tab; kinds 2 to 4 hide it; kind 0 and an unlisted kind such as 7
    // leave it as it was.
    QTest::newRow("joystick shows both") << 1 << false << true;
    QTest::newRow("rudder hides axis 1") << 2 << true << false;
    QTest::newRow("wheel hides axis 1") << 3 << true << false;
    QTest::newRow("collective hides axis 1") << 4 << true << false;
    QTest::newRow("generic keeps hidden") << 0 << false << false;
    QTest::newRow("generic keeps shown") << 0 << true << true;
    QTest::newRow("unknown kind keeps hidden") << 7 << false << false;
}

void SettingsControlsTest::axisTabsFollowDeviceKind()
{
    QFETCH(int, kind);
    QFETCH(bool, secondVisibleBefore);
    QFETCH(bool, secondVisibleAfter);

    QTabWidget tabs;
    tabs.addTab(new QWidget, "Axis 0");
    tabs.addTab(new QWidget, "Axis 1");
    tabs.setTabVisible(1, secondVisibleBefore);

    setAxisTabsVisible(&tabs, kind);

    // The first axis tab stays visible for every kind.
    QVERIFY(tabs.isTabVisible(0));
    QCOMPARE(tabs.isTabVisible(1), secondVisibleAfter);
}

void SettingsControlsTest::calibrationModesForKind_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("searchHidden");

    QTest::newRow("joystick") << 1 << false;
    QTest::newRow("wheel") << 3 << true;
    QTest::newRow("generic") << 0 << false;
}

void SettingsControlsTest::calibrationModesForKind()
{
    QFETCH(int, kind);
    QFETCH(bool, searchHidden);

    QComboBox combo;
    combo.addItem("left over");
    // The leftover item and a first fill for kind 3 check that a later fill replaces all items and
    // undoes the hidden row from before; for kinds 1 and 0 the search row must be shown again.
    fillCalibrationModeCombo(&combo, 3);
    fillCalibrationModeCombo(&combo, kind);

    QCOMPARE(combo.count(), 3);
    QCOMPARE(combo.itemText(0), QString("None"));
    QCOMPARE(combo.itemText(1), QString("Calibration start angle as the center"));
    QCOMPARE(combo.itemText(2), QString("Automatic center of range search"));
    QCOMPARE(static_cast<QListView *>(combo.view())->isRowHidden(2), searchHidden);
    // A hidden row must also be disabled, and an enabled row shown.
    const bool enabled = combo.model()->index(2, 0).flags() & Qt::ItemIsEnabled;
    QCOMPARE(enabled, !searchHidden);
}

void SettingsControlsTest::sliderMaximumOnlyGrows()
{
    QSlider slider;
    slider.setRange(0, 1080);

    // 500 is below the current 1080, so the maximum stays; 1500 is above it and becomes the new
    // maximum.
    raiseSliderMaximum(&slider, 500);
    QCOMPARE(slider.maximum(), 1080);
    raiseSliderMaximum(&slider, 1500);
    QCOMPARE(slider.maximum(), 1500);
}

QTEST_MAIN(SettingsControlsTest)
#include "tst_SettingsControls.moc"
