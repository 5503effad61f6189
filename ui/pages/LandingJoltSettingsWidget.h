#pragma once

#include "SettingsPageBinding.h"

#include <QWidget>

struct LandingJoltSettings;

namespace Ui {
class LandingJoltSettingsWidget;
}

// The shake at touchdown: its duration, airspeed and frequency ranges.
class LandingJoltSettingsWidget : public QWidget
{
    Q_OBJECT

public:
    explicit LandingJoltSettingsWidget(QWidget *parent = nullptr);
    ~LandingJoltSettingsWidget() override;

    void setSettings(LandingJoltSettings *settings);
    void updateControls();

signals:
    void settingsChanged();

private slots:
    void on_min_effect_strength_speed_valueChanged(int value);
    void on_max_effect_strength_speed_valueChanged(int value);
    void on_min_effect_frequency_valueChanged(int value);
    void on_max_effect_frequency_valueChanged(int value);

private:
    Ui::LandingJoltSettingsWidget *ui;
    LandingJoltSettings *settings = nullptr;
    bool loading = false;
    SettingsPageBinding binding;
};
