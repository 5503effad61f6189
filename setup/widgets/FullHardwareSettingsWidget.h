#pragma once

#include <QWidget>

class QCheckBox;
class QLineEdit;
class QSpinBox;
struct HardwareSettingsTypeDef;

namespace Ui {
class FullHardwareSettingsWidget;
}

// The motor, encoder and calibration part of a device's hardware settings.
class FullHardwareSettingsWidget : public QWidget
{
    Q_OBJECT

public:
    explicit FullHardwareSettingsWidget(QWidget *parent = nullptr);
    ~FullHardwareSettingsWidget() override;

    void setSettings(const HardwareSettingsTypeDef &settings);
    // Writes only this page's fields; the caller zero-fills the record first.
    void getSettings(HardwareSettingsTypeDef *settings) const;
    void setDeviceKind(int kind, bool advanced);

public slots:
    void disableUnsupportedElements(bool advanced);

protected:
    void changeEvent(QEvent *event) override;

private:
    struct AxisControls
    {
        QCheckBox *encoderDirection;
        QCheckBox *forceDirection;
        QSpinBox *encoderCpr;
        QSpinBox *polePair;
        QLineEdit *pGain;
        QLineEdit *iGain;
    };

    AxisControls axisControls(int axis) const;
    // Gains are shown in the notation of the page's locale.
    void useLocaleForGainFields();

    Ui::FullHardwareSettingsWidget *ui;
    int m_deviceKind = 0;
};
