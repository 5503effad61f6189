/*
 * Declares the generic shaker page. It holds a record pointer that is null until setSettings, plus
 * the loading flag and the binding that refer to it. Four by-name slots keep each speed and
 * frequency minimum below its maximum.
 */
#pragma once

#include "SettingsPageBinding.h"

#include <QWidget>

struct GenericShakerSettings;

namespace Ui {
class GenericShakerSettingsWidget;
}

// A shaker over an airspeed range: gear, flaps, airbrakes and on-ground rolling.
class GenericShakerSettingsWidget : public QWidget
{
    Q_OBJECT

public:
    explicit GenericShakerSettingsWidget(QWidget *parent = nullptr);
    ~GenericShakerSettingsWidget() override;

    void setSettings(GenericShakerSettings *settings);
    void updateControls();

signals:
    void settingsChanged();

private slots:
    void on_min_effect_strength_speed_valueChanged(int value);
    void on_max_effect_strength_speed_valueChanged(int value);
    void on_min_effect_frequency_valueChanged(int value);
    void on_max_effect_frequency_valueChanged(int value);

private:
    Ui::GenericShakerSettingsWidget *ui;
    GenericShakerSettings *settings = nullptr;
    bool loading = false;
    SettingsPageBinding binding;
};
