/*
 * Edits one smart dampening record. Three controls go through a SettingsPageBinding that holds the
 * loading flag and emits settingsChanged; setSettings stores the record pointer and updateControls
 * reloads the controls through binding.load. Each dampening spin box is paired with a slider, and
 * the four slots keep each pair in step in both directions. Qt's setValue signals only on a real
 * change, so the echo stops after one round.
 */
#include "SmartDampeningSettingsWidget.h"

#include "SmartDampeningSettings.h"
#include "ui_SmartDampeningSettingsWidget.h"

namespace {

// A dampening slider grows with its spin box past 100 and keeps the larger maximum.
void raiseAndFollow(QSlider *slider, int value)
{
    // The maximum must rise before setValue, since setValue clamps to it: with a maximum of 100, a
    // spin box value of 150 would put the slider at 100, and its echo would set the spin box back
    // to 100.
    if (slider->maximum() < value)
        slider->setMaximum(value);
    slider->setValue(value);
}

} // namespace

SmartDampeningSettingsWidget::SmartDampeningSettingsWidget(QWidget *parent)
    : QWidget(parent), ui(new Ui::SmartDampeningSettingsWidget),
      binding(loading, [this] { emit settingsChanged(); })
{
    ui->setupUi(this);
    using Record = SmartDampeningSettings;
    binding.bind(ui->total_effect_strength, settings, &Record::totalEffectStrength);
    binding.bind(ui->static_dampening_spinner, settings, &Record::staticDampening);
    binding.bind(ui->dynamic_dampening_spinner, settings, &Record::dynamicDampening);
}

SmartDampeningSettingsWidget::~SmartDampeningSettingsWidget()
{
    delete ui;
}

void SmartDampeningSettingsWidget::setSettings(SmartDampeningSettings *settings)
{
    this->settings = settings;
    updateControls();
}

void SmartDampeningSettingsWidget::updateControls()
{
    binding.load(settings, [this](const SmartDampeningSettings &s) {
        SettingsPageBinding::show(ui->total_effect_strength, s.totalEffectStrength);
        SettingsPageBinding::show(ui->static_dampening_spinner, s.staticDampening);
        SettingsPageBinding::show(ui->dynamic_dampening_spinner, s.dynamicDampening);
    });
}

void SmartDampeningSettingsWidget::on_static_dampening_spinner_valueChanged(int value)
{
    raiseAndFollow(ui->static_dampening_slider, value);
}

void SmartDampeningSettingsWidget::on_dynamic_dampening_spinner_valueChanged(int value)
{
    raiseAndFollow(ui->dynamic_dampening_slider, value);
}

void SmartDampeningSettingsWidget::on_dynamic_dampening_slider_valueChanged(int value)
{
    ui->dynamic_dampening_spinner->setValue(value);
}

void SmartDampeningSettingsWidget::on_static_dampening_slider_valueChanged(int value)
{
    ui->static_dampening_spinner->setValue(value);
}
