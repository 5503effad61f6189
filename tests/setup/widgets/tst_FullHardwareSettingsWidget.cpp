/*
 * Drives FullHardwareSettingsWidget through setDeviceKind, setSettings and getSettings, and
 * through real key, paste, wheel and focus events, to check what the page shows and what it writes
 * back into a HardwareSettingsTypeDef. Most tests load the joystick record from joystickHardware
 * and then compare the collected record with an expected one, either byte for byte or field by
 * field. The gain fields are tried under every mix of system locale, interface language and way of
 * ending an edit. A scope guard puts the system locale back after each row. Tests that need focus
 * or key handling first show the page and wait until it is exposed or active.
 */
#include "FullHardwareSettingsWidget.h"
#include "HardwareSettingsTypeDef.h"

#include "SettingsPageRows.h"

#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QScopeGuard>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>
#include <QTranslator>
#include <QWheelEvent>
#include <QtTest>
#include <functional>
#include <limits>

namespace {

// NaN and infinity are fed in as device gains to check that getSettings writes 0 for them.
constexpr float NOT_A_NUMBER = std::numeric_limits<float>::quiet_NaN();
constexpr float INFINITE_VALUE = std::numeric_limits<float>::infinity();

// The fields of this page as a joystick sends them.
HardwareSettingsTypeDef joystickHardware()
{
    HardwareSettingsTypeDef s;
    s.force_enable = 1;
    s.debug_forces = 0;
    s.calibration_mode = 1;
    s.amplifier_gain = 2;
    s.power_limit = 80;
    s.braking_limit = 60;
    s.calibration_magnitude = 40;
    s.calibration_speed = 30;
    s.calibration_current = 20;
    s.position_smoothing = 10;
    s.speed_sample_buffer_size = 8;
    // The two axes get different values, and gains of different sign and size, so a field read
    // from the wrong axis shows up in the comparison.
    s.axis[0] = {1, -1, 7, 4096, 0.5f, 0.25f};
    s.axis[1] = {-1, 1, 11, 8192, 2.5f, -0.125f};
    return s;
}

// Fields of the main window's own pages, which this page leaves alone.
void setMainWindowFields(HardwareSettingsTypeDef &s)
{
    // These fields get distinctive values, so getSettingsLeavesOtherFields notices any of them
    // that the page overwrites.
    s.spi_mode = 3;
    s.gpio_mode.fill(4);
    s.button_mode.fill(2);
    s.analog_button_low = {5, 6, 7};
    s.analog_button_high = {95, 96, 97};
    s.analog_lower_dead_zone = {100, 200, 300};
    s.analog_upper_dead_zone = {400, 500, 600};
    s.analog_smoothing = {8, 9, 10};
    s.analog_invert = {1, 0, 1};
}

// Reads the page into a fresh default-constructed record, so fields the page does not write stay
// as constructed.
HardwareSettingsTypeDef collected(const FullHardwareSettingsWidget &page)
{
    HardwareSettingsTypeDef settings;
    page.getSettings(&settings);
    return settings;
}

// The gain of field axis<n>_p_gain or axis<n>_i_gain.
float gainOf(const HardwareSettingsTypeDef &settings, const char *fieldName)
{
    // The name's fifth character is the axis digit and its seventh is p or i: "axis1_i_gain"
    // selects axis[1] and returns its i_gain.
    const HardwareAxisSettingsTypeDef &axis = settings.axis[fieldName[4] - '0'];
    return fieldName[6] == 'p' ? axis.p_gain : axis.i_gain;
}

// As on a German system, where QLocale() reads "1.5" as fifteen or not at all; the old default
// returns when the guard goes.
auto systemLocale(bool german)
{
    // A default-constructed QLocale is the current default, captured before the change so the
    // guard can restore it.
    const QLocale previous;
    if (german)
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    // The guard must be held in a named variable; a guard that is discarded as a temporary would
    // restore the locale at once.
    return qScopeGuard([previous] { QLocale::setDefault(previous); });
}

void sendWheel(QWidget *widget, int delta)
{
    // The event is aimed at the widget's centre, given in both local and global coordinates.
    const QPointF at(widget->width() / 2.0, widget->height() / 2.0);
    // The step travels in the vertical angle delta; 120 is one notch of an ordinary mouse wheel,
    // and a negative value scrolls down.
    QWheelEvent wheel(at, widget->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(widget, &wheel);
}

} // namespace

class FullHardwareSettingsWidgetTest : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void roundTrip_data();
    void roundTrip();
    void getSettingsLeavesOtherFields();
    void emptyCalibrationComboWritesNoSelection();
    void typedGain_data();
    void typedGain();
    void deviceGainInInterfaceNotation_data();
    void deviceGainInInterfaceNotation();
    void encoderCprStopsAtSixteenBits();
    void deviceKindRows_data();
    void deviceKindRows();
    void wheelCalibrationSearchCannotBeChosen();
    void speedSampleSliderStopsAtTwo();
    void grabFilledFromJoystickRecord();
};

