/*
 * Edits a DirectXSettings record: four strength boxes bound through SettingsPageBinding, each
 * writing its field and emitting settingsChanged unless the page is loading or has no record.
 */
#include "DirectXSettingsWidget.h"

#include "DirectXSettings.h"
#include "ui_DirectXSettingsWidget.h"

DirectXSettingsWidget::DirectXSettingsWidget(QWidget *parent)
    : QWidget(parent), ui(new Ui::DirectXSettingsWidget),
      binding(loading, [this] { emit settingsChanged(); })
{
    ui->setupUi(this);
    using Record = DirectXSettings;
    binding.bind(ui->total_effect_strength, settings, &Record::totalEffectStrength);
    binding.bind(ui->spring_effect_strength, settings, &Record::force);
    binding.bind(ui->periodic_effect_strength, settings, &Record::periodic);
    binding.bind(ui->trimmer_effect_strength, settings, &Record::trimmer);
}

DirectXSettingsWidget::~DirectXSettingsWidget()
{
    delete ui;
}

// The controls follow at the effect list's next refresh (updateControls).
void DirectXSettingsWidget::setSettings(DirectXSettings *settings)
{
    // Writes go to the new record at once, because the binding reads this member by reference,
    // while the boxes still show the old values until updateControls.
    this->settings = settings;
}

void DirectXSettingsWidget::updateControls()
{
    // With no record, load returns and the boxes keep their values.
    binding.load(settings, [this](const DirectXSettings &s) {
        SettingsPageBinding::show(ui->total_effect_strength, s.totalEffectStrength);
        SettingsPageBinding::show(ui->spring_effect_strength, s.force);
        SettingsPageBinding::show(ui->periodic_effect_strength, s.periodic);
        SettingsPageBinding::show(ui->trimmer_effect_strength, s.trimmer);
    });
}
