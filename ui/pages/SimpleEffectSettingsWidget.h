#pragma once

#include "SettingsPageBinding.h"

#include <QWidget>

struct SimpleEffectSettings;

namespace Ui {
class SimpleEffectSettingsWidget;
}

// The total effect strength of an effect; alone for the elevator weight and the IL-2 shaker, and
// at the top of every spring page.
class SimpleEffectSettingsWidget : public QWidget
{
    Q_OBJECT

public:
    explicit SimpleEffectSettingsWidget(QWidget *parent = nullptr);
    ~SimpleEffectSettingsWidget() override;

    void setSettings(SimpleEffectSettings *settings);
    void updateControls();

signals:
    void settingsChanged();

private:
    Ui::SimpleEffectSettingsWidget *ui;
    SimpleEffectSettings *settings = nullptr;
    bool loading = false;
    SettingsPageBinding binding;
};
