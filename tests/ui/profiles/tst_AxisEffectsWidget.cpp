/*
 * Tests the per-axis effect list: a combo of effect kinds, an add button, a list of active effects
 * and a stacked widget with one page per kind, all bound to one AxisEffectsSettings record. Adding
 * a kind activates its record, zeroes its strength, shows its page, disables it in the combo and
 * emits suddenSettingsChange. Removing a kind or editing a page emits moderateSettingsChange.
 * setSupportedEffects also serves as the refresh after the record changes: it reloads the pages
 * from the record, resets and hides unsupported kinds and fills empty spring curves with defaults.
 * Two tests share the table of kinds through RecordOf accessors.
 */
#include "AxisEffectsWidget.h"

#include "AxisEffectsSettings.h"

#include <QComboBox>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QtTest>

#include <functional>

using E = EffectsProfile;
using RecordOf = std::function<SimpleEffectSettings &(AxisEffectsSettings &)>;
// Registering the accessor type and QList<int> lets them serve as QTest data columns.
Q_DECLARE_METATYPE(RecordOf)
Q_DECLARE_METATYPE(QList<int>)

namespace {

// The role under which each row of the active list carries its effect type, read back as an int.
constexpr int typeRole = Qt::UserRole + 1;

// Walks every value from 0 through EFFECT_TYPE_AOA_SPRING, so the kinds are taken to be numbered
// contiguously from 0.
QSet<E::EffectType> everyKind()
{
    QSet<E::EffectType> kinds;
    for (int type = 0; type <= int(E::EFFECT_TYPE_AOA_SPRING); ++type)
        kinds.insert(E::EffectType(type));
    return kinds;
}

// An axis list bound to its own record, as the profile editor sets it up.
struct AxisList
{
    // The record is bound before the supported set is handed over, so that call already fills the
    // pages from this record.
    explicit AxisList(const QSet<E::EffectType> &supported = everyKind())
    {
        widget.setSettings(&axis);
        widget.setSupportedEffects(supported);
        widget.show();
    }

    QComboBox *combo() { return widget.findChild<QComboBox *>("effects_combo"); }
    QListView *list() { return widget.findChild<QListView *>("active_effects_list"); }
    QStackedWidget *stack() { return widget.findChild<QStackedWidget *>("effect_stack"); }
    QWidget *shownPage() { return stack()->currentWidget(); }

    // The assert stops a debug run at a misspelt kind instead of selecting row -1.
    int comboRow(const QString &name)
    {
        const int row = combo()->findText(name);
        Q_ASSERT(row >= 0);
        return row;
    }
    void add(const QString &name)
    {
        combo()->setCurrentIndex(comboRow(name));
        QTest::mouseClick(widget.findChild<QPushButton *>("activate_effect_button"),
                          Qt::LeftButton);
    }
    void remove(const char *buttonName)
    {
        QPushButton *button = widget.findChild<QPushButton *>(buttonName);
        // Each effect page has its own disable button named after the page, and removal here goes
        // through that button.
        QVERIFY(button);
        QTest::mouseClick(button, Qt::LeftButton);
    }
    // Rows the list hides are skipped, so this returns what the user sees, in model order.
    QStringList shownListRows()
    {
        QStringList rows;
        for (int row = 0; row < list()->model()->rowCount(); ++row) {
            if (!list()->isRowHidden(row))
                rows << list()->model()->index(row, 0).data().toString();
        }
        return rows;
    }
    bool comboRowShown(int row)
    {
        // The combo's popup is a QListView, and hiding rows there is how kinds disappear from the
        // dropdown.
        return !qobject_cast<QListView *>(combo()->view())->isRowHidden(row);
    }
    bool comboRowEnabled(int row)
    {
        // A disabled row can't be picked with the mouse or the keyboard.
        return combo()->model()->index(row, 0).flags().testFlag(Qt::ItemIsEnabled);
    }

    // Declared before widget so it is constructed first and destroyed last, because the widget is
    // handed its address.
    AxisEffectsSettings axis;
    AxisEffectsWidget widget;
};

} // namespace

