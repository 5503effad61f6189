/*
 * Edits a GenericShakerSettings record: the total strength plus an airspeed range and a frequency
 * range, each a minimum, maximum and exponent box bound through SettingsPageBinding. setSettings
 * stores the pointer and refills every box under the loading flag. The minimum and maximum slots
 * apply the push rule. setupUi connected them before the binding, so a push has settled before the
 * binding's write reads the box.
 */
#include "GenericShakerSettingsWidget.h"

#include "GenericShakerSettings.h"
#include "ui_GenericShakerSettingsWidget.h"

GenericShakerSettingsWidget::GenericShakerSettingsWidget(QWidget *parent)
    : QWidget(parent), ui(new Ui::GenericShakerSettingsWidget),
      binding(loading, [this] { emit settingsChanged(); })
{
    ui->setupUi(this);
    using Record = GenericShakerSettings;
    binding.bind(ui->total_effect_strength, settings, &Record::totalEffectStrength);
    binding.bindRange(ui->min_effect_strength_speed, ui->max_effect_strength_speed,
                      ui->speed_effect_strength_exponent, settings, &Record::speed);
    binding.bindRange(ui->min_effect_frequency, ui->max_effect_frequency, ui->frequency_exponent,
                      settings, &Record::frequency);
}

GenericShakerSettingsWidget::~GenericShakerSettingsWidget()
{
    delete ui;
}

void GenericShakerSettingsWidget::setSettings(GenericShakerSettings *settings)
{
    this->settings = settings;
    // Refilling here makes the boxes match the new record at once.
    updateControls();
}

void GenericShakerSettingsWidget::updateControls()
{
    // A null record leaves the boxes as they were.
    binding.load(settings, [this](const GenericShakerSettings &s) {
        SettingsPageBinding::show(ui->total_effect_strength, s.totalEffectStrength);
        SettingsPageBinding::showRange(ui->min_effect_strength_speed, ui->max_effect_strength_speed,
                                       ui->speed_effect_strength_exponent, s.speed);
        SettingsPageBinding::showRange(ui->min_effect_frequency, ui->max_effect_frequency,
                                       ui->frequency_exponent, s.frequency);
    });
}

void GenericShakerSettingsWidget::on_min_effect_strength_speed_valueChanged(int value)
{
    // Example: max 80 and min raised to 90: max becomes 91.
    SettingsPageBinding::pushMaximumAbove(ui->max_effect_strength_speed, value);
}

void GenericShakerSettingsWidget::on_max_effect_strength_speed_valueChanged(int value)
{
    // Example: min 40 and max lowered to 35: min becomes 34.
    SettingsPageBinding::pushMinimumBelow(ui->min_effect_strength_speed, value);
}

void GenericShakerSettingsWidget::on_min_effect_frequency_valueChanged(int value)
{
    SettingsPageBinding::pushMaximumAbove(ui->max_effect_frequency, value);
}

void GenericShakerSettingsWidget::on_max_effect_frequency_valueChanged(int value)
{
    SettingsPageBinding::pushMinimumBelow(ui->min_effect_frequency, value);
}
