/*
 * Edits a CondorShakerSettings record: the total strength plus one frequency range of minimum,
 * maximum and exponent boxes, written through SettingsPageBinding and refreshed by updateControls
 * under the loading flag. No slot ties the minimum and maximum together, so each box is written as
 * entered.
 */
#include "CondorShakerSettingsWidget.h"

#include "CondorShakerSettings.h"
#include "ui_CondorShakerSettingsWidget.h"

CondorShakerSettingsWidget::CondorShakerSettingsWidget(QWidget *parent)
    : QWidget(parent), ui(new Ui::CondorShakerSettingsWidget),
      binding(loading, [this] { emit settingsChanged(); })
{
    ui->setupUi(this);
    using Record = CondorShakerSettings;
    binding.bind(ui->total_effect_strength, settings, &Record::totalEffectStrength);
    // The range fields are floats; their boxes show them truncated toward zero.
    binding.bindRange(ui->min_effect_frequency, ui->max_effect_frequency, ui->frequency_exponent,
                      settings, &Record::frequency);
}

CondorShakerSettingsWidget::~CondorShakerSettingsWidget()
{
    delete ui;
}

void CondorShakerSettingsWidget::setSettings(CondorShakerSettings *settings)
{
    this->settings = settings;
    updateControls();
}

void CondorShakerSettingsWidget::updateControls()
{
    binding.load(settings, [this](const CondorShakerSettings &s) {
        SettingsPageBinding::show(ui->total_effect_strength, s.totalEffectStrength);
        SettingsPageBinding::showRange(ui->min_effect_frequency, ui->max_effect_frequency,
                                       ui->frequency_exponent, s.frequency);
    });
}
