/*
 * Declares the effect settings page. Its public slots named on_<object>_<signal> are connected by
 * name when setupUi runs. Its private part holds the profile folder state that readProfiles,
 * applyProfile and the save and delete buttons share.
 */
#pragma once

#include "DeviceProfileFolder.h"

#include <QDir>
#include <QWidget>

class QMenu;
class QSlider;
class QSpinBox;
struct EffectSettingsTypeDef;

namespace Ui {
class FullEffectSettingsWidget;
}

// The device's own force effects, and named device effect profiles kept as raw record files in
// "device_effects_profiles" below the working directory.
class FullEffectSettingsWidget : public QWidget
{
    Q_OBJECT

public:
    explicit FullEffectSettingsWidget(QWidget *parent = nullptr);
    ~FullEffectSettingsWidget() override;

    void setSettings(const EffectSettingsTypeDef &settings);
    // Writes only this page's fields; the caller zero-fills the record first.
    void getSettings(EffectSettingsTypeDef *settings) const;
    void setDeviceKind(int kind);
    void setProfilesMenu(QMenu *menu);

signals:
    void profileApplied();

public slots:
    void disableUnsupportedElements();
    void on_profile_combo_box_activated(int index);
    void on_profile_save_button_clicked();
    void on_profile_delete_button_clicked();
    // Public so the menu actions and applyTypedProfile can reach it; it refuses names that fail
    // checkStoredProfileName.
    void applyProfile(QString name);
    void readProfiles();

    void on_motion_range_axis0_valueChanged(int value);
    void on_motion_range_axis1_valueChanged(int value);
    void on_motion_range_slider_axis0_valueChanged(int value);
    void on_motion_range_slider_axis1_valueChanged(int value);
    void on_static_dampening_axis0_valueChanged(int value);
    void on_dynamic_dampening_axis0_valueChanged(int value);
    void on_soft_stop_dampening_axis0_valueChanged(int value);
    void on_static_dampening_slider_axis0_valueChanged(int value);
    void on_dynamic_dampening_slider_axis0_valueChanged(int value);
    void on_soft_stop_dampening_slider_axis0_valueChanged(int value);
    void on_static_dampening_axis1_valueChanged(int value);
    void on_dynamic_dampening_axis1_valueChanged(int value);
    void on_soft_stop_dampening_axis1_valueChanged(int value);
    void on_static_dampening_slider_axis1_valueChanged(int value);
    void on_dynamic_dampening_slider_axis1_valueChanged(int value);
    void on_soft_stop_dampening_slider_axis1_valueChanged(int value);

private:
    // Pointers to one axis's spin boxes, borrowed from ui, so setSettings and getSettings can run
    // one loop over both axes.
    struct AxisControls
    {
        QSpinBox *motionRange;
        QSpinBox *totalEffectScale;
        QSpinBox *softStopStrength;
        QSpinBox *softStopRange;
        QSpinBox *staticDampening;
        QSpinBox *dynamicDampening;
        QSpinBox *softStopDampening;
        QSpinBox *maxForce;
    };

    AxisControls axisControls(int axis) const;
    void setUpProfileNameEdit();
    void openProfileDirectory();
    void applyTypedProfile();
    // The reason a name cannot be used to save a profile, or an empty text when it can.
    QString profileNameProblem(const QString &name) const;
    bool checkProfileName(const QString &name);
    bool checkStoredProfileName(const QString &name);
    void warn(const QString &text);

    Ui::FullEffectSettingsWidget *ui;
    // Not owned. It stays null until setProfilesMenu is called, and while it is null readProfiles
    // fills only the combo box.
    QMenu *m_profilesMenu = nullptr;
    // The profile folder itself once openProfileDirectory succeeds.
    QDir m_profileDirectory;
    DeviceProfileFolder m_profiles;
    // Compared with WHEEL_KIND to hide the max force controls; set by setDeviceKind.
    int m_deviceKind = 0;
    // False until openProfileDirectory creates and enters the folder. While it is false, no
    // profile is listed, saved, applied or deleted.
    bool m_profileDirectoryUsable = false;
};
