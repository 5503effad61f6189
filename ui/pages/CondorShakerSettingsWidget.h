/*
 * Declares the Condor shaker page; it declares no push slots, so nothing on the page keeps its
 * frequency minimum below its maximum.
 */
#pragma once

#include "SettingsPageBinding.h"

#include <QWidget>

struct CondorShakerSettings;

namespace Ui {
class CondorShakerSettingsWidget;
}

// The Condor 2 shaker: strength and an independent frequency range.
class CondorShakerSettingsWidget : public QWidget
{
    Q_OBJECT

public:
    explicit CondorShakerSettingsWidget(QWidget *parent = nullptr);
    ~CondorShakerSettingsWidget() override;

    void setSettings(CondorShakerSettings *settings);
    void updateControls();

signals:
    void settingsChanged();

private:
    Ui::CondorShakerSettingsWidget *ui;
    CondorShakerSettings *settings = nullptr;
    bool loading = false;
    SettingsPageBinding binding;
};
