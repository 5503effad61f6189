/*
 * Drives a single StatusWidget through its public calls and mouse clicks, then checks the texts
 * its line edits show and the signals it emits. init builds and shows a new panel for each test
 * and attaches an EmissionLog that records every emission in order. Engine telemetry reaches the
 * panel through changeTelemetry and changePosition, which show the first record at once and newer
 * ones after a delay. Turning the override switch on zeroes the display, enables the sliders and
 * makes the panel ignore engine records, while every slider move sends a hand-built record.
 * Turning it off sends zero records, then returns the sliders and display to engine values.
 */
#include "StatusWidget.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QStyle>
#include <QtTest>

using FieldReader = float (*)(const Telemetry &);
// Registering the pointer type lets a QTest data column carry a field reader.
Q_DECLARE_METATYPE(FieldReader)

// What the panel emitted, in order, with the telemetry records kept beside their entries.
struct EmissionLog
{
    // One entry per emission, in arrival order. Record entries appear only as the word "record";
    // their contents are kept in records.
    QStringList entries;
    QList<Telemetry> records;

    void watch(StatusWidget &panel)
    {
        // Each lambda captures this log, which is replaced in init whenever a new panel is built.
        QObject::connect(&panel, &StatusWidget::telemetryOverrideEnabled,
                         [this] { entries << "enabled"; });
        QObject::connect(&panel, &StatusWidget::telemetryOverrideDisabled,
                         [this] { entries << "disabled"; });
        QObject::connect(&panel, &StatusWidget::telemetryOverrided, [this](Telemetry record) {
            entries << "record";
            records << record;
        });
        // The two floats are formatted with arg, so a landing at -3 and 200 logs "landed -3 200".
        QObject::connect(&panel, &StatusWidget::landed, [this](float verticalSpeed, float speed) {
            entries << QString("landed %1 %2").arg(verticalSpeed).arg(speed);
        });
        QObject::connect(&panel, &StatusWidget::profileActivationEnabled,
                         [this] { entries << "activation on"; });
        QObject::connect(&panel, &StatusWidget::profileActivationDisabled,
                         [this] { entries << "activation off"; });
    }
};

// The order here matches the values array in everyTelemetryFieldIsShownWhole and the order of
// SLIDER_NAMES, so index i refers to the same field in all three.
const char *const FIELD_NAMES[] = {
    "airspeed_field",      "prop_airflow_field", "aoa_field",          "sideslip_field",
    "roll_rate_field",     "g_force_field",      "trimmer_roll_field", "trimmer_pitch_field",
    "trimmer_yaw_field",   "gear_field",         "flaps_field",        "airbrake_field",
    "vertical_speed_field"};

const char *const SLIDER_NAMES[] = {
    "airspeed_slider",      "prop_airflow_slider", "aoa_slider",          "sideslip_slider",
    "roll_rate_slider",     "g_force_slider",      "trimmer_roll_slider", "trimmer_pitch_slider",
    "trimmer_yaw_slider",   "gear_slider",         "flaps_slider",        "airbrake_slider",
    "vertical_speed_slider"};

// The panel promises to show the newest engine value within this interval of its arrival.
constexpr int DISPLAY_INTERVAL_MS = 100;

// Runs the event loop until `ms` have passed. Qt fires due timers in the order of their
// deadlines, so every timer due before then has fired, however late a busy machine lets the loop
// run.
void runEventLoopFor(int ms)
{
    QTimer deadline;
    // A precise timer keeps the single-shot timeout close to the requested milliseconds.
    deadline.setTimerType(Qt::PreciseTimer);
    deadline.setSingleShot(true);
    QSignalSpy fired(&deadline, &QTimer::timeout);
    deadline.start(ms);
    // The extra minute only bounds the wait on a stalled machine; the spy returns as soon as the
    // timer fires.
    QVERIFY(fired.wait(ms + 60000));
}

bool isZero(const Telemetry &record)
{
    // Airspeed is read through its accessor and the other fields directly. A record counts as zero
    // only if onGround is also false.
    return record.airspeed() == 0 && record.propAirflow == 0 && record.aoa == 0 &&
           record.sideslip == 0 && record.rollRate == 0 && record.gForce == 0 &&
           record.trimmerRoll == 0 && record.trimmerPitch == 0 && record.trimmerYaw == 0 &&
           record.gear == 0 && record.flaps == 0 && record.airbrake == 0 &&
           record.verticalSpeed == 0 && !record.onGround;
}