void FullHardwareSettingsWidgetTest::init()
{
    // init runs before every test function, so each test fails if Qt warns that a slot has no
    // matching signal.
    QTest::failOnWarning(QRegularExpression("No matching signal"));
}

void FullHardwareSettingsWidgetTest::roundTrip_data()
{
    // Each row pairs an edit to the record as the device sends it with the edit expected in what
    // the page collects. Out-of-range values are mapped: force enable 7 reads 1, direction 2 or 0
    // reads -1, an unknown calibration mode or amplifier gain becomes 0xFF, the buffer size is
    // held to 2..32, the power limit to 100 and pole pairs to 99. Gains keep six significant
    // digits, so 0.1234567 returns as 0.123457 and 1/3 as 0.333333, while NaN and infinity return
    // as 0.
    addRoundTripRows<HardwareSettingsTypeDef>(
        joystickHardware(),
        {
            {"in range unchanged", [](auto &) {}, [](auto &) {}},
            {"force enable 7 reads on", [](auto &s) { s.force_enable = 7; },
             [](auto &s) { s.force_enable = 1; }},
            {"direction 2 reads off", [](auto &s) { s.axis[0].encoder_direction = 2; },
             [](auto &s) { s.axis[0].encoder_direction = -1; }},
            {"force direction 0 reads off", [](auto &s) { s.axis[1].force_direction = 0; },
             [](auto &s) { s.axis[1].force_direction = -1; }},
            {"calibration mode 5 selects nothing", [](auto &s) { s.calibration_mode = 5; },
             [](auto &s) { s.calibration_mode = 0xFF; }},
            {"amplifier gain 9 selects nothing", [](auto &s) { s.amplifier_gain = 9; },
             [](auto &s) { s.amplifier_gain = 0xFF; }},
            {"automatic center search kept", [](auto &s) { s.calibration_mode = 2; },
             [](auto &s) { s.calibration_mode = 2; }},
            {"buffer size 0 shows 2", [](auto &s) { s.speed_sample_buffer_size = 0; },
             [](auto &s) { s.speed_sample_buffer_size = 2; }},
            {"buffer size 200 shows 32", [](auto &s) { s.speed_sample_buffer_size = 200; },
             [](auto &s) { s.speed_sample_buffer_size = 32; }},
            {"power limit 200 shows 100", [](auto &s) { s.power_limit = 200; },
             [](auto &s) { s.power_limit = 100; }},
            {"pole pairs 150 shows 99", [](auto &s) { s.axis[0].pole_pair = 150; },
             [](auto &s) { s.axis[0].pole_pair = 99; }},
            {"encoder CPR 65535 kept", [](auto &s) { s.axis[1].encoder_CPR = 65535; },
             [](auto &s) { s.axis[1].encoder_CPR = 65535; }},
            {"gain 0.1234567 shows 0.123457", [](auto &s) { s.axis[0].p_gain = 0.1234567f; },
             [](auto &s) { s.axis[0].p_gain = 0.123457f; }},
            {"gain 1/3 shows 0.333333", [](auto &s) { s.axis[1].i_gain = 1.0f / 3.0f; },
             [](auto &s) { s.axis[1].i_gain = 0.333333f; }},
            {"gain 1e7 kept", [](auto &s) { s.axis[0].i_gain = 1e7f; },
             [](auto &s) { s.axis[0].i_gain = 1e7f; }},
            {"gain NaN written 0", [](auto &s) { s.axis[0].p_gain = NOT_A_NUMBER; },
             [](auto &s) { s.axis[0].p_gain = 0.0f; }},
            {"gain infinity written 0", [](auto &s) { s.axis[1].p_gain = -INFINITE_VALUE; },
             [](auto &s) { s.axis[1].p_gain = 0.0f; }},
            {"largest gain kept", [](auto &s) { s.axis[1].i_gain = 3.40282e38f; },
             [](auto &s) { s.axis[1].i_gain = 3.40282e38f; }},
        });
}

