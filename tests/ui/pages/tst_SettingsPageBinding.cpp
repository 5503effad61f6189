/*
 * Tests behaviour shared by the effect pages: how a stored float becomes a spin box value, that
 * loading neither signals nor alters the record, and the push rules that keep each minimum and
 * maximum pair apart. It also checks that each page's meta-object declares its settingsChanged
 * signal followed by its named slots. Most tests build a page by class name through
 * EffectPageFixture and load a JSON record built for one pair. They then drive a box with
 * typeValue and compare both boxes, the record read back with numberAt, and the settingsChanged
 * count.
 */
#include "EffectPageFixture.h"
#include "SettingsPageBinding.h"

#include <QJsonDocument>
#include <QMetaMethod>
#include <QSpinBox>
#include <QtTest>

#include <limits>

class tst_SettingsPageBinding : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void recordValueShownWithinRange_data();
    void recordValueShownWithinRange();
    void everyPageLoadsAnyNumberWithinRangeSilently_data();
    void everyPageLoadsAnyNumberWithinRangeSilently();
    void pushRuleKeepsPairApartAndRecordAsShown_data();
    void pushRuleKeepsPairApartAndRecordAsShown();
    void loadedPairBreakingRuleIsShownCorrectedButKept_data();
    void loadedPairBreakingRuleIsShownCorrectedButKept();
    void pageMetaObjectHasItsSignalAndNamedSlotsInOrder_data();
    void pageMetaObjectHasItsSignalAndNamedSlotsInOrder();
};

void tst_SettingsPageBinding::init()
{
    // Qt's connectSlotsByName prints "No matching signal" when an on_ slot names no widget signal,
    // so turning that warning into a failure catches a slot that no longer matches its box.
    QTest::failOnWarning(QRegularExpression(QStringLiteral("No matching signal")));
}

// The rows show displayValue truncating toward zero and then clamping into the range, with NaN and
// both infinities shown as the minimum.
void tst_SettingsPageBinding::recordValueShownWithinRange_data()
{
    QTest::addColumn<float>("value");
    QTest::addColumn<int>("minimum");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<int>("shown");
    const float inf = std::numeric_limits<float>::infinity();
    QTest::newRow("fraction truncated") << 57.9f << 0 << 100 << 57;
    QTest::newRow("negative fraction toward zero") << -57.9f << -100 << 100 << -57;
    // -0.5 truncates to 0, which is already inside the range, so no clamping is needed.
    QTest::newRow("just below a zero minimum") << -0.5f << 0 << 100 << 0;
    QTest::newRow("above the range") << 150.0f << 0 << 100 << 100;
    // 1e10 does not fit in an int, yet it must show as the range top, 1000.
    QTest::newRow("far beyond int") << 1e10f << 0 << 1000 << 1000;
    QTest::newRow("lowest float") << -3e38f << -100 << 100 << -100;
    QTest::newRow("not a number") << std::numeric_limits<float>::quiet_NaN() << -100 << 100 << -100;
    // Plus infinity shows as the minimum 0, not the maximum, just as NaN does.
    QTest::newRow("infinity") << inf << 0 << 100 << 0;
    QTest::newRow("minus infinity") << -inf << 0 << 100 << 0;
    // With the range spanning all of int, 3e9 must still land on INT_MAX and not on a negative
    // value.
    QTest::newRow("whole int range")
        << 3e9f << std::numeric_limits<int>::min() << std::numeric_limits<int>::max()
        << std::numeric_limits<int>::max();
}

void tst_SettingsPageBinding::recordValueShownWithinRange()
{
    QFETCH(float, value);
    QFETCH(int, minimum);
    QFETCH(int, maximum);
    QFETCH(int, shown);
    QCOMPARE(SettingsPageBinding::displayValue(value, minimum, maximum), shown);
}

namespace {

// A minimum and maximum pair of spin boxes and the record fields behind them.
struct Pair
{
    const char *minBox;
    const char *minField;
    const char *maxBox;
    const char *maxField;
};

// Only "speed", "angle" and "frequency" are matched; every other name, such as "airspeeds", gives
// the airflow page's attenuation start and end pair.
Pair pairNamed(const QString &name)
{
    if (name == QLatin1String("speed"))
        return {"min_effect_strength_speed", "speed/min", "max_effect_strength_speed", "speed/max"};
    if (name == QLatin1String("angle"))
        return {"min_effect_strength_angle", "aoa/min", "max_effect_strength_angle", "aoa/max"};
    if (name == QLatin1String("frequency"))
        return {"min_effect_frequency", "frequency/min", "max_effect_frequency", "frequency/max"};
    return {"attenuation_start_airspeed_spinner", "attenuation_start_airspeed",
            "attenuation_end_airspeed_spinner", "attenuation_end_airspeed"};
}

// The record holds only the pair's two fields, placed at the slash paths from Pair with
// withNumberAt.
QJsonObject recordWithPair(const Pair &pair, int min, int max)
{
    const QJsonObject json = withNumberAt({}, QLatin1String(pair.minField), min);
    return withNumberAt(json, QLatin1String(pair.maxField), max);
}

// The text writes a non-finite number as null, so a stored NaN compares equal to itself.
QByteArray text(const QJsonObject &record)
{
    return QJsonDocument(record).toJson();
}

} // namespace

