/*
 * Edits the total effect strength of a SimpleEffectSettings record through one spin box. Writes go
 * through SettingsPageBinding and emit settingsChanged unless the page is loading or has no
 * record. setSettings refills the box at once.
 */
#include "SimpleEffectSettingsWidget.h"

#include "SimpleEffectSettings.h"
#include "ui_SimpleEffectSettingsWidget.h"

SimpleEffectSettingsWidget::SimpleEffectSettingsWidget(QWidget *parent)
    : QWidget(parent), ui(new Ui::SimpleEffectSettingsWidget),
      binding(loading, [this] { emit settingsChanged(); })
{
    ui->setupUi(this);
    binding.bind(ui->total_effect_strength, settings, &SimpleEffectSettings::totalEffectStrength);
}

SimpleEffectSettingsWidget::~SimpleEffectSettingsWidget()
{
    delete ui;
}

void SimpleEffectSettingsWidget::setSettings(SimpleEffectSettings *settings)
{
    this->settings = settings;
    updateControls();
}

void SimpleEffectSettingsWidget::updateControls()
{
    // With a null record the box keeps its value.
    binding.load(settings, [this](const SimpleEffectSettings &s) {
        SettingsPageBinding::show(ui->total_effect_strength, s.totalEffectStrength);
    });
}