class tst_StatusWidget : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void startsWithNothingDetectedAndZeroTelemetry();
    void everyTelemetryFieldIsShownWhole();
    void displayedAirspeedIsClamped();
    void longestNumbersFitTheirFieldsAtTheSmallestPanel();
    void burstOfEngineRecordsEndsShowingTheNewest();
    void sliderBuildsRecordAndShowsIt_data();
    void sliderBuildsRecordAndShowsIt();
    void overrideOnShowsZeroAndIgnoresEngineRecords();
    void overrideOffReturnsSlidersAndSendsZeroRecordsInOrder();
    void resetButtonZeroesRecordAndSliders();
    void groundButtonLandsThenLiftsOff();
    void deviceAndSourceTexts_data();
    void deviceAndSourceTexts();
    void positionsAreShown();
    void profileActivationSwitchAnnouncesItsState();

private:
    QLineEdit *edit(const char *name) { return panel->findChild<QLineEdit *>(name); }
    QSlider *slider(const char *name) { return panel->findChild<QSlider *>(name); }
    QCheckBox *overrideSwitch() { return panel->findChild<QCheckBox *>("telemetry_override"); }
    void click(QAbstractButton *button);
    void grab(const QString &name);

    StatusWidget *panel = nullptr;
    EmissionLog log;
};

void tst_StatusWidget::init()
{
    // Fails the test if creating the panel prints a slot-connection warning.
    QTest::failOnWarning(QRegularExpression("No matching signal"));
    panel = new StatusWidget;
    // A fresh log drops entries from the previous test. The old connections ended when cleanup
    // deleted the previous panel.
    log = EmissionLog();
    log.watch(*panel);
    panel->show();
    QVERIFY(QTest::qWaitForWindowExposed(panel));
}

void tst_StatusWidget::cleanup()
{
    delete panel;
    panel = nullptr;
}

void tst_StatusWidget::click(QAbstractButton *button)
{
    QVERIFY(button);
    // Clicks 8 pixels in from the left edge at half height, which lands on a check box's indicator
    // and inside a push button.
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(8, button->height() / 2));
}

void tst_StatusWidget::grab(const QString &name)
{
    const QString folder = qEnvironmentVariable("VORKAST_GRAB_DIR");
    // Screenshots are optional: nothing is saved unless the variable names a folder, and the
    // result of save is not checked.
    if (!folder.isEmpty())
        panel->grab().save(QDir(folder).filePath(name + ".png"));
}

void tst_StatusWidget::startsWithNothingDetectedAndZeroTelemetry()
{
    for (const char *name : {"joystick_state", "rudder_state", "throttle_state",
                             "telemetry_data_source", "flight_module"})
        QCOMPARE(edit(name)->text(), QString("Not detected"));
    for (const char *name : FIELD_NAMES)
        QCOMPARE(edit(name)->text(), QString("0"));
    QCOMPARE(edit("on_ground_state_field")->text(), QString("NO"));
    for (const char *name : SLIDER_NAMES)
        QVERIFY2(!slider(name)->isEnabled(), name);
    QVERIFY(!panel->findChild<QPushButton *>("reset_telemetry_button")->isEnabled());
    QVERIFY(!panel->findChild<QPushButton *>("on_ground_state_button")->isEnabled());
    // Profile activation starts checked while the override starts off.
    QVERIFY(panel->findChild<QCheckBox *>("profile_activation")->isChecked());
    // Building the panel emits nothing.
    QVERIFY(log.entries.isEmpty());
}

