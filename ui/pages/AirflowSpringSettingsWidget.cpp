/*
 * Edits one AirflowSpringSettings record through spin boxes. The binding writes four boxes
 * straight to their fields and writes the two attenuation airspeeds as a pair through
 * setAttenuationAirspeeds. Each write emits settingsChanged unless the page is loading or has no
 * record. The two airspeed slots keep the end at least twice the start; setupUi connects them by
 * name, so they run before the binding's writes.
 */
#include "AirflowSpringSettingsWidget.h"

#include "AirflowSpringSettings.h"
#include "ui_AirflowSpringSettingsWidget.h"

AirflowSpringSettingsWidget::AirflowSpringSettingsWidget(QWidget *parent)
    : QWidget(parent), ui(new Ui::AirflowSpringSettingsWidget),
      binding(loading, [this] { emit settingsChanged(); })
{
    ui->setupUi(this);
    using Record = AirflowSpringSettings;
    // settings is passed by reference, so every later write goes to whatever record setSettings
    // last stored.
    binding.bind(ui->total_effect_strength, settings, &Record::totalEffectStrength);
    binding.bind(ui->airspeed_force_spinner, settings, &Record::airspeedForce);
    binding.bind(ui->thrust_force_spinner, settings, &Record::thrustForce);
    binding.bind(ui->attenuation_strength, settings, &Record::attenuationStrength);
    binding.bindWrite(ui->attenuation_start_airspeed_spinner,
                      [this](int) { return writeAttenuationAirspeeds(); });
    binding.bindWrite(ui->attenuation_end_airspeed_spinner,
                      [this](int) { return writeAttenuationAirspeeds(); });
    binding.bind(ui->local_aoa_influence_strength, settings, &Record::localAoaInfluenceStrength);
}

AirflowSpringSettingsWidget::~AirflowSpringSettingsWidget()
{
    delete ui;
}

void AirflowSpringSettingsWidget::setSettings(AirflowSpringSettings *settings)
{
    this->settings = settings;
    updateControls();
}

void AirflowSpringSettingsWidget::updateControls()
{
    binding.load(settings, [this](const AirflowSpringSettings &s) {
        SettingsPageBinding::show(ui->total_effect_strength, s.totalEffectStrength);
        SettingsPageBinding::show(ui->attenuation_start_airspeed_spinner,
                                  s.attenuationStartAirspeed);
        SettingsPageBinding::show(ui->attenuation_end_airspeed_spinner, s.attenuationEndAirspeed);
        SettingsPageBinding::show(ui->airspeed_force_spinner, s.airspeedForce);
        SettingsPageBinding::show(ui->thrust_force_spinner, s.thrustForce);
        SettingsPageBinding::show(ui->local_aoa_influence_strength, s.localAoaInfluenceStrength);
        SettingsPageBinding::show(ui->attenuation_strength, s.attenuationStrength);
    });
}

void AirflowSpringSettingsWidget::on_attenuation_start_airspeed_spinner_valueChanged(int value)
{
    // Example: end 100 and start raised to 60: 100 / 2 = 50 <= 60, so end becomes 120.
    if (ui->attenuation_end_airspeed_spinner->value() / 2 <= value)
        ui->attenuation_end_airspeed_spinner->setValue(2 * value);
}

void AirflowSpringSettingsWidget::on_attenuation_end_airspeed_spinner_valueChanged(int value)
{
    // Example: start 50 and end lowered to 90: 2 * 50 = 100 >= 90, so start becomes 45. These
    // pushes also run while loading; only the writes are held back.
    if (2 * ui->attenuation_start_airspeed_spinner->value() >= value)
        ui->attenuation_start_airspeed_spinner->setValue(value / 2);
}

// Both airspeeds as the page shows them: a push that clamped either box has already settled.
bool AirflowSpringSettingsWidget::writeAttenuationAirspeeds()
{
    // Returning false keeps settingsChanged from being emitted.
    if (!settings)
        return false;
    settings->setAttenuationAirspeeds(ui->attenuation_start_airspeed_spinner->value(),
                                      ui->attenuation_end_airspeed_spinner->value());
    return true;
}