void FullHardwareSettingsWidgetTest::roundTrip()
{
    QFETCH(int, kind);
    QFETCH(HardwareSettingsTypeDef, device);
    QFETCH(HardwareSettingsTypeDef, expected);

    FullHardwareSettingsWidget page(nullptr);
    page.setDeviceKind(kind, false);
    page.setSettings(device);

    // Both records are dumped as spaced hex, so a failure shows exactly which bytes differ.
    QCOMPARE(bytesOf(collected(page)).toHex(' '), bytesOf(expected).toHex(' '));
}

void FullHardwareSettingsWidgetTest::getSettingsLeavesOtherFields()
{
    FullHardwareSettingsWidget page(nullptr);
    page.setDeviceKind(1, true);
    page.setSettings(joystickHardware());
    HardwareSettingsTypeDef record;
    setMainWindowFields(record);

    // The record already holds the main window's fields. getSettings must overwrite every field of
    // this page and none of the others, so the result must equal the joystick record with those
    // fields added.
    page.getSettings(&record);

    HardwareSettingsTypeDef expected = joystickHardware();
    setMainWindowFields(expected);
    QCOMPARE(bytesOf(record).toHex(' '), bytesOf(expected).toHex(' '));
}

void FullHardwareSettingsWidgetTest::emptyCalibrationComboWritesNoSelection()
{
    FullHardwareSettingsWidget page(nullptr);

    // Before any setDeviceKind call the calibration combo is empty, and getSettings then writes
    // 0xFF. This is the same value that an unknown mode maps to in roundTrip.
    QCOMPARE(page.findChild<QComboBox *>("calibration_mode")->count(), 0);
    QCOMPARE(collected(page).calibration_mode, uint8_t(0xFF));
}

void FullHardwareSettingsWidgetTest::typedGain_data()
{
    QTest::addColumn<bool>("germanSystem");
    QTest::addColumn<bool>("german");
    QTest::addColumn<bool>("returnKey");  // else focus moves to another control
    QTest::addColumn<QString>("arrival"); // "typed", "pasted", or "set" by setText
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("shown"); // once editing has ended
    QTest::addColumn<float>("written");

    struct Row
    {
        const char *arrival;
        const char *input; // UTF-8
        const char *shownInEnglish;
        const char *shownInGerman;
        float written;
    };
    // Comma and point are both read as the decimal separator in either language, so "1,000" is
    // one, not a thousand. "2,5e3" becomes 2500, and "1E+7" is shown as 1e+07. Anything that does
    // not end as a finite ASCII float shows and writes 0: for example 1e39, a lone minus, inf, or
    // the pasted non-ASCII digits and separators.
    const Row rows[] = {
        {"typed", "1,5", "1.5", "1,5", 1.5f},
        {"typed", "1.5", "1.5", "1,5", 1.5f},
        {"typed", "-0,125", "-0.125", "-0,125", -0.125f},
        {"typed", "2,5e3", "2500", "2500", 2500.0f},
        {"typed", "1e-3", "0.001", "0,001", 0.001f},
        {"typed", "-2.5", "-2.5", "-2,5", -2.5f},
        {"typed", "1,000", "1", "1", 1.0f},
        {"typed", "12345.5", "12345.5", "12345,5", 12345.5f},
        {"typed", "1E+7", "1e+07", "1e+07", 1e7f},
        {"typed", ",5", "0.5", "0,5", 0.5f},
        {"typed", "1,", "1", "1", 1.0f},
        {"typed", "1e39", "0", "0", 0.0f},
        {"typed", "-", "0", "0", 0.0f},
        {"typed", "", "0", "0", 0.0f},
        {"typed", "inf", "0", "0", 0.0f},
        {"typed", "nan", "0", "0", 0.0f},
        {"typed", "abc", "0", "0", 0.0f},
        {"pasted", "2,5", "2.5", "2,5", 2.5f},
        {"pasted", "1٫5", "0", "0", 0.0f}, // Arabic decimal separator
        {"pasted", "١", "0", "0", 0.0f},   // Arabic-Indic one
        {"pasted", "−1", "0", "0", 0.0f},  // minus sign U+2212
        {"pasted", "1.000,5", "0", "0", 0.0f},
        {"pasted", "1 000", "0", "0", 0.0f},
        {"set", "1٫5", "0", "0", 0.0f},
        {"set", "١", "0", "0", 0.0f},
        {"set", "1,000", "1", "1", 1.0f},
    };
    // Two system locales, two interface languages, two ways of ending the edit and 26 inputs give
    // 208 rows.
    for (bool germanSystem : {false, true}) {
        for (bool german : {false, true}) {
            for (bool returnKey : {false, true}) {
                for (const Row &row : rows)
                    QTest::addRow("%s system, %s, %s, %s \"%s\"", germanSystem ? "German" : "C",
                                  german ? "German" : "English",
                                  returnKey ? "Return" : "focus moves", row.arrival, row.input)
                        << germanSystem << german << returnKey << QString::fromLatin1(row.arrival)
                        << QString::fromUtf8(row.input)
                        << QString::fromLatin1(german ? row.shownInGerman : row.shownInEnglish)
                        << row.written;
            }
        }
    }
}

