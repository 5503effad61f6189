#pragma once

#include <QList>
#include <QModelIndex>
#include <QSet>
#include <QString>
#include <QWidget>

#include "EffectsProfile.h"
class QStandardItemModel;
class Ui_AxisEffectsWidget;
struct AxisEffectsSettings;
struct SimpleEffectSettings;

// One effect kind of the axis list: its row in the combo box and in the list, its name and its
// record in the edited axis block.
struct EffectListEntry
{
    int row;
    EffectsProfile::EffectType type;
    QString name;
    SimpleEffectSettings *settings;
};

// The effects of one axis: which kinds are active and the settings page of each. Edits the axis
// block in place.
class AxisEffectsWidget : public QWidget
{
    Q_OBJECT

public:
    explicit AxisEffectsWidget(QWidget *parent = nullptr);
    ~AxisEffectsWidget() override;

    void setSettings(AxisEffectsSettings *settings);
    // Resets the effects outside the set and shows only the kinds inside it; emits nothing.
    void setSupportedEffects(const QSet<EffectsProfile::EffectType> &supported);

signals:
    void suddenSettingsChange();
    void moderateSettingsChange();

private slots:
    void on_activate_effect_button_clicked();
    void on_natural_airflow_disable_button_clicked();
    void on_simple_spring_disable_button_clicked();
    void on_elevator_weight_disable_button_clicked();
    void on_landing_jolt_disable_button_clicked();
    void on_aoa_shaker_disble_button_clicked();
    void on_extended_gear_shaker_disable_button_clicked();
    void on_extended_flaps_shaker_disable_button_clicked();
    void on_extended_airbrake_shaker_disable_button_clicked();
    void on_on_ground_rolling_shaker_disable_button_clicked();
    void on_il2_shaker_disable_button_clicked();
    void on_direct_x_disable_button_clicked();
    void on_condor_shaker_disable_button_clicked();
    void on_smart_damper_disable_button_clicked();
    void on_g_force_spring_disable_button_clicked();
    void on_aoa_spring_disble_button_clicked();
    void listClicked(QModelIndex index);

private:
    void connectPageSignals();
    void configureSpringPages();
    void fillModels();
    void bindPages();
    void refresh();
    void applyVisibility(int row);
    void showFirstActiveEffect();
    void setDefaultCurves();
    void removeEffect(EffectsProfile::EffectType type);

    Ui_AxisEffectsWidget *ui;
    AxisEffectsSettings *settings = nullptr;
    QStandardItemModel *comboModel;
    QStandardItemModel *listModel;
    QSet<EffectsProfile::EffectType> supported;
    QList<EffectListEntry> entries;
};
