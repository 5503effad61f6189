/*
 * Shows live telemetry, device states and stick positions, and lets the user override the
 * telemetry by hand. Telemetry and position updates are stored and then painted through two
 * DisplayThrottle instances at no more than one refresh per 100 ms. overrideTelemetry holds both
 * the shown engine record and the hand-made one. While override is on, engine records are dropped,
 * and each slider or button edits the record, emits it and repaints at once. Device and source
 * changes set their fields directly.
 */
#include "StatusWidget.h"

#include "ui_StatusWidget.h"

#include <QStyle>
#include <QStyleOptionFrame>

namespace {

const char *const NOT_DETECTED = "Not detected";
constexpr int DISPLAY_INTERVAL_MS = 100;
// The space a line edit keeps between its frame and its text on each side.
constexpr int LINE_EDIT_HORIZONTAL_MARGIN = 2;

// Any value outside the listed cases falls through to "Unknown".
QString statusSourceName(Telemetry::Source source)
{
    switch (source) {
    case Telemetry::TELEMETRY_SOURCE_NONE:
        return QStringLiteral("Not detected");
    case Telemetry::TELEMETRY_SOURCE_MSFS:
        return QStringLiteral("MSFS");
    case Telemetry::TELEMETRY_SOURCE_DCS:
        return QStringLiteral("DCS");
    case Telemetry::TELEMETRY_SOURCE_IL2:
        return QStringLiteral("Il2 Shturmovik");
    case Telemetry::TELEMETRY_SOURCE_WARTHUNDER:
        return QStringLiteral("Warthunder");
    case Telemetry::TELEMETRY_SOURCE_CONDOR:
        return QStringLiteral("Condor2");
    }
    return QStringLiteral("Unknown");
}

QString numberText(float value)
{
    // Six significant digits switch to exponent form for small or large values, so 0.0000123457
    // prints as -like "1.23457e-05", the longest text fitWidthToLongestNumber allows for.
    return QString::number(double(value), 'g', 6);
}

QString deviceText(uint32_t version)
{
    return QStringLiteral("Connected (Version %1)").arg(version);
}

// Positions arrive every 10 ms and telemetry every 20 ms, mostly unchanged: a line edit repaints
// on every setText, even to the text it already shows.
void showText(QLineEdit *edit, const QString &text)
{
    if (edit->text() != text)
        edit->setText(text);
}

// Wide enough for the longest number the panel writes, so that no value is shown cut: a line
// edit with too long a text shows only its end, and 547.2 would read as 47.2.
void fitWidthToLongestNumber(QLineEdit *edit)
{
    // This is a sign, six significant digits and a signed two-digit exponent, the widest form
    // numberText produces.
    const QString longest = QStringLiteral("-1.23457e-05");
    QStyleOptionFrame option;
    option.initFrom(edit);
    // The option needs the style's frame width so that sizeFromContents adds the real frame around
    // the text.
    option.lineWidth = edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit);
    const QMargins margins = edit->textMargins();
    // One more pixel for the cursor, which the line edit keeps in view after the text.
    const QSize text(edit->fontMetrics().horizontalAdvance(longest) + margins.left() +
                         margins.right() + 2 * LINE_EDIT_HORIZONTAL_MARGIN + 1,
                     edit->fontMetrics().height());
    // Only the minimum width is set, so a layout can still widen the field.
    edit->setMinimumWidth(
        edit->style()->sizeFromContents(QStyle::CT_LineEdit, &option, text, edit).width());
}

} // namespace

// Both throttles call back into this widget, and they must be constructed after ui exists for
// their refreshes to find the fields.
StatusWidget::StatusWidget(QWidget *parent)
    : QWidget(parent), ui(new Ui_StatusWidget),
      engineRecordDisplay(DISPLAY_INTERVAL_MS, [this] { refreshTelemetryFields(); }),
      positionDisplay(DISPLAY_INTERVAL_MS, [this] { refreshPositionFields(); })
{
    ui->setupUi(this);
    for (QLineEdit *edit : {ui->telemetry_data_source, ui->flight_module, ui->joystick_state,
                            ui->rudder_state, ui->throttle_state})
        edit->setText(NOT_DETECTED);
    for (QLineEdit *edit :
         {ui->airspeed_field, ui->prop_airflow_field, ui->aoa_field, ui->sideslip_field,
          ui->roll_rate_field, ui->g_force_field, ui->trimmer_roll_field, ui->trimmer_pitch_field,
          ui->trimmer_yaw_field, ui->gear_field, ui->flaps_field, ui->airbrake_field,
          ui->vertical_speed_field, ui->roll_input, ui->pitch_input, ui->yaw_input,
          ui->throttle_input})
        fitWidthToLongestNumber(edit);
    // This shows the zero record in every field before any telemetry arrives.
    refreshTelemetryFields();
}