// Every gain field, in the interface language and its notation, whatever the system's locale.
void FullHardwareSettingsWidgetTest::typedGain()
{
    QFETCH(bool, germanSystem);
    QFETCH(bool, german);
    QFETCH(bool, returnKey);
    QFETCH(QString, arrival);
    QFETCH(QString, input);
    QFETCH(QString, shown);
    QFETCH(float, written);
    // The system locale changes before the page exists. This shows that the page's own locale
    // alone decides the notation.
    const auto restoreLocale = systemLocale(germanSystem);
    QTranslator translator;
    const auto restore = qScopeGuard([&] { QCoreApplication::removeTranslator(&translator); });
    // The translation is installed before the page is built, and the label check below confirms
    // that it took effect. The guard removes it again; removing a translator that was never
    // installed does nothing.
    if (german) {
        QVERIFY(
            translator.load(QStringLiteral(VORKAST_SETUP_I18N_DIR "/hardware_settings_ui_de.qm")));
        QCoreApplication::installTranslator(&translator);
    }
    FullHardwareSettingsWidget page(nullptr);
    page.setLocale(german ? QLocale(QLocale::German, QLocale::Germany) : QLocale::c());
    page.setDeviceKind(1, false);
    page.setSettings(joystickHardware());
    // Key clicks and focus changes need an active window; without one, focus never arrives and the
    // QTRY_VERIFY calls time out.
    page.show();
    page.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&page));
    QCOMPARE(page.findChild<QLabel *>("axis1_p_gain_label")->text(),
             german ? QStringLiteral("P-Verstärkung") : QStringLiteral("P gain"));
    auto *elsewhere = page.findChild<QSpinBox *>("power_limit");

    for (const char *name : {"axis0_p_gain", "axis0_i_gain", "axis1_p_gain", "axis1_i_gain"}) {
        auto *edit = page.findChild<QLineEdit *>(name);
        // A widget on a hidden tab cannot take focus, so the tab for the field's axis is chosen
        // first.
        page.findChild<QTabWidget *>("axis_tab")->setCurrentIndex(name[4] - '0');
        edit->setFocus();
        QTRY_VERIFY(edit->hasFocus());
        // The spy exists before the field is cleared, so it counts every editingFinished emitted
        // for this field.
        QSignalSpy finished(edit, &QLineEdit::editingFinished);
        edit->clear();
        if (arrival == "typed") {
            QTest::keyClicks(edit, input);
        } else if (arrival == "pasted") {
            // Ctrl+V pastes from the clipboard into the focused field through the field's normal
            // input path.
            QGuiApplication::clipboard()->setText(input);
            QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
        } else {
            // setText is not typing, yet getSettings must already read the value before editing
            // has ended.
            edit->setText(input);
            QCOMPARE(gainOf(collected(page), name), written);
        }
        if (returnKey) {
            QTest::keyClick(edit, Qt::Key_Return);
        } else {
            elsewhere->setFocus();
            QTRY_VERIFY(!edit->hasFocus());
        }

        // Once editing ends, the text is rewritten in the page's notation. Exactly one
        // editingFinished fires per field, even for inputs that never became a number.
        QCOMPARE(edit->text(), shown);
        QVERIFY2(finished.size() == 1, name);
    }
    // All four fields received the same input, so every gain in the record must equal the same
    // written value.
    const HardwareSettingsTypeDef record = collected(page);
    for (const HardwareAxisSettingsTypeDef &axis : record.axis) {
        QCOMPARE(axis.p_gain, written);
        QCOMPARE(axis.i_gain, written);
    }
}