void tst_StatusWidget::everyTelemetryFieldIsShownWhole()
{
    Telemetry record;
    record.setAirspeed(123.456789f);
    record.propAirflow = -1.23457e-05f;
    record.aoa = -123456.7f;
    record.sideslip = 1.5e-20f;
    record.rollRate = -9.87654e+11f;
    record.gForce = -0.000123457f;
    record.trimmerRoll = -33.3333f;
    record.trimmerPitch = 1e+30f;
    record.trimmerYaw = -1e-30f;
    record.gear = 99.9999f;
    record.flaps = 0.5f;
    record.airbrake = -7.25e-07f;
    record.verticalSpeed = -1.23457e-05f;
    record.onGround = true;
    panel->changeTelemetry(record);

    const float values[] = {record.airspeed(),   record.propAirflow,  record.aoa,
                            record.sideslip,     record.rollRate,     record.gForce,
                            record.trimmerRoll,  record.trimmerPitch, record.trimmerYaw,
                            record.gear,         record.flaps,        record.airbrake,
                            record.verticalSpeed};
    for (int i = 0; i < 13; ++i) {
        // Six significant digits in 'g' form. For example, 123.456789 gives "123.457", and
        // -9.87654e+11 stays in exponent form.
        const QString expected = QString::number(double(values[i]), 'g', 6);
        QVERIFY2(edit(FIELD_NAMES[i])->text() == expected,
                 qPrintable(QString("%1 shows \"%2\", expected \"%3\"")
                                .arg(FIELD_NAMES[i], edit(FIELD_NAMES[i])->text(), expected)));
    }
    QCOMPARE(edit("prop_airflow_field")->text(), QString("-1.23457e-05"));
    QCOMPARE(edit("on_ground_state_field")->text(), QString("YES"));
    grab("status_widget_long_values");
}

void tst_StatusWidget::displayedAirspeedIsClamped()
{
    Telemetry record;
    record.setAirspeed(1200);
    panel->changeTelemetry(record);
    // Airspeed 1200 is shown as 1000, the same top value the airspeed slider reaches in
    // sliderBuildsRecordAndShowsIt.
    QCOMPARE(edit("airspeed_field")->text(), QString("1000"));
}

// A line edit too narrow for its text shows only the end of it: 547.2 would read as 47.2.
void tst_StatusWidget::longestNumbersFitTheirFieldsAtTheSmallestPanel()
{
    panel->resize(panel->minimumSizeHint());
    // In 'g' form with six digits this is the twelve-character text "-1.23457e-05", longer than
    // any other test value.
    const float longest = -1.23457e-05f;
    Telemetry record;
    record.propAirflow = record.aoa = record.sideslip = record.rollRate = record.gForce = longest;
    record.trimmerRoll = record.trimmerPitch = record.trimmerYaw = longest;
    record.gear = record.flaps = record.airbrake = record.verticalSpeed = longest;
    panel->changeTelemetry(record);
    panel->changePosition(PositionInput{longest, longest, longest, longest});
    grab("status_widget_smallest");

    // Skips airspeed_field, which this record leaves at zero. The four position inputs are added
    // instead.
    QStringList names(std::begin(FIELD_NAMES) + 1, std::end(FIELD_NAMES));
    names << "roll_input"
          << "pitch_input"
          << "yaw_input"
          << "throttle_input";
    for (const QString &name : names) {
        QLineEdit *field = edit(qPrintable(name));
        QCOMPARE(field->text(), QString("-1.23457e-05"));
        // A line edit lays its text out inside its frame, 2 pixels from each side.
        const int frame = field->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, field);
        // The frame width counts on each side, and the 4 covers the 2-pixel inner margins on both
        // sides. A field narrower than this scrolls its text.
        const int needed = field->fontMetrics().horizontalAdvance(field->text()) + 2 * frame + 4;
        QVERIFY2(field->width() >= needed,
                 qPrintable(name + " scrolls its text: it is too narrow"));
    }
}

void tst_StatusWidget::burstOfEngineRecordsEndsShowingTheNewest()
{
    Telemetry record;
    PositionInput position;
    for (int i = 1; i <= 30; ++i) {
        record.setAirspeed(float(i));
        position.pitch = float(-i);
        // Thirty records arrive faster than the display interval. Only the first shows at once;
        // the rest are held back so the newest can follow.
        panel->changeTelemetry(record);
        panel->changePosition(position);
        if (i == 1) {
            // The first after a quiet spell shows at once.
            QCOMPARE(edit("airspeed_field")->text(), QString("1"));
            QCOMPARE(edit("pitch_input")->text(), QString("-1"));
        }
    }
    // Shown within the interval of the first refresh, and at the latest twice the interval after
    // the newest arrived.
    runEventLoopFor(2 * DISPLAY_INTERVAL_MS);
    QCOMPARE(edit("airspeed_field")->text(), QString("30"));
    QCOMPARE(edit("pitch_input")->text(), QString("-30"));
    // Engine records never cause any of the logged signals.
    QVERIFY(log.entries.isEmpty());
}

