#pragma once

#include "SettingsPageBinding.h"

#include <QWidget>

struct AirflowSpringSettings;

namespace Ui {
class AirflowSpringSettingsWidget;
}

// The natural airflow spring of one axis. The end of attenuation stays at least twice its start.
class AirflowSpringSettingsWidget : public QWidget
{
    Q_OBJECT

public:
    explicit AirflowSpringSettingsWidget(QWidget *parent = nullptr);
    ~AirflowSpringSettingsWidget() override;

    void setSettings(AirflowSpringSettings *settings);
    void updateControls();

signals:
    void settingsChanged();

private slots:
    void on_attenuation_start_airspeed_spinner_valueChanged(int value);
    void on_attenuation_end_airspeed_spinner_valueChanged(int value);

private:
    bool writeAttenuationAirspeeds();

    Ui::AirflowSpringSettingsWidget *ui;
    AirflowSpringSettings *settings = nullptr;
    bool loading = false;
    SettingsPageBinding binding;
};