StatusWidget::~StatusWidget()
{
    delete ui;
}

void StatusWidget::changeTelemetry(Telemetry telemetry)
{
    // While override is on, engine records would overwrite the hand-made one, so they are ignored.
    if (overrideEnabled)
        return;
    overrideTelemetry = telemetry;
    engineRecordDisplay.request();
}

void StatusWidget::changeTelemetrySource(Telemetry::Source source, QString aircraftName)
{
    ui->telemetry_data_source->setText(statusSourceName(source));
    ui->flight_module->setText(aircraftName);
}

void StatusWidget::endTelemetry()
{
    ui->telemetry_data_source->setText(NOT_DETECTED);
    ui->flight_module->setText(NOT_DETECTED);
}

void StatusWidget::connectJoystick(uint32_t version)
{
    ui->joystick_state->setText(deviceText(version));
}

void StatusWidget::disconnectJoystick()
{
    ui->joystick_state->setText(NOT_DETECTED);
}

void StatusWidget::connectRudder(uint32_t version)
{
    ui->rudder_state->setText(deviceText(version));
}

void StatusWidget::disconnectRudder()
{
    ui->rudder_state->setText(NOT_DETECTED);
}

void StatusWidget::connectThrottle(uint32_t version)
{
    ui->throttle_state->setText(deviceText(version));
}

void StatusWidget::disconnectThrottle()
{
    ui->throttle_state->setText(NOT_DETECTED);
}

void StatusWidget::changePosition(PositionInput position)
{
    shownPosition = position;
    positionDisplay.request();
}

void StatusWidget::on_telemetry_override_stateChanged(int state)
{
    // Both checked and partially checked states enable override.
    if (state > 0) {
        overrideEnabled = true;
        // Override starts from the zero record, not from the last engine record shown.
        overrideTelemetry = Telemetry();
        refreshTelemetryFields();
        emit telemetryOverrideEnabled();
        return;
    }
    overrideEnabled = false;
    // The zero record is sent before telemetryOverrideDisabled, so the engine receives it while
    // override is still on.
    resetOverride();
    emit telemetryOverrideDisabled();
}

void StatusWidget::on_airspeed_slider_valueChanged(int value)
{
    // Airspeed is set through a setter, not a float field, so it cannot go through overrideField.
    overrideTelemetry.setAirspeed(float(value));
    emit telemetryOverrided(overrideTelemetry);
    refreshTelemetryFields();
}

void StatusWidget::on_prop_airflow_slider_valueChanged(int value)
{
    overrideField(&Telemetry::propAirflow, value);
}

void StatusWidget::on_aoa_slider_valueChanged(int value)
{
    overrideField(&Telemetry::aoa, value);
}

void StatusWidget::on_sideslip_slider_valueChanged(int value)
{
    overrideField(&Telemetry::sideslip, value);
}

void StatusWidget::on_roll_rate_slider_valueChanged(int value)
{
    overrideField(&Telemetry::rollRate, value);
}

void StatusWidget::on_g_force_slider_valueChanged(int value)
{
    overrideField(&Telemetry::gForce, value);
}

void StatusWidget::on_trimmer_roll_slider_valueChanged(int value)
{
    overrideField(&Telemetry::trimmerRoll, value);
}

void StatusWidget::on_trimmer_pitch_slider_valueChanged(int value)
{
    overrideField(&Telemetry::trimmerPitch, value);
}

void StatusWidget::on_trimmer_yaw_slider_valueChanged(int value)
{
    overrideField(&Telemetry::trimmerYaw, value);
}

void StatusWidget::on_gear_slider_valueChanged(int value)
{
    overrideField(&Telemetry::gear, value);
}

