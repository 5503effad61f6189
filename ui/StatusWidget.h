#pragma once

#include "DisplayThrottle.h"
#include "PositionInput.h"
#include "Telemetry.h"

#include <QString>
#include <QWidget>
#include <cstdint>

class QLineEdit;
class QSlider;
class Ui_StatusWidget;

// The panel beside the profile editor: devices and their firmware, control positions, the
// simulator and aircraft, every telemetry field; and the hand-built telemetry that replaces the
// simulator's while the override is on.
class StatusWidget : public QWidget
{
    Q_OBJECT

public:
    explicit StatusWidget(QWidget *parent = nullptr);
    ~StatusWidget() override;

signals:
    void telemetryOverrideEnabled();
    void telemetryOverrideDisabled();
    void telemetryOverrided(Telemetry telemetry);
    void landed(float verticalSpeed, float airspeed);
    void profileActivationEnabled();
    void profileActivationDisabled();

public slots:
    void changeTelemetry(Telemetry telemetry);
    void changeTelemetrySource(Telemetry::Source source, QString aircraftName);
    void endTelemetry();
    void connectJoystick(uint32_t version);
    void disconnectJoystick();
    void connectRudder(uint32_t version);
    void disconnectRudder();
    void connectThrottle(uint32_t version);
    void disconnectThrottle();
    void changePosition(PositionInput position);

private slots:
    void on_telemetry_override_stateChanged(int state);
    void on_airspeed_slider_valueChanged(int value);
    void on_prop_airflow_slider_valueChanged(int value);
    void on_aoa_slider_valueChanged(int value);
    void on_sideslip_slider_valueChanged(int value);
    void on_roll_rate_slider_valueChanged(int value);
    void on_g_force_slider_valueChanged(int value);
    void on_trimmer_roll_slider_valueChanged(int value);
    void on_trimmer_pitch_slider_valueChanged(int value);
    void on_trimmer_yaw_slider_valueChanged(int value);
    void on_gear_slider_valueChanged(int value);
    void on_flaps_slider_valueChanged(int value);
    void on_airbrake_slider_valueChanged(int value);
    void on_vertical_speed_slider_valueChanged(int value);
    void on_on_ground_state_button_clicked();
    void on_reset_telemetry_button_clicked();
    void on_profile_activation_stateChanged(int state);

private:
    void refreshTelemetryFields();
    void refreshPositionFields();
    void overrideField(float Telemetry::*field, int value);
    void resetOverride();

    Ui_StatusWidget *ui;
    bool overrideEnabled = false;
    Telemetry overrideTelemetry;
    // The engine sends records up to 50 times and positions 100 times a second; the panel is read
    // by eye, and repainting at that rate costs more than the engine itself.
    PositionInput shownPosition;
    DisplayThrottle engineRecordDisplay;
    DisplayThrottle positionDisplay;
};
