/*
 * Shows the device's hardware settings record on a page of checkboxes, combo boxes, spin boxes and
 * per-axis gain fields, and copies the page back into the record. The gain fields hold text
 * checked by a GainValidator and converted to and from numbers by its static text and value
 * helpers. The validators use the widget's locale, which follows LocaleChange events.
 * setDeviceKind stores the kind and chooses which controls show, and setSettings builds the
 * calibration mode list and axis tabs for that kind before filling the controls, so the kind
 * should be set before a record is shown.
 */
#include "FullHardwareSettingsWidget.h"
#include "ui_FullHardwareSettingsWidget.h"

#include "GainValidator.h"
#include "HardwareSettingsTypeDef.h"
#include "SettingsControls.h"

#include <QEvent>

namespace {

// The device kind for which calibration speed is hidden and the speed sample and smoothing
// controls are left as they are.
constexpr int WHEEL_KIND = 3;

int8_t directionByte(const QCheckBox *box)
{
    // Checked is 1 and unchecked is -1. setSettings checks a box only for exactly 1, so 0 or any
    // other value shows as unchecked.
    return box->isChecked() ? 1 : -1;
}

} // namespace

FullHardwareSettingsWidget::FullHardwareSettingsWidget(QWidget *parent)
    : QWidget(parent), ui(new Ui::FullHardwareSettingsWidget)
{
    ui->setupUi(this);
    for (int axis = 0; axis < HardwareSettingsTypeDef::AXIS_COUNT; ++axis) {
        // Each validator is parented to its field, so the field owns it. The loop covers both gain
        // fields of every axis.
        for (QLineEdit *gain : {axisControls(axis).pGain, axisControls(axis).iGain})
            gain->setValidator(new GainValidator(gain));
    }
    // Gives the validators the page's locale at once, before any LocaleChange event.
    useLocaleForGainFields();
}

FullHardwareSettingsWidget::~FullHardwareSettingsWidget()
{
    delete ui;
}

// The page takes the interface language's locale from the window it is placed in.
void FullHardwareSettingsWidget::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LocaleChange)
        useLocaleForGainFields();
    QWidget::changeEvent(event);
}

void FullHardwareSettingsWidget::useLocaleForGainFields()
{
    // findChildren searches recursively, so it reaches the validators parented to the line edits.
    for (GainValidator *validator : findChildren<GainValidator *>())
        validator->setLocale(locale());
}

FullHardwareSettingsWidget::AxisControls FullHardwareSettingsWidget::axisControls(int axis) const
{
    if (axis == 0)
        return {ui->axis0_encoder_direction, ui->axis0_force_direction, ui->axis0_encoder_CPR,
                ui->axis0_pole_pair,         ui->axis0_p_gain,          ui->axis0_i_gain};
    // Any axis other than 0 gets the axis 1 controls.
    return {ui->axis1_encoder_direction, ui->axis1_force_direction, ui->axis1_encoder_CPR,
            ui->axis1_pole_pair,         ui->axis1_p_gain,          ui->axis1_i_gain};
}

void FullHardwareSettingsWidget::setSettings(const HardwareSettingsTypeDef &settings)
{
    // The calibration mode list depends on m_deviceKind and is filled before its index is set
    // below, so the index picks from the list for the current kind.
    fillCalibrationModeCombo(ui->calibration_mode, m_deviceKind);
    setAxisTabsVisible(ui->axis_tab, m_deviceKind);

    ui->force_enable->setChecked(settings.force_enable != 0);
    ui->debug_forces->setChecked(settings.debug_forces != 0);
    ui->amplifier_gain->setCurrentIndex(settings.amplifier_gain);
    ui->calibration_mode->setCurrentIndex(settings.calibration_mode);
    ui->power_limit->setValue(settings.power_limit);
    ui->calibration_magnitude->setValue(settings.calibration_magnitude);
    ui->calibration_speed->setValue(settings.calibration_speed);
    ui->calibration_current->setValue(settings.calibration_current);
    ui->braking_limit->setValue(settings.braking_limit);
    ui->speed_sample_buffer_size->setValue(settings.speed_sample_buffer_size);
    ui->position_smoothing->setValue(settings.position_smoothing);

    for (int axis = 0; axis < HardwareSettingsTypeDef::AXIS_COUNT; ++axis) {
        const HardwareAxisSettingsTypeDef &block = settings.axis[axis];
        const AxisControls controls = axisControls(axis);
        // Only exactly 1 checks the box.
        controls.encoderDirection->setChecked(block.encoder_direction == 1);
        controls.forceDirection->setChecked(block.force_direction == 1);
        controls.encoderCpr->setValue(block.encoder_CPR);
        controls.polePair->setValue(block.pole_pair);
        // Gains are formatted for the page's locale, matching the locale the validators check
        // against.
        controls.pGain->setText(GainValidator::text(block.p_gain, locale()));
        controls.iGain->setText(GainValidator::text(block.i_gain, locale()));
    }
}