class tst_AxisEffectsWidget : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void addingAKindShowsItsPageAndActivatesItsRecord_data();
    void addingAKindShowsItsPageAndActivatesItsRecord();
    void addedEffectStartsAtZeroStrengthAndKeepsItsOtherSettings();
    void addingWithNoKindChosenEmitsNothing();
    void everyPageShowsItsRecordAfterARefresh_data();
    void everyPageShowsItsRecordAfterARefresh();
    void directXPageFollowsItsRecordAtEveryRefresh_data();
    void directXPageFollowsItsRecordAtEveryRefresh();
    void removingShowsTheFirstRemainingEffect();
    void pageEditsAreModerateChanges();
    void unsupportedKindsAreResetHiddenAndDisabledSilently();
    void keyboardNeverPicksAHiddenOrActiveKind();
    void emptySpringCurvesGetTheirDefaultsLoadedOnesStay();
};

void tst_AxisEffectsWidget::init()
{
    QTest::failOnWarning(QRegularExpression("No matching signal"));
}

void tst_AxisEffectsWidget::addingAKindShowsItsPageAndActivatesItsRecord_data()
{
    // Each row gives the combo text, the effect type, the page's object name and an accessor to
    // the kind's record. The effect type is also the index of that kind's page in the stack.
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("page");
    QTest::addColumn<RecordOf>("record");
    // The row tag is also the combo text the test selects.
    const auto row = [](const char *name, E::EffectType type, const char *page, RecordOf record) {
        QTest::newRow(name) << QString(name) << int(type) << QString(page) << record;
    };
    row("Natural airflow spring", E::EFFECT_TYPE_NATURAL_AIRFLOW, "natural_airflow_page",
        [](AxisEffectsSettings &a) -> SimpleEffectSettings & { return a.airflowSpring; });
    row("Simple spring", E::EFFECT_TYPE_SIMPLE_SPRING, "simple_spring_page",
        [](AxisEffectsSettings &a) -> SimpleEffectSettings & { return a.simpleSpring; });
    row("Elevator weight", E::EFFECT_TYPE_ELEVATOR_WEIGHT, "elevator_weight_page",
        [](AxisEffectsSettings &a) -> SimpleEffectSettings & { return a.elevatorWeight; });
    row("Standard FFB (DirectX)", E::EFFECT_TYPE_DIRECT_X_FFB, "direct_x_page",
        [](AxisEffectsSettings &a) -> SimpleEffectSettings & { return a.directX; });
    row("Landing jolt shaker", E::EFFECT_TYPE_LANDING_JOLT, "landing_jolt_page",
        [](AxisEffectsSettings &a) -> SimpleEffectSettings & { return a.landingJolt; });
    row("AoA shaker", E::EFFECT_TYPE_AOA_SHAKER, "aoa_shaker_page",
        [](AxisEffectsSettings &a) -> SimpleEffectSettings & { return a.aoaShaker; });
    row("Extended gear shaker", E::EFFECT_TYPE_EXTENDED_GEAR_SHAKER, "extended_gear_shaker_page",
        [](AxisEffectsSettings &a) -> SimpleEffectSettings & { return a.gearShaker; });
    row("Extended flaps shaker", E::EFFECT_TYPE_EXTENDED_FLAPS_SHAKER, "extended_flaps_shaker_page",
        [](AxisEffectsSettings &a) -> SimpleEffectSettings & { return a.flapsShaker; });
    row("Extended airbrakes shaker", E::EFFECT_TYPE_EXTENDED_AIRBRAKES_SHAKER,
        "extended_airbrake_shaker_page",
        [](AxisEffectsSettings &a) -> SimpleEffectSettings & { return a.airbrakeShaker; });
    row("Rolling on ground shakeer", E::EFFECT_TYPE_ON_GROUND_ROLLING_SHAKER,
        "on_ground_rolling_shaker_page",
        [](AxisEffectsSettings &a) -> SimpleEffectSettings & { return a.onGroundShaker; });
    row("IL2 Sturmovik specific shaker", E::EFFECT_TYPE_IL2_SHAKING, "il2_shaker_page",
        [](AxisEffectsSettings &a) -> SimpleEffectSettings & { return a.il2Shaker; });
    row("Condor 2 specific shaker", E::EFFECT_TYPE_CONDOR_SHAKER, "condor_shaker_page",
        [](AxisEffectsSettings &a) -> SimpleEffectSettings & { return a.condorShaker; });
    row("Smart dampers", E::EFFECT_TYPE_SMART_DAMPER, "smart_damper_page",
        [](AxisEffectsSettings &a) -> SimpleEffectSettings & { return a.smartDamper; });
    row("GForce spring", E::EFFECT_TYPE_G_FORCE_SPRING, "g_force_spring_page",
        [](AxisEffectsSettings &a) -> SimpleEffectSettings & { return a.gForceSpring; });
    row("AOA spring", E::EFFECT_TYPE_AOA_SPRING, "aoa_spring_page",
        [](AxisEffectsSettings &a) -> SimpleEffectSettings & { return a.aoaSpring; });
}