void tst_StatusWidget::sliderBuildsRecordAndShowsIt_data()
{
    QTest::addColumn<QString>("sliderName");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("fieldName");
    QTest::addColumn<FieldReader>("read");
    QTest::addColumn<QString>("shown");

    // Captureless lambdas convert to FieldReader function pointers. Several values sit at the ends
    // of their slider ranges, such as aoa at -180 and airspeed at 1000.
    auto row = [](const char *name, const char *slider, int value, const char *field,
                  FieldReader read, const char *shown) {
        QTest::newRow(name) << QString(slider) << value << QString(field) << read << QString(shown);
    };
    row(
        "airspeed at its end", "airspeed_slider", 1000, "airspeed_field",
        [](const Telemetry &t) { return t.airspeed(); }, "1000");
    row(
        "thrust", "prop_airflow_slider", 55, "prop_airflow_field",
        [](const Telemetry &t) { return t.propAirflow; }, "55");
    row(
        "aoa negative end", "aoa_slider", -180, "aoa_field",
        [](const Telemetry &t) { return t.aoa; }, "-180");
    row(
        "sideslip", "sideslip_slider", 90, "sideslip_field",
        [](const Telemetry &t) { return t.sideslip; }, "90");
    row(
        "roll rate", "roll_rate_slider", -360, "roll_rate_field",
        [](const Telemetry &t) { return t.rollRate; }, "-360");
    row(
        "g force", "g_force_slider", -3, "g_force_field",
        [](const Telemetry &t) { return t.gForce; }, "-3");
    row(
        "trimmer roll", "trimmer_roll_slider", -100, "trimmer_roll_field",
        [](const Telemetry &t) { return t.trimmerRoll; }, "-100");
    row(
        "trimmer pitch", "trimmer_pitch_slider", 42, "trimmer_pitch_field",
        [](const Telemetry &t) { return t.trimmerPitch; }, "42");
    row(
        "trimmer yaw", "trimmer_yaw_slider", 7, "trimmer_yaw_field",
        [](const Telemetry &t) { return t.trimmerYaw; }, "7");
    row(
        "gear", "gear_slider", 100, "gear_field", [](const Telemetry &t) { return t.gear; }, "100");
    row(
        "flaps", "flaps_slider", 30, "flaps_field", [](const Telemetry &t) { return t.flaps; },
        "30");
    row(
        "airbrake", "airbrake_slider", 65, "airbrake_field",
        [](const Telemetry &t) { return t.airbrake; }, "65");
    row(
        "vertical speed", "vertical_speed_slider", -10, "vertical_speed_field",
        [](const Telemetry &t) { return t.verticalSpeed; }, "-10");
}

void tst_StatusWidget::sliderBuildsRecordAndShowsIt()
{
    QFETCH(QString, sliderName);
    QFETCH(int, value);
    QFETCH(QString, fieldName);
    QFETCH(FieldReader, read);
    QFETCH(QString, shown);

    // Turning the override on first is required, because the sliders are disabled until it is.
    click(overrideSwitch());
    QSlider *moved = slider(qPrintable(sliderName));
    QVERIFY(moved->isEnabled());
    moved->setValue(value);

    // A single setValue sends exactly one record, logged after the "enabled" entry.
    QCOMPARE(log.entries, QStringList() << "enabled"
                                        << "record");
    const Telemetry &sent = log.records.last();
    QCOMPARE(read(sent), float(value));
    int nonZero = 0;
    // Only the moved slider's field may be non-zero. For example, flaps at 30 leaves the other
    // twelve fields at 0.
    for (float field : {sent.airspeed(), sent.propAirflow, sent.aoa, sent.sideslip, sent.rollRate,
                        sent.gForce, sent.trimmerRoll, sent.trimmerPitch, sent.trimmerYaw,
                        sent.gear, sent.flaps, sent.airbrake, sent.verticalSpeed})
        nonZero += field != 0;
    QCOMPARE(nonZero, 1);
    QCOMPARE(edit(qPrintable(fieldName))->text(), shown);
}