// Crosses every page class from pageClasses with four awkward values: a fraction, one beyond int,
// one near the lowest float, and NaN.
void tst_SettingsPageBinding::everyPageLoadsAnyNumberWithinRangeSilently_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<float>("value");
    const std::pair<const char *, float> values[] = {
        {"fraction", 37.5f},
        {"1e10", 1e10f},
        {"-3e38", -3e38f},
        {"NaN", std::numeric_limits<float>::quiet_NaN()},
    };
    for (const QString &page : EffectPageFixture::pageClasses()) {
        for (const auto &[name, value] : values)
            QTest::addRow("%s %s", qPrintable(page), name) << page << value;
    }
}

void tst_SettingsPageBinding::everyPageLoadsAnyNumberWithinRangeSilently()
{
    QFETCH(QString, page);
    QFETCH(float, value);
    const auto fixture = EffectPageFixture::create(page);
    // Loading zeros first means the later load moves every number, and clearing the spy leaves
    // only that load's signals to count.
    fixture->loadEveryNumber(0);
    fixture->changes().clear();

    const QJsonObject loaded = fixture->loadEveryNumber(value);

    QCOMPARE(text(fixture->record()), text(loaded));
    QCOMPARE(fixture->changes().count(), 0);
    // Every spin box on the page must end within its own minimum and maximum, whatever field it
    // shows; its object name labels any failure.
    for (const QSpinBox *box : fixture->page()->findChildren<QSpinBox *>()) {
        QVERIFY2(box->value() >= box->minimum() && box->value() <= box->maximum(),
                 qPrintable(box->objectName()));
    }
}

// Each row loads a pair and types one value into its minimum or maximum box. It then expects both
// boxes and both record fields to hold the same settled pair, along with the total settingsChanged
// count.
void tst_SettingsPageBinding::pushRuleKeepsPairApartAndRecordAsShown_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("pair");
    QTest::addColumn<int>("min");
    QTest::addColumn<int>("max");
    QTest::addColumn<bool>("editMax");
    QTest::addColumn<int>("typed");
    QTest::addColumn<int>("shownMin");
    QTest::addColumn<int>("shownMax");
    QTest::addColumn<int>("changes");

    const auto row = [](const char *name, const char *page, const char *pair, int min, int max,
                        bool editMax, int typed, int shownMin, int shownMax, int changes) {
        QTest::addRow("%s: %s %s", page, pair, name)
            << QString::fromLatin1(page) << QString::fromLatin1(pair) << min << max << editMax
            << typed << shownMin << shownMax << changes;
    };
    // These give readable names to the editMax column, telling which box a row types into.
    const bool minimum = false;
    const bool maximum = true;
    const std::pair<const char *, const char *> shakerPairs[] = {
        {"AoAShakerSettingsWidget", "speed"},         {"AoAShakerSettingsWidget", "angle"},
        {"AoAShakerSettingsWidget", "frequency"},     {"GenericShakerSettingsWidget", "speed"},
        {"GenericShakerSettingsWidget", "frequency"}, {"LandingJoltSettingsWidget", "speed"},
        {"LandingJoltSettingsWidget", "frequency"},
    };
    for (const auto &[page, pair] : shakerPairs) {
        // The pushed box's handler runs inside the edited box's emission: two writes, two signals.
        row("minimum pushes maximum", page, pair, 10, 30, minimum, 30, 30, 31, 2);
        // Likewise, lowering the maximum to 20 over a minimum of 20 pulls the minimum down to 19.
        row("maximum pushes minimum", page, pair, 20, 50, maximum, 20, 19, 20, 2);
        row("no push inside the pair", page, pair, 10, 20, minimum, 15, 15, 20, 1);
        // The minimum already sits at 0, so a maximum of 0 is left equal to it, with a single
        // signal.
        row("maximum lowered to zero", page, pair, 0, 50, maximum, 0, 0, 0, 1);
        // A typed value applies as a whole: "20" never passes through a maximum of 2.
        row("typed maximum applies whole", page, pair, 5, 80, maximum, 20, 5, 20, 1);
        // The minimum clamps to 0 and pushes the maximum back up: the record follows the screen.
        row("clamped push settles at zero and one", page, pair, 5, 50, maximum, 0, 0, 1, 3);
    }
    // Speed on the generic page tops out at 1000 and angle on the AoA page at 90, so at the top
    // the pushed maximum cannot rise and the pair ends equal.
    row("minimum at the top stays equal", "GenericShakerSettingsWidget", "speed", 100, 1000,
        minimum, 1000, 1000, 1000, 1);
    row("minimum at the top stays equal", "AoAShakerSettingsWidget", "angle", 10, 90, minimum, 90,
        90, 90, 1);

    // The rows here tie the end airspeed to twice the start: raising the start to 300 lifts the
    // end to 600, and lowering the end to 500 pulls the start to 250.
    const char *airflow = "AirflowSpringSettingsWidget";
    row("start pushes end to twice", airflow, "airspeeds", 200, 500, minimum, 300, 300, 600, 2);
    row("end pulls start to half", airflow, "airspeeds", 300, 600, maximum, 500, 250, 500, 2);
    // An end of 601 already exceeds twice 300, yet the row expects it to settle on exactly 600,
    // with two signals.
    row("odd end lowered by one", airflow, "airspeeds", 200, 601, minimum, 300, 300, 600, 2);
    // A start of 250 under an end of 500 meets twice exactly, so nothing is pushed.
    row("start below half of end", airflow, "airspeeds", 240, 500, minimum, 250, 250, 500, 1);
    row("end above twice start", airflow, "airspeeds", 100, 300, maximum, 400, 100, 400, 1);
    row("typed end applies whole", airflow, "airspeeds", 200, 600, maximum, 450, 200, 450, 1);
    // The start snaps the odd end back to 500 inside the end's own emission.
    row("clamped push holds what is shown", airflow, "airspeeds", 300, 600, maximum, 501, 250, 500,
        3);
    // The end's slider stops at 1 and sets the box back to 1 before the start follows to 0.
    row("end set to zero gives equal zeros", airflow, "airspeeds", 200, 500, maximum, 0, 0, 0, 4);
    // With the start already 0, the end still settles at 1 and the start does not move, giving two
    // signals.
    row("end set to zero over a zero start", airflow, "airspeeds", 0, 500, maximum, 0, 0, 1, 2);
}

