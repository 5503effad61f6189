/*
 * Edits an AoAShakerSettings record: the total strength and three ranges (speed, angle of attack,
 * frequency), each a minimum, maximum and exponent box bound through SettingsPageBinding. The
 * slots apply the push rule so that each minimum stays below its maximum. setupUi connected them
 * first, so they run before the binding's writes. updateControls fills all boxes under the loading
 * flag.
 */
#include "AoAShakerSettingsWidget.h"

#include "AoAShakerSettings.h"
#include "ui_AoAShakerSettingsWidget.h"

AoAShakerSettingsWidget::AoAShakerSettingsWidget(QWidget *parent)
    : QWidget(parent), ui(new Ui::AoAShakerSettingsWidget),
      binding(loading, [this] { emit settingsChanged(); })
{
    ui->setupUi(this);
    using Record = AoAShakerSettings;
    binding.bind(ui->total_effect_strength, settings, &Record::totalEffectStrength);
    // The binding takes settings by reference: writes reach the record that setSettings stores
    // later, and are skipped while it is null.
    binding.bindRange(ui->min_effect_strength_speed, ui->max_effect_strength_speed,
                      ui->speed_effect_strength_exponent, settings, &Record::speed);
    binding.bindRange(ui->min_effect_strength_angle, ui->max_effect_strength_angle,
                      ui->angle_effect_strength_exponent, settings, &Record::aoa);
    binding.bindRange(ui->min_effect_frequency, ui->max_effect_frequency, ui->frequency_exponent,
                      settings, &Record::frequency);
}

AoAShakerSettingsWidget::~AoAShakerSettingsWidget()
{
    delete ui;
}

void AoAShakerSettingsWidget::setSettings(AoAShakerSettings *settings)
{
    this->settings = settings;
    updateControls();
}

void AoAShakerSettingsWidget::updateControls()
{
    // Pushes still fire while the boxes are filled, but their writes are suppressed, so showing a
    // record does not rewrite it.
    binding.load(settings, [this](const AoAShakerSettings &s) {
        SettingsPageBinding::show(ui->total_effect_strength, s.totalEffectStrength);
        SettingsPageBinding::showRange(ui->min_effect_strength_speed, ui->max_effect_strength_speed,
                                       ui->speed_effect_strength_exponent, s.speed);
        SettingsPageBinding::showRange(ui->min_effect_strength_angle, ui->max_effect_strength_angle,
                                       ui->angle_effect_strength_exponent, s.aoa);
        SettingsPageBinding::showRange(ui->min_effect_frequency, ui->max_effect_frequency,
                                       ui->frequency_exponent, s.frequency);
    });
}

void AoAShakerSettingsWidget::on_min_effect_strength_speed_valueChanged(int value)
{
    // Example: max 50 and min raised to 50: max becomes 51, whose own slot then finds min 50 below
    // it and stops.
    SettingsPageBinding::pushMaximumAbove(ui->max_effect_strength_speed, value);
}

void AoAShakerSettingsWidget::on_max_effect_strength_speed_valueChanged(int value)
{
    // Example: min 30 and max lowered to 30: min becomes 29.
    SettingsPageBinding::pushMinimumBelow(ui->min_effect_strength_speed, value);
}

void AoAShakerSettingsWidget::on_min_effect_strength_angle_valueChanged(int value)
{
    SettingsPageBinding::pushMaximumAbove(ui->max_effect_strength_angle, value);
}

void AoAShakerSettingsWidget::on_max_effect_strength_angle_valueChanged(int value)
{
    SettingsPageBinding::pushMinimumBelow(ui->min_effect_strength_angle, value);
}

void AoAShakerSettingsWidget::on_min_effect_frequency_valueChanged(int value)
{
    SettingsPageBinding::pushMaximumAbove(ui->max_effect_frequency, value);
}

void AoAShakerSettingsWidget::on_max_effect_frequency_valueChanged(int value)
{
    SettingsPageBinding::pushMinimumBelow(ui->min_effect_frequency, value);
}
