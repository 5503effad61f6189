/*
 * Declares the DirectX page; its setSettings only stores the pointer, so the owner calls
 * updateControls for the boxes to follow.
 */
#pragma once

#include "SettingsPageBinding.h"

#include <QWidget>

struct DirectXSettings;

namespace Ui {
class DirectXSettingsWidget;
}

// How strongly the simulator's own force-feedback effects reach the device.
class DirectXSettingsWidget : public QWidget
{
    Q_OBJECT

public:
    explicit DirectXSettingsWidget(QWidget *parent = nullptr);
    ~DirectXSettingsWidget() override;

    void setSettings(DirectXSettings *settings);
    void updateControls();

signals:
    void settingsChanged();

private:
    Ui::DirectXSettingsWidget *ui;
    DirectXSettings *settings = nullptr;
    bool loading = false;
    SettingsPageBinding binding;
};