void tst_SettingsPageBinding::pushRuleKeepsPairApartAndRecordAsShown()
{
    QFETCH(QString, page);
    QFETCH(QString, pair);
    QFETCH(int, min);
    QFETCH(int, max);
    QFETCH(bool, editMax);
    QFETCH(int, typed);
    QFETCH(int, shownMin);
    QFETCH(int, shownMax);
    QFETCH(int, changes);
    const auto fixture = EffectPageFixture::create(page);
    const Pair boxes = pairNamed(pair);
    QSpinBox *minBox = fixture->spinBox(QLatin1String(boxes.minBox));
    QSpinBox *maxBox = fixture->spinBox(QLatin1String(boxes.maxBox));
    // Checking the loaded values first means a starting pair that the page would correct fails
    // here, instead of being misread as a push.
    fixture->load(recordWithPair(boxes, min, max));
    QCOMPARE(minBox->value(), min);
    QCOMPARE(maxBox->value(), max);

    typeValue(editMax ? maxBox : minBox, typed);

    QCOMPARE(minBox->value(), shownMin);
    QCOMPARE(maxBox->value(), shownMax);
    QCOMPARE(numberAt(fixture->record(), QLatin1String(boxes.minField)), shownMin);
    QCOMPARE(numberAt(fixture->record(), QLatin1String(boxes.maxField)), shownMax);
    QCOMPARE(fixture->changes().count(), changes);
}

void tst_SettingsPageBinding::loadedPairBreakingRuleIsShownCorrectedButKept_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("pair");
    QTest::addColumn<int>("min");
    QTest::addColumn<int>("max");
    QTest::addColumn<int>("shownMin");
    QTest::addColumn<int>("shownMax");
    // Equal speeds of 100 show the minimum one lower, at 99, with the maximum kept; inverted
    // angles of 60 and 30 likewise show 29 and 30.
    QTest::newRow("equal speeds") << "GenericShakerSettingsWidget"
                                  << "speed" << 100 << 100 << 99 << 100;
    QTest::newRow("inverted angles") << "AoAShakerSettingsWidget"
                                     << "angle" << 60 << 30 << 29 << 30;
    // The pushed maximum clamps at the top of its range, so this pair stays equal there.
    QTest::newRow("frequency minimum above its range") << "LandingJoltSettingsWidget"
                                                       << "frequency" << 150 << 100 << 100 << 100;
    // The start box tops out at 500, and 1000 is already twice that, so only the start changes on
    // screen.
    QTest::newRow("start above its range") << "AirflowSpringSettingsWidget"
                                           << "airspeeds" << 600 << 1000 << 500 << 1000;
    // A start of 400 would need an end of 800, so with the end held at 500 the start shows as half
    // of it, 250.
    QTest::newRow("end below twice start") << "AirflowSpringSettingsWidget"
                                           << "airspeeds" << 400 << 500 << 250 << 500;
}

