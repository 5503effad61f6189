/*
 * Declares the angle-of-attack shaker page. It holds a record pointer that stays null until
 * setSettings, a loading flag and a binding that refers to both. Each minimum and maximum box has
 * one slot, whose on_<object>_<signal> name lets setupUi connect it.
 */
#pragma once

#include "SettingsPageBinding.h"

#include <QWidget>

struct AoAShakerSettings;

namespace Ui {
class AoAShakerSettingsWidget;
}

// The angle-of-attack shaker: airspeed, angle and frequency ranges.
class AoAShakerSettingsWidget : public QWidget
{
    Q_OBJECT

public:
    explicit AoAShakerSettingsWidget(QWidget *parent = nullptr);
    ~AoAShakerSettingsWidget() override;

    void setSettings(AoAShakerSettings *settings);
    void updateControls();

signals:
    void settingsChanged();

private slots:
    void on_min_effect_strength_speed_valueChanged(int value);
    void on_max_effect_strength_speed_valueChanged(int value);
    void on_min_effect_strength_angle_valueChanged(int value);
    void on_max_effect_strength_angle_valueChanged(int value);
    void on_min_effect_frequency_valueChanged(int value);
    void on_max_effect_frequency_valueChanged(int value);

private:
    Ui::AoAShakerSettingsWidget *ui;
    AoAShakerSettings *settings = nullptr;
    bool loading = false;
    SettingsPageBinding binding;
};