void tst_StatusWidget::overrideOnShowsZeroAndIgnoresEngineRecords()
{
    Telemetry flying;
    flying.setAirspeed(480);
    flying.gForce = 2.5f;
    // Set to true so that the later check shows the hand-built record still has onGround false.
    flying.onGround = true;
    panel->changeTelemetry(flying);
    QCOMPARE(edit("airspeed_field")->text(), QString("480"));

    click(overrideSwitch());
    QCOMPARE(log.entries, QStringList() << "enabled");
    for (const char *name : FIELD_NAMES)
        QCOMPARE(edit(name)->text(), QString("0"));
    QCOMPARE(edit("on_ground_state_field")->text(), QString("NO"));
    for (const char *name : SLIDER_NAMES)
        QVERIFY2(slider(name)->isEnabled(), name);

    // While the override is on, this engine record must be dropped, not merely delayed.
    panel->changeTelemetry(flying);
    // Past the display interval, when a record let through would be on screen.
    runEventLoopFor(2 * DISPLAY_INTERVAL_MS);
    QCOMPARE(edit("airspeed_field")->text(), QString("0"));
    QCOMPARE(edit("g_force_field")->text(), QString("0"));
    QCOMPARE(edit("on_ground_state_field")->text(), QString("NO"));
    QCOMPARE(log.entries, QStringList() << "enabled");

    // The hand-built record holds nothing of the engine's.
    slider("flaps_slider")->setValue(10);
    // One record for one slider move. Once its flaps value is cleared it must be all zero, so none
    // of the engine's 480, 2.5 or ground flag leaked into it.
    QCOMPARE(log.records.size(), 1);
    QCOMPARE(log.records.last().flaps, 10.0f);
    log.records.last().flaps = 0;
    QVERIFY(isZero(log.records.last()));
}

void tst_StatusWidget::overrideOffReturnsSlidersAndSendsZeroRecordsInOrder()
{
    click(overrideSwitch());
    slider("airspeed_slider")->setValue(300);
    slider("gear_slider")->setValue(100);
    log.entries.clear();
    log.records.clear();

    click(overrideSwitch());
    // Turning the switch off is expected to send three all-zero records before "disabled".
    QCOMPARE(log.entries, QStringList() << "record"
                                        << "record"
                                        << "record"
                                        << "disabled");
    for (const Telemetry &record : log.records)
        QVERIFY(isZero(record));
    for (const char *name : SLIDER_NAMES) {
        QCOMPARE(slider(name)->value(), 0);
        QVERIFY2(!slider(name)->isEnabled(), name);
    }

    Telemetry fromEngine;
    fromEngine.flaps = 20;
    // With the override off, engine records are shown again, and this first one appears at once.
    panel->changeTelemetry(fromEngine);
    QCOMPARE(edit("flaps_field")->text(), QString("20"));
}

void tst_StatusWidget::resetButtonZeroesRecordAndSliders()
{
    click(overrideSwitch());
    slider("aoa_slider")->setValue(-45);
    log.entries.clear();
    log.records.clear();

    click(panel->findChild<QPushButton *>("reset_telemetry_button"));
    // The reset sends two records, and the last one is all zero. The switch stays checked, so the
    // sliders stay usable.
    QCOMPARE(log.entries, QStringList() << "record"
                                        << "record");
    QVERIFY(isZero(log.records.last()));
    QCOMPARE(slider("aoa_slider")->value(), 0);
    QCOMPARE(edit("aoa_field")->text(), QString("0"));
    QVERIFY(overrideSwitch()->isChecked());
}

void tst_StatusWidget::groundButtonLandsThenLiftsOff()
{
    click(overrideSwitch());
    slider("vertical_speed_slider")->setValue(-3);
    slider("airspeed_slider")->setValue(200);
    log.entries.clear();
    log.records.clear();
    auto *button = panel->findChild<QPushButton *>("on_ground_state_button");

    click(button);
    // The first click on the ground button emits landed with the current vertical speed and
    // airspeed, then a record with onGround set.
    QCOMPARE(log.entries, QStringList() << "landed -3 200"
                                        << "record");
    QVERIFY(log.records.last().onGround);
    QCOMPARE(edit("on_ground_state_field")->text(), QString("YES"));

    // A second click lifts off: it sends only a record with onGround cleared, with no landed
    // emission.
    click(button);
    QCOMPARE(log.entries, QStringList() << "landed -3 200"
                                        << "record"
                                        << "record");
    QVERIFY(!log.records.last().onGround);
    QCOMPARE(edit("on_ground_state_field")->text(), QString("NO"));
}