void tst_SettingsPageBinding::loadedPairBreakingRuleIsShownCorrectedButKept()
{
    QFETCH(QString, page);
    QFETCH(QString, pair);
    QFETCH(int, min);
    QFETCH(int, max);
    QFETCH(int, shownMin);
    QFETCH(int, shownMax);
    const auto fixture = EffectPageFixture::create(page);
    const Pair boxes = pairNamed(pair);

    const QJsonObject loaded = fixture->load(recordWithPair(boxes, min, max));

    QCOMPARE(fixture->spinBox(QLatin1String(boxes.minBox))->value(), shownMin);
    QCOMPARE(fixture->spinBox(QLatin1String(boxes.maxBox))->value(), shownMax);
    // The record must equal what was loaded, so correcting the screen wrote nothing back.
    QCOMPARE(fixture->record(), loaded);
    QCOMPARE(fixture->changes().count(), 0);
}

// Lists each page's own methods in declaration order, and the order is compared exactly; the smart
// dampers page declares its spinner slots before its slider slots.
void tst_SettingsPageBinding::pageMetaObjectHasItsSignalAndNamedSlotsInOrder_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QStringList>("methods");
    const QString changed = QStringLiteral("settingsChanged()");
    const QStringList speedAndFrequency = {
        "on_min_effect_strength_speed_valueChanged(int)",
        "on_max_effect_strength_speed_valueChanged(int)",
        "on_min_effect_frequency_valueChanged(int)",
        "on_max_effect_frequency_valueChanged(int)",
    };
    QTest::newRow("simple effect") << "SimpleEffectSettingsWidget" << QStringList{changed};
    QTest::newRow("airflow spring")
        << "AirflowSpringSettingsWidget"
        << QStringList{changed, "on_attenuation_start_airspeed_spinner_valueChanged(int)",
                       "on_attenuation_end_airspeed_spinner_valueChanged(int)"};
    QTest::newRow("aoa shaker") << "AoAShakerSettingsWidget"
                                << QStringList{changed,
                                               "on_min_effect_strength_speed_valueChanged(int)",
                                               "on_max_effect_strength_speed_valueChanged(int)",
                                               "on_min_effect_strength_angle_valueChanged(int)",
                                               "on_max_effect_strength_angle_valueChanged(int)",
                                               "on_min_effect_frequency_valueChanged(int)",
                                               "on_max_effect_frequency_valueChanged(int)"};
    QTest::newRow("generic shaker")
        << "GenericShakerSettingsWidget" << QStringList{changed} + speedAndFrequency;
    QTest::newRow("landing jolt") << "LandingJoltSettingsWidget"
                                  << QStringList{changed} + speedAndFrequency;
    QTest::newRow("directx") << "DirectXSettingsWidget" << QStringList{changed};
    QTest::newRow("condor shaker") << "CondorShakerSettingsWidget" << QStringList{changed};
    QTest::newRow("smart dampers")
        << "SmartDampeningSettingsWidget"
        << QStringList{changed, "on_static_dampening_spinner_valueChanged(int)",
                       "on_dynamic_dampening_spinner_valueChanged(int)",
                       "on_dynamic_dampening_slider_valueChanged(int)",
                       "on_static_dampening_slider_valueChanged(int)"};
}

void tst_SettingsPageBinding::pageMetaObjectHasItsSignalAndNamedSlotsInOrder()
{
    QFETCH(QString, page);
    QFETCH(QStringList, methods);
    const auto fixture = EffectPageFixture::create(page);
    const QMetaObject *meta = fixture->page()->metaObject();
    QStringList own;
    // Starting at methodOffset skips the methods inherited from base classes, leaving only those
    // this page class declares.
    for (int i = meta->methodOffset(); i < meta->methodCount(); ++i)
        own << QString::fromLatin1(meta->method(i).methodSignature());
    QCOMPARE(own, methods);
    // The first own method must be a signal, here settingsChanged.
    QCOMPARE(meta->method(meta->methodOffset()).methodType(), QMetaMethod::Signal);
}

// The .moc include compiles the meta-object for the Q_OBJECT class defined in this file.
QTEST_MAIN(tst_SettingsPageBinding)
#include "tst_SettingsPageBinding.moc"