void FullHardwareSettingsWidget::getSettings(HardwareSettingsTypeDef *settings) const
{
    settings->force_enable = ui->force_enable->isChecked() ? 1 : 0;
    settings->debug_forces = ui->debug_forces->isChecked() ? 1 : 0;
    // Combo indices are stored as the record's byte values, in list order.
    settings->calibration_mode = uint8_t(ui->calibration_mode->currentIndex());
    settings->amplifier_gain = uint8_t(ui->amplifier_gain->currentIndex());
    settings->power_limit = uint8_t(ui->power_limit->value());
    settings->braking_limit = uint8_t(ui->braking_limit->value());
    settings->calibration_magnitude = uint8_t(ui->calibration_magnitude->value());
    settings->calibration_speed = uint8_t(ui->calibration_speed->value());
    settings->calibration_current = uint8_t(ui->calibration_current->value());
    settings->position_smoothing = uint8_t(ui->position_smoothing->value());
    settings->speed_sample_buffer_size = uint8_t(ui->speed_sample_buffer_size->value());

    for (int axis = 0; axis < HardwareSettingsTypeDef::AXIS_COUNT; ++axis) {
        HardwareAxisSettingsTypeDef &block = settings->axis[axis];
        const AxisControls controls = axisControls(axis);
        // Writes 1 or -1, never 0.
        block.encoder_direction = directionByte(controls.encoderDirection);
        block.force_direction = directionByte(controls.forceDirection);
        block.pole_pair = uint8_t(controls.polePair->value());
        block.encoder_CPR = uint16_t(controls.encoderCpr->value());
        // Parsing is left to GainValidator::value, the counterpart of the text helper used in
        // setSettings.
        block.p_gain = GainValidator::value(controls.pGain->text());
        block.i_gain = GainValidator::value(controls.iGain->text());
    }
}

void FullHardwareSettingsWidget::setDeviceKind(int kind, bool advanced)
{
    m_deviceKind = kind;
    // advanced is not stored; it only decides whether the amplifier gain shows.
    disableUnsupportedElements(advanced);
}

void FullHardwareSettingsWidget::disableUnsupportedElements(bool advanced)
{
    const bool wheel = m_deviceKind == WHEEL_KIND;
    setWidgetsVisible(
        {ui->calibration_speed_label, ui->calibration_speed_slider, ui->calibration_speed}, !wheel);
    // Calibration current is hidden for every kind.
    setWidgetsVisible(
        {ui->calibration_current_label, ui->calibration_current_slider, ui->calibration_current},
        false);
    // For the wheel kind these are only not shown here, not hidden, so they keep whatever
    // visibility they had.
    if (!wheel)
        setWidgetsVisible({ui->speed_sample_buffer_size_label, ui->speed_sample_buffer_size_slider,
                           ui->speed_sample_buffer_size, ui->position_smoothing_label,
                           ui->position_smoothing_slider, ui->position_smoothing},
                          true);
    // The gain fields show for every kind.
    setWidgetsVisible({ui->axis0_p_gain_label, ui->axis0_p_gain, ui->axis0_i_gain_label,
                       ui->axis0_i_gain, ui->axis1_p_gain_label, ui->axis1_p_gain,
                       ui->axis1_i_gain_label, ui->axis1_i_gain},
                      true);
    setWidgetsVisible({ui->amplifier_gain, ui->amplifier_gain_label}, advanced);
}