void FullHardwareSettingsWidgetTest::deviceGainInInterfaceNotation_data()
{
    QTest::addColumn<bool>("germanSystem");
    QTest::addColumn<bool>("german");
    QTest::addColumn<float>("gain");
    QTest::addColumn<QString>("shown");

    struct Row
    {
        const char *name;
        bool german;
        float gain;
        const char *shown;
    };
    // German rows use a decimal comma. No row gets a group separator, and exponents keep two
    // digits, as in e+07 or e-07.
    const Row rows[] = {
        {"English 0.25", false, 0.25f, "0.25"},
        {"German 0.25", true, 0.25f, "0,25"},
        {"German -0.125", true, -0.125f, "-0,125"},
        {"English 12345.5 ungrouped", false, 12345.5f, "12345.5"},
        {"German 12345.5 ungrouped", true, 12345.5f, "12345,5"},
        {"German 1e7", true, 1e7f, "1e+07"},
        {"German 1.5e-7", true, 1.5e-7f, "1,5e-07"},
    };
    // Seven rows under each of two system locales give 14 rows.
    for (bool germanSystem : {false, true})
        for (const Row &row : rows)
            QTest::addRow("%s system, %s", germanSystem ? "German" : "C", row.name)
                << germanSystem << row.german << row.gain << QString::fromLatin1(row.shown);
}

// A gain read from the device is shown as the interface language writes it, and written back
// unchanged.
void FullHardwareSettingsWidgetTest::deviceGainInInterfaceNotation()
{
    QFETCH(bool, germanSystem);
    QFETCH(bool, german);
    QFETCH(float, gain);
    QFETCH(QString, shown);
    const auto restoreLocale = systemLocale(germanSystem);
    FullHardwareSettingsWidget page(nullptr);
    page.setLocale(german ? QLocale(QLocale::German, QLocale::Germany) : QLocale::c());
    HardwareSettingsTypeDef device = joystickHardware();
    device.axis[0].p_gain = gain;
    device.axis[1].i_gain = gain;

    page.setSettings(device);

    // setSettings alone fills the fields, and the page's locale chooses the separator.
    QCOMPARE(page.findChild<QLineEdit *>("axis0_p_gain")->text(), shown);
    QCOMPARE(page.findChild<QLineEdit *>("axis1_i_gain")->text(), shown);
    // The shown text must also pass the field's own validator. Reading it back must then give the
    // exact float, which holds because each value here is written exactly within six significant
    // digits.
    QVERIFY(page.findChild<QLineEdit *>("axis0_p_gain")->hasAcceptableInput());
    const HardwareSettingsTypeDef record = collected(page);
    QCOMPARE(record.axis[0].p_gain, gain);
    QCOMPARE(record.axis[1].i_gain, gain);
}

void FullHardwareSettingsWidgetTest::encoderCprStopsAtSixteenBits()
{
    FullHardwareSettingsWidget page(nullptr);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    auto *spin = page.findChild<QSpinBox *>("axis1_encoder_CPR");

    // Everything is selected, so the typed digits replace the current value instead of adding to
    // it.
    spin->selectAll();
    QTest::keyClicks(spin, "99999");

    // 99999 is above 65535, the largest 16-bit value. The spin box must stop short of it, and the
    // collected CPR must equal what is shown, so nothing is cut off on the way into the record.
    QVERIFY(spin->value() <= 65535);
    QCOMPARE(int(collected(page).axis[1].encoder_CPR), spin->value());
}

void FullHardwareSettingsWidgetTest::deviceKindRows_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("advanced");
    QTest::addColumn<bool>("calibrationSpeedShown");

    // Kinds 0 to 4 are generic, joystick, rudder, wheel and collective; only the wheel hides the
    // calibration speed row.
    QTest::newRow("generic") << 0 << false << true;
    QTest::newRow("joystick") << 1 << false << true;
    QTest::newRow("joystick, advanced") << 1 << true << true;
    QTest::newRow("rudder") << 2 << false << true;
    QTest::newRow("wheel") << 3 << false << false;
    QTest::newRow("wheel, advanced") << 3 << true << false;
    QTest::newRow("collective, advanced") << 4 << true << true;
}