void StatusWidget::on_flaps_slider_valueChanged(int value)
{
    overrideField(&Telemetry::flaps, value);
}

void StatusWidget::on_airbrake_slider_valueChanged(int value)
{
    overrideField(&Telemetry::airbrake, value);
}

void StatusWidget::on_vertical_speed_slider_valueChanged(int value)
{
    overrideTelemetry.verticalSpeed = float(value);
    refreshTelemetryFields();
    emit telemetryOverrided(overrideTelemetry);
}

void StatusWidget::on_on_ground_state_button_clicked()
{
    // This toggles the flag. landed is emitted only on the change to ground, carrying the vertical
    // speed and airspeed set at that moment.
    if (overrideTelemetry.onGround) {
        overrideTelemetry.onGround = false;
    } else {
        overrideTelemetry.onGround = true;
        emit landed(overrideTelemetry.verticalSpeed, overrideTelemetry.airspeed());
    }
    emit telemetryOverrided(overrideTelemetry);
    refreshTelemetryFields();
}

void StatusWidget::on_reset_telemetry_button_clicked()
{
    resetOverride();
}

void StatusWidget::on_profile_activation_stateChanged(int state)
{
    if (state > 0)
        emit profileActivationEnabled();
    else
        emit profileActivationDisabled();
}

void StatusWidget::refreshTelemetryFields()
{
    const Telemetry &shown = overrideTelemetry;
    // These fields use setText unconditionally, unlike the position fields; a refresh comes at
    // most once per interval or after a single user edit.
    const std::pair<QLineEdit *, float> fields[] = {
        {ui->airspeed_field, shown.airspeed()},
        {ui->prop_airflow_field, shown.propAirflow},
        {ui->aoa_field, shown.aoa},
        {ui->sideslip_field, shown.sideslip},
        {ui->roll_rate_field, shown.rollRate},
        {ui->g_force_field, shown.gForce},
        {ui->trimmer_roll_field, shown.trimmerRoll},
        {ui->trimmer_pitch_field, shown.trimmerPitch},
        {ui->trimmer_yaw_field, shown.trimmerYaw},
        {ui->gear_field, shown.gear},
        {ui->flaps_field, shown.flaps},
        {ui->airbrake_field, shown.airbrake},
        {ui->vertical_speed_field, shown.verticalSpeed},
    };
    for (const auto &[edit, value] : fields)
        edit->setText(numberText(value));
    ui->on_ground_state_field->setText(shown.onGround ? QStringLiteral("YES")
                                                      : QStringLiteral("NO"));
}

void StatusWidget::refreshPositionFields()
{
    // These run up to every 100 ms, and showText skips a field whose text is unchanged.
    showText(ui->roll_input, numberText(shownPosition.roll));
    showText(ui->pitch_input, numberText(shownPosition.pitch));
    showText(ui->yaw_input, numberText(shownPosition.yaw));
    showText(ui->throttle_input, numberText(shownPosition.throttle));
}

// This takes a pointer to any float member of Telemetry; the slider's int converts exactly for
// slider-sized values.
void StatusWidget::overrideField(float Telemetry::*field, int value)
{
    overrideTelemetry.*field = float(value);
    emit telemetryOverrided(overrideTelemetry);
    refreshTelemetryFields();
}

// The record goes back to zero and so do the sliders; each slider that moves sends its own record
// on the way, then the zero record is sent once more.
void StatusWidget::resetOverride()
{
    // The record is zeroed first, so each moving slider's handler writes its zero into an all-zero
    // record. A slider already at 0 emits no valueChanged and sends nothing.
    overrideTelemetry = Telemetry();
    for (QSlider *slider :
         {ui->airspeed_slider, ui->prop_airflow_slider, ui->aoa_slider, ui->sideslip_slider,
          ui->roll_rate_slider, ui->g_force_slider, ui->trimmer_roll_slider,
          ui->trimmer_pitch_slider, ui->trimmer_yaw_slider, ui->gear_slider, ui->flaps_slider,
          ui->airbrake_slider, ui->vertical_speed_slider})
        slider->setValue(0);
    // The final emit sends the zero record even when no slider moved.
    emit telemetryOverrided(overrideTelemetry);
    refreshTelemetryFields();
}