void tst_AxisEffectsWidget::addingAKindShowsItsPageAndActivatesItsRecord()
{
    QFETCH(QString, name);
    QFETCH(int, type);
    QFETCH(QString, page);
    QFETCH(RecordOf, record);
    AxisList list;
    // Index 15 is the page shown while nothing has been added.
    QCOMPARE(list.stack()->currentIndex(), 15);
    QSignalSpy sudden(&list.widget, &AxisEffectsWidget::suddenSettingsChange);
    QSignalSpy moderate(&list.widget, &AxisEffectsWidget::moderateSettingsChange);

    list.add(name);

    QVERIFY(record(list.axis).active);
    QCOMPARE(list.stack()->currentIndex(), type);
    QCOMPARE(list.shownPage()->objectName(), page);
    QCOMPARE(list.shownPage()->findChild<QLabel *>(page + "_label")->text(), name);
    // After adding, the list holds just this kind and has it selected, the combo goes back to no
    // selection, and the kind's combo row is disabled so it can't be added twice.
    QCOMPARE(list.shownListRows(), QStringList{name});
    QCOMPARE(list.list()->currentIndex().data(typeRole).toInt(), type);
    QCOMPARE(list.combo()->currentIndex(), -1);
    QVERIFY(!list.comboRowEnabled(list.comboRow(name)));
    // Adding is reported only as a sudden change.
    QCOMPARE(sudden.count(), 1);
    QCOMPARE(moderate.count(), 0);
}

void tst_AxisEffectsWidget::addedEffectStartsAtZeroStrengthAndKeepsItsOtherSettings()
{
    AxisList list;
    // Strength and speed are both set before the first add; only the strength may be lost.
    list.axis.gearShaker.totalEffectStrength = 40;
    list.axis.gearShaker.speed = {20, 180, 15};

    list.add("Extended gear shaker");
    // The 40 set before adding is gone: adding starts the effect at zero strength.
    QCOMPARE(list.axis.gearShaker.totalEffectStrength, 0.0f);
    list.axis.gearShaker.totalEffectStrength = 60;
    list.remove("extended_gear_shaker_disable_button");
    list.add("Extended gear shaker");

    QVERIFY(list.axis.gearShaker.active);
    // Re-adding zeroes the 60 as well, while the speed set before the first add survives the
    // removal and the second add.
    QCOMPARE(list.axis.gearShaker.totalEffectStrength, 0.0f);
    QCOMPARE(list.axis.gearShaker.speed.min, 20.0f);
    QCOMPARE(list.axis.gearShaker.speed.max, 180.0f);
    QCOMPARE(list.axis.gearShaker.speed.exp, 15.0f);
}

void tst_AxisEffectsWidget::addingWithNoKindChosenEmitsNothing()
{
    AxisList list;
    // The record is serialized before and after, so any field the click changed would show up in
    // the comparison.
    const QByteArray before = QJsonDocument(list.axis.toJson()).toJson();
    QSignalSpy sudden(&list.widget, &AxisEffectsWidget::suddenSettingsChange);
    QCOMPARE(list.combo()->currentIndex(), -1);

    QTest::mouseClick(list.widget.findChild<QPushButton *>("activate_effect_button"),
                      Qt::LeftButton);

    QCOMPARE(sudden.count(), 0);
    QCOMPARE(QJsonDocument(list.axis.toJson()).toJson(), before);
    // The stack stays on the placeholder index.
    QCOMPARE(list.stack()->currentIndex(), 15);
}