void FullHardwareSettingsWidgetTest::deviceKindRows()
{
    QFETCH(int, kind);
    QFETCH(bool, advanced);
    QFETCH(bool, calibrationSpeedShown);
    FullHardwareSettingsWidget page(nullptr);
    // The first call uses kind 3 with the opposite advanced flag, so the second call must change
    // the rows, not merely inherit them from construction.
    page.setDeviceKind(3, !advanced);

    page.setDeviceKind(kind, advanced);

    // The page is never shown, so isVisible would be false everywhere; isHidden reports only rows
    // the page has hidden itself.
    const auto shown = [&page](const char *name) {
        return !page.findChild<QWidget *>(name)->isHidden();
    };
    for (const char *name :
         {"calibration_speed_label", "calibration_speed_slider", "calibration_speed"})
        QVERIFY2(shown(name) == calibrationSpeedShown, name);
    for (const char *name :
         {"calibration_current_label", "calibration_current_slider", "calibration_current"})
        QVERIFY2(!shown(name), name);
    for (const char *name :
         {"speed_sample_buffer_size_label", "speed_sample_buffer_size_slider",
          "speed_sample_buffer_size", "position_smoothing_label", "position_smoothing_slider",
          "position_smoothing", "axis0_p_gain_label", "axis0_p_gain", "axis0_i_gain_label",
          "axis0_i_gain", "axis1_p_gain_label", "axis1_p_gain", "axis1_i_gain_label",
          "axis1_i_gain"})
        QVERIFY2(shown(name), name);
    QCOMPARE(shown("amplifier_gain"), advanced);
    QCOMPARE(shown("amplifier_gain_label"), advanced);
}

// A wheel lists two calibration modes; arrow keys and the wheel cannot reach the hidden third.
void FullHardwareSettingsWidgetTest::wheelCalibrationSearchCannotBeChosen()
{
    FullHardwareSettingsWidget page(nullptr);
    page.setDeviceKind(3, false);
    page.setSettings(joystickHardware());
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    auto *combo = page.findChild<QComboBox *>("calibration_mode");
    // The joystick record's calibration mode 1 selects index 1. For a wheel this is the last
    // selectable item, because index 2 is hidden.
    QCOMPARE(combo->currentIndex(), 1);

    QTest::keyClick(combo, Qt::Key_Down);
    QCOMPARE(combo->currentIndex(), 1);
    QTest::keyClick(combo, Qt::Key_End);
    QCOMPARE(combo->currentIndex(), 1);
    sendWheel(combo, -120);
    QCOMPARE(combo->currentIndex(), 1);
    // A typed letter searches the items by text, and this search too must not land on the hidden
    // item.
    QTest::keyClicks(combo, "A");
    QCOMPARE(combo->currentIndex(), 1);
    QCOMPARE(collected(page).calibration_mode, uint8_t(1));

    // The combo is the same object after the kind changes, so its items change in place, and now
    // Down reaches index 2.
    page.setDeviceKind(1, false);
    page.setSettings(joystickHardware());
    QTest::keyClick(combo, Qt::Key_Down);
    QCOMPARE(combo->currentIndex(), 2);
}

void FullHardwareSettingsWidgetTest::speedSampleSliderStopsAtTwo()
{
    FullHardwareSettingsWidget page(nullptr);
    page.setSettings(joystickHardware());
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    auto *slider = page.findChild<QSlider *>("speed_sample_buffer_size_slider");

    // Home moves the slider to its minimum, and the spin box follows it to 2. This is the same
    // lower bound that roundTrip applies to a buffer size of 0.
    QTest::keyClick(slider, Qt::Key_Home);

    QCOMPARE(page.findChild<QSpinBox *>("speed_sample_buffer_size")->value(), 2);
    QCOMPARE(collected(page).speed_sample_buffer_size, uint8_t(2));
}

void FullHardwareSettingsWidgetTest::grabFilledFromJoystickRecord()
{
    // The test runs only when the variable names a folder.
    const QString folder = qEnvironmentVariable("VORKAST_GRAB_DIR");
    if (folder.isEmpty())
        QSKIP("VORKAST_GRAB_DIR names no folder");
    FullHardwareSettingsWidget page(nullptr);
    page.setDeviceKind(1, true);
    page.setSettings(joystickHardware());
    // The page gets a fixed size and advanced mode, which adds the amplifier gain row, and one
    // image is saved per axis tab.
    page.resize(404, 514);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));

    auto *tabs = page.findChild<QTabWidget *>("axis_tab");
    for (int axis = 0; axis < 2; ++axis) {
        tabs->setCurrentIndex(axis);
        const QString path = QDir(folder).filePath(
            QString("full_hardware_settings_widget_joystick_axis%1.png").arg(axis));
        QVERIFY(page.grab().save(path));
    }
}

// QTEST_MAIN creates a QApplication, which the widget tests need.
QTEST_MAIN(FullHardwareSettingsWidgetTest)
#include "tst_FullHardwareSettingsWidget.moc"