void tst_StatusWidget::deviceAndSourceTexts_data()
{
    QTest::addColumn<QString>("call");
    QTest::addColumn<QString>("editName");
    QTest::addColumn<QString>("shown");
    // Each call string names the panel method in its first word and the version or source number
    // in its second. 4294967295 is the largest uint32_t value.
    QTest::newRow("joystick") << "joystick 240719"
                              << "joystick_state"
                              << "Connected (Version 240719)";
    QTest::newRow("rudder") << "rudder 7"
                            << "rudder_state"
                            << "Connected (Version 7)";
    QTest::newRow("throttle, largest version") << "throttle 4294967295"
                                               << "throttle_state"
                                               << "Connected (Version 4294967295)";
    QTest::newRow("joystick gone") << "joystick gone"
                                   << "joystick_state"
                                   << "Not detected";
    QTest::newRow("rudder gone") << "rudder gone"
                                 << "rudder_state"
                                 << "Not detected";
    QTest::newRow("throttle gone") << "throttle gone"
                                   << "throttle_state"
                                   << "Not detected";
    const char *names[] = {"Not detected",   "MSFS",       "DCS",
                           "Il2 Shturmovik", "Warthunder", "Condor2"};
    // Source numbers 0 to 5 are cast to Telemetry::Source. Each row expects the name at the same
    // index of names.
    for (int source = 0; source < 6; ++source)
        QTest::addRow("source %d", source)
            << QString("source %1").arg(source) << "telemetry_data_source" << names[source];
    QTest::newRow("aircraft") << "source 2"
                              << "flight_module"
                              << "F-16C_50";
    QTest::newRow("ended source") << "ended"
                                  << "telemetry_data_source"
                                  << "Not detected";
    QTest::newRow("ended aircraft") << "ended"
                                    << "flight_module"
                                    << "Not detected";
}

void tst_StatusWidget::deviceAndSourceTexts()
{
    QFETCH(QString, call);
    QFETCH(QString, editName);
    QFETCH(QString, shown);

    const QStringList words = call.split(' ');
    // For single-word calls such as "ended", value(1) returns an empty string, and toUInt turns it
    // into 0, which those calls do not use.
    const uint32_t version = words.value(1).toUInt();
    // Every device first connected, so that "gone" rows show a change.
    panel->connectJoystick(1);
    panel->connectRudder(1);
    panel->connectThrottle(1);
    // A source with an aircraft is set before the call, so the "ended" rows show a change back to
    // "Not detected".
    panel->changeTelemetrySource(Telemetry::TELEMETRY_SOURCE_IL2, "Bf 109 G-4");
    if (call == "ended")
        panel->endTelemetry();
    else if (words[0] == "source")
        panel->changeTelemetrySource(Telemetry::Source(version), "F-16C_50");
    else if (call == "joystick gone")
        panel->disconnectJoystick();
    else if (call == "rudder gone")
        panel->disconnectRudder();
    else if (call == "throttle gone")
        panel->disconnectThrottle();
    else if (words[0] == "joystick")
        panel->connectJoystick(version);
    else if (words[0] == "rudder")
        panel->connectRudder(version);
    else
        panel->connectThrottle(version);
    QCOMPARE(edit(qPrintable(editName))->text(), shown);
}

void tst_StatusWidget::positionsAreShown()
{
    PositionInput position;
    position.roll = -0.25f;
    position.pitch = 12345.6789f;
    position.yaw = -1.23457e-05f;
    position.throttle = 100;
    panel->changePosition(position);
    QCOMPARE(edit("roll_input")->text(), QString("-0.25"));
    // 12345.6789 rounds to six significant digits; 100 shows without a decimal part.
    QCOMPARE(edit("pitch_input")->text(), QString("12345.7"));
    QCOMPARE(edit("yaw_input")->text(), QString("-1.23457e-05"));
    QCOMPARE(edit("throttle_input")->text(), QString("100"));
}

void tst_StatusWidget::profileActivationSwitchAnnouncesItsState()
{
    auto *activation = panel->findChild<QCheckBox *>("profile_activation");
    // The switch starts checked, so the first click turns it off and the second turns it back on.
    click(activation);
    click(activation);
    QCOMPARE(log.entries, QStringList() << "activation off"
                                        << "activation on");
}

QTEST_MAIN(tst_StatusWidget)
#include "tst_StatusWidget.moc"