void tst_AxisEffectsWidget::everyPageShowsItsRecordAfterARefresh_data()
{
    // Same table; only the type and record columns are read.
    addingAKindShowsItsPageAndActivatesItsRecord_data();
}

// As a profile load does: the record changes under the list, then the list is refreshed.
void tst_AxisEffectsWidget::everyPageShowsItsRecordAfterARefresh()
{
    QFETCH(int, type);
    QFETCH(RecordOf, record);
    AxisList list;
    QSignalSpy sudden(&list.widget, &AxisEffectsWidget::suddenSettingsChange);
    QSignalSpy moderate(&list.widget, &AxisEffectsWidget::moderateSettingsChange);
    // Written behind the widget's back, with no signal.
    record(list.axis).active = true;
    record(list.axis).totalEffectStrength = 60;

    list.widget.setSupportedEffects(everyKind());

    // The stack index equals the type, so the kind's page is fetched by type.
    auto *strength = list.stack()->widget(type)->findChild<QSpinBox *>("total_effect_strength");
    QVERIFY(strength);
    QCOMPARE(strength->value(), 60);
    QCOMPARE(record(list.axis).totalEffectStrength, 60.0f);
    // The refresh neither writes the strength back nor signals.
    QCOMPARE(sudden.count() + moderate.count(), 0);
}

void tst_AxisEffectsWidget::directXPageFollowsItsRecordAtEveryRefresh_data()
{
    // action names what happens after the record changes; shown lists the expected values of the
    // four boxes in order: total, spring, periodic, trimmer. Every row reloads the page from the
    // record. Only adding or dropping support zeroes the total strength.
    QTest::addColumn<QString>("action");
    QTest::addColumn<QList<int>>("shown");
    QTest::newRow("supported set handed over again") << "supported" << QList<int>{60, 30, 40, 50};
    QTest::newRow("another effect added") << "add other" << QList<int>{60, 30, 40, 50};
    QTest::newRow("another effect removed") << "remove other" << QList<int>{60, 30, 40, 50};
    QTest::newRow("DirectX added, strength from 0") << "add" << QList<int>{0, 30, 40, 50};
    QTest::newRow("DirectX unsupported") << "unsupported" << QList<int>{0, 30, 40, 50};
}

void tst_AxisEffectsWidget::directXPageFollowsItsRecordAtEveryRefresh()
{
    QFETCH(QString, action);
    QFETCH(QList<int>, shown);
    AxisList list;
    // Smart dampers is active so that the remove other row has an effect to remove.
    list.add("Smart dampers");
    const char *const boxes[] = {"total_effect_strength", "spring_effect_strength",
                                 "periodic_effect_strength", "trimmer_effect_strength"};
    QWidget *page = list.widget.findChild<QWidget *>("direct_x_widget");
    // What the pilot typed last must not stay on screen.
    for (const char *box : boxes)
        page->findChild<QSpinBox *>(box)->setValue(5);
    // For add, the record starts inactive so the add button has something to activate; every other
    // row starts with it active.
    list.axis.directX.active = action != "add";
    list.axis.directX.totalEffectStrength = 60;
    list.axis.directX.force = 30;
    list.axis.directX.periodic = 40;
    list.axis.directX.trimmer = 50;

    if (action == "supported") {
        list.widget.setSupportedEffects(everyKind());
    } else if (action == "add other") {
        list.add("Simple spring");
    } else if (action == "remove other") {
        list.remove("smart_damper_disable_button");
    } else if (action == "add") {
        list.add("Standard FFB (DirectX)");
    } else {
        QSet<E::EffectType> withoutDirectX = everyKind();
        withoutDirectX.remove(E::EFFECT_TYPE_DIRECT_X_FFB);
        list.widget.setSupportedEffects(withoutDirectX);
    }

    QList<int> values;
    for (const char *box : boxes)
        values << page->findChild<QSpinBox *>(box)->value();
    QCOMPARE(values, shown);
    QCOMPARE(list.axis.directX.totalEffectStrength, float(shown[0]));
    // Force stays at 30 in every row, even where the strength was reset.
    QCOMPARE(list.axis.directX.force, 30.0f);
}

