#pragma once

#include "SettingsPageBinding.h"

#include <QWidget>

struct SmartDampeningSettings;

namespace Ui {
class SmartDampeningSettingsWidget;
}

// The smart dampers: static and dynamic dampening. Their sliders span 0..100 until the spin
// box goes higher, then keep the larger maximum.
class SmartDampeningSettingsWidget : public QWidget
{
    Q_OBJECT

public:
    explicit SmartDampeningSettingsWidget(QWidget *parent = nullptr);
    ~SmartDampeningSettingsWidget() override;

    void setSettings(SmartDampeningSettings *settings);
    void updateControls();

signals:
    void settingsChanged();

private slots:
    void on_static_dampening_spinner_valueChanged(int value);
    void on_dynamic_dampening_spinner_valueChanged(int value);
    void on_dynamic_dampening_slider_valueChanged(int value);
    void on_static_dampening_slider_valueChanged(int value);

private:
    Ui::SmartDampeningSettingsWidget *ui;
    SmartDampeningSettings *settings = nullptr;
    bool loading = false;
    SettingsPageBinding binding;
};
