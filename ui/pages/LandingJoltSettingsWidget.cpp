/*
 * Edits a LandingJoltSettings record: the total strength, the effect time, and airspeed and
 * frequency ranges of minimum, maximum and exponent boxes, all written through
 * SettingsPageBinding. updateControls fills them under the loading flag, so filling emits nothing.
 * The slots, connected by setupUi before the binding, push the other box of a pair first, so the
 * write that follows reads settled values.
 */
#include "LandingJoltSettingsWidget.h"

#include "LandingJoltSettings.h"
#include "ui_LandingJoltSettingsWidget.h"

LandingJoltSettingsWidget::LandingJoltSettingsWidget(QWidget *parent)
    : QWidget(parent), ui(new Ui::LandingJoltSettingsWidget),
      binding(loading, [this] { emit settingsChanged(); })
{
    ui->setupUi(this);
    using Record = LandingJoltSettings;
    binding.bind(ui->total_effect_strength, settings, &Record::totalEffectStrength);
    // The box's int is written into the effect time field through a static_cast.
    binding.bind(ui->effect_time, settings, &Record::effectTime);
    binding.bindRange(ui->min_effect_strength_speed, ui->max_effect_strength_speed,
                      ui->speed_effect_strength_exponent, settings, &Record::speed);
    binding.bindRange(ui->min_effect_frequency, ui->max_effect_frequency, ui->frequency_exponent,
                      settings, &Record::frequency);
}

LandingJoltSettingsWidget::~LandingJoltSettingsWidget()
{
    delete ui;
}

void LandingJoltSettingsWidget::setSettings(LandingJoltSettings *settings)
{
    this->settings = settings;
    updateControls();
}

void LandingJoltSettingsWidget::updateControls()
{
    binding.load(settings, [this](const LandingJoltSettings &s) {
        SettingsPageBinding::show(ui->total_effect_strength, s.totalEffectStrength);
        SettingsPageBinding::showRange(ui->min_effect_strength_speed, ui->max_effect_strength_speed,
                                       ui->speed_effect_strength_exponent, s.speed);
        SettingsPageBinding::showRange(ui->min_effect_frequency, ui->max_effect_frequency,
                                       ui->frequency_exponent, s.frequency);
        SettingsPageBinding::show(ui->effect_time, s.effectTime);
    });
}

void LandingJoltSettingsWidget::on_min_effect_strength_speed_valueChanged(int value)
{
    // Example: max 10 and min raised to 12: 10 <= 12, so max becomes 13.
    SettingsPageBinding::pushMaximumAbove(ui->max_effect_strength_speed, value);
}

void LandingJoltSettingsWidget::on_max_effect_strength_speed_valueChanged(int value)
{
    // Example: min 5 and max lowered to 5: min becomes 4; at the box minimum the pair stays equal.
    SettingsPageBinding::pushMinimumBelow(ui->min_effect_strength_speed, value);
}

void LandingJoltSettingsWidget::on_min_effect_frequency_valueChanged(int value)
{
    SettingsPageBinding::pushMaximumAbove(ui->max_effect_frequency, value);
}

void LandingJoltSettingsWidget::on_max_effect_frequency_valueChanged(int value)
{
    SettingsPageBinding::pushMinimumBelow(ui->min_effect_frequency, value);
}