void tst_AxisEffectsWidget::removingShowsTheFirstRemainingEffect()
{
    AxisList list;
    list.add("Smart dampers");
    list.add("Simple spring");
    list.add("Standard FFB (DirectX)");
    // The list puts the newest effect first.
    QCOMPARE(list.shownListRows(),
             (QStringList{"Standard FFB (DirectX)", "Simple spring", "Smart dampers"}));
    // Set so the removal can be seen to zero it.
    list.axis.simpleSpring.totalEffectStrength = 70;
    QSignalSpy sudden(&list.widget, &AxisEffectsWidget::suddenSettingsChange);
    // The change goes out before the list and the shown page follow.
    QStringList pagesAtEmission;
    connect(&list.widget, &AxisEffectsWidget::moderateSettingsChange, this,
            [&] { pagesAtEmission << list.shownPage()->objectName(); });

    // Shows the spring's page so that the removed effect is the one on screen.
    list.stack()->setCurrentIndex(E::EFFECT_TYPE_SIMPLE_SPRING);
    list.remove("simple_spring_disable_button");
    QVERIFY(!list.axis.simpleSpring.active);
    QCOMPARE(list.axis.simpleSpring.totalEffectStrength, 0.0f);
    // After the removal, the page of the list's first remaining row is shown, and the kind can be
    // picked in the combo again.
    QCOMPARE(list.shownPage()->objectName(), QString("direct_x_page"));
    QCOMPARE(list.shownListRows(), (QStringList{"Standard FFB (DirectX)", "Smart dampers"}));
    QVERIFY(list.comboRowEnabled(list.comboRow("Simple spring")));

    list.remove("direct_x_disable_button");
    QCOMPARE(list.shownPage()->objectName(), QString("smart_damper_page"));
    list.remove("smart_damper_disable_button");
    // With nothing left, the stack falls back to the placeholder page named page.
    QCOMPARE(list.shownPage()->objectName(), QString("page"));
    QCOMPARE(list.shownPage()->findChild<QLabel *>("label")->text(),
             QString("Select effect from the list."));

    // Each removal emitted moderateSettingsChange while the removed effect's page was still shown,
    // and none emitted suddenSettingsChange.
    QCOMPARE(pagesAtEmission,
             (QStringList{"simple_spring_page", "direct_x_page", "smart_damper_page"}));
    QCOMPARE(sudden.count(), 0);
}

void tst_AxisEffectsWidget::pageEditsAreModerateChanges()
{
    AxisList list;
    list.add("Elevator weight");
    QSignalSpy sudden(&list.widget, &AxisEffectsWidget::suddenSettingsChange);
    QSignalSpy moderate(&list.widget, &AxisEffectsWidget::moderateSettingsChange);
    auto *strength = list.shownPage()->findChild<QSpinBox *>("total_effect_strength");
    QVERIFY(strength);

    // A programmatic setValue counts as an edit: it writes the record and signals one moderate
    // change.
    strength->setValue(55);

    QCOMPARE(list.axis.elevatorWeight.totalEffectStrength, 55.0f);
    QCOMPARE(moderate.count(), 1);
    QCOMPARE(sudden.count(), 0);
}

void tst_AxisEffectsWidget::unsupportedKindsAreResetHiddenAndDisabledSilently()
{
    AxisList list;
    list.add("IL2 Sturmovik specific shaker");
    list.add("Extended flaps shaker");
    list.axis.il2Shaker.totalEffectStrength = 30;
    list.axis.flapsShaker.totalEffectStrength = 35;
    // Frequency is set to show that only activity and strength are reset: its max stays 9.
    list.axis.flapsShaker.frequency = {4, 9, 0};
    QSignalSpy sudden(&list.widget, &AxisEffectsWidget::suddenSettingsChange);
    QSignalSpy moderate(&list.widget, &AxisEffectsWidget::moderateSettingsChange);

    QSet<E::EffectType> withoutShakers = everyKind();
    withoutShakers.remove(E::EFFECT_TYPE_IL2_SHAKING);
    withoutShakers.remove(E::EFFECT_TYPE_EXTENDED_FLAPS_SHAKER);
    list.widget.setSupportedEffects(withoutShakers);

    // Dropping the kinds changes the record without signalling.
    QCOMPARE(sudden.count() + moderate.count(), 0);
    QVERIFY(!list.axis.il2Shaker.active);
    QCOMPARE(list.axis.il2Shaker.totalEffectStrength, 0.0f);
    QVERIFY(!list.axis.flapsShaker.active);
    QCOMPARE(list.axis.flapsShaker.frequency.max, 9.0f);
    // Both rows leave the list, the stack returns to the placeholder, and the kinds vanish from
    // the combo and can't be picked.
    QCOMPARE(list.shownListRows(), QStringList());
    QCOMPARE(list.stack()->currentIndex(), 15);
    for (const char *name : {"IL2 Sturmovik specific shaker", "Extended flaps shaker"}) {
        QVERIFY2(!list.comboRowShown(list.comboRow(name)), name);
        QVERIFY2(!list.comboRowEnabled(list.comboRow(name)), name);
    }
}

void tst_AxisEffectsWidget::keyboardNeverPicksAHiddenOrActiveKind()
{
    QSet<E::EffectType> supported = everyKind();
    supported.remove(E::EFFECT_TYPE_IL2_SHAKING);
    supported.remove(E::EFFECT_TYPE_CONDOR_SHAKER);
    // Two kinds are unsupported from the start and AOA spring gets added, so three combo rows must
    // be skipped.
    AxisList list(supported);
    list.add("AOA spring");
    QComboBox *combo = list.combo();
    combo->setFocus();

    QSet<QString> reached;
    // Twenty presses are more than the fifteen kinds in the table; the check requires every row
    // landed on to be both shown and enabled.
    for (int step = 0; step < 20; ++step) {
        QTest::keyClick(combo, Qt::Key_Down);
        reached.insert(combo->currentText());
        QVERIFY2(list.comboRowShown(combo->currentIndex()), qPrintable(combo->currentText()));
        QVERIFY2(list.comboRowEnabled(combo->currentIndex()), qPrintable(combo->currentText()));
    }
    // Reaching Smart dampers shows that the key presses actually moved through the combo.
    QVERIFY(reached.contains("Smart dampers"));
    for (const char *name :
         {"AOA spring", "IL2 Sturmovik specific shaker", "Condor 2 specific shaker"})
        QVERIFY2(!reached.contains(name), name);
}

void tst_AxisEffectsWidget::emptySpringCurvesGetTheirDefaultsLoadedOnesStay()
{
    AxisEffectsSettings axis;
    // A loaded simple spring curve, in = -50 + 10i and out = 7i, marked initialized.
    for (int i = 0; i < PointCurve::pointCount; ++i)
        axis.simpleSpring.curve.points[i] = {-50.0f + 10 * i, 7.0f * i};
    axis.simpleSpring.curve.initialized = true;
    AxisEffectsWidget widget;
    widget.setSettings(&axis);
    widget.setSupportedEffects(everyKind());

    // The uninitialized G-force and AoA spring curves get straight defaults: G-force point i is
    // (-10 + 2i, -100 + 20i) and AoA point i is (-90 + 18i, -100 + 20i), so point 5 of both is (0,
    // 0). The loaded curve stays as it was.
    QVERIFY(axis.gForceSpring.curve.initialized);
    QVERIFY(axis.aoaSpring.curve.initialized);
    for (int i = 0; i < PointCurve::pointCount; ++i) {
        QCOMPARE(axis.gForceSpring.curve.points[i].in, -10.0f + 2 * i);
        QCOMPARE(axis.gForceSpring.curve.points[i].out, -100.0f + 20 * i);
        QCOMPARE(axis.aoaSpring.curve.points[i].in, -90.0f + 18 * i);
        QCOMPARE(axis.aoaSpring.curve.points[i].out, -100.0f + 20 * i);
        QCOMPARE(axis.simpleSpring.curve.points[i].in, -50.0f + 10 * i);
        QCOMPARE(axis.simpleSpring.curve.points[i].out, 7.0f * i);
    }
}

QTEST_MAIN(tst_AxisEffectsWidget)
#include "tst_AxisEffectsWidget.moc"
