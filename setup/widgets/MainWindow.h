#pragma once

#include "DeviceInfoTypeDef.h"
#include "EffectSettingsTypeDef.h"
#include "HardwareSettingsTypeDef.h"
#include "MainWindowOptions.h"
#include "SettingsRequestResult.h"

#include <QIcon>
#include <QList>
#include <QMainWindow>
#include <QMap>
#include <QTranslator>
#include <memory>

class QCheckBox;
class QComboBox;
class QPushButton;
class QSpinBox;
class SettingsUiBackgroundThread;
class SettingsWorkerHost;
class Ui_MainWindow;

// The configuration program's window: the device chooser, the five settings pages and the device
// buttons. Every request to the selected device goes through the USB worker, which polls the
// devices in a thread of its own.
class MainWindow : public QMainWindow
{
    Q_OBJECT

public:
    // Takes the command line from the application.
    explicit MainWindow(QWidget *parent = nullptr);
    explicit MainWindow(MainWindowOptions options, QWidget *parent = nullptr);
    ~MainWindow() override;

private slots:
    void on_devices_combo_box_activated(int index);
    void on_spiModeCombo_activated(int index);
    void updateConnectedDevices(QMap<int, DeviceInfoTypeDef> list);
    void on_dfu_mode_button_clicked();

private:
    void chooseLanguage();
    void makeConnections();
    void addDeviceRows();

    void chooseDevice(int index);
    bool confirmVersionMismatch();
    void selectDevice(DeviceInfoTypeDef device);
    void deselectDevice();
    void showTabsForDeviceKind(int kind);
    void hideAllTabs();

    void onReadEffectSettingsClicked();
    void onApplyEffectSettingsClicked();
    void onSaveEffectSettingsClicked();
    void onReadHardwareSettingsClicked();
    void onApplyHardwareSettingsClicked();
    void onSaveHardwareSettingsClicked();
    void onRebootClicked();
    void readEffectRecord(int pid);
    void readHardwareRecord(int pid);
    void setEffectSettings(EffectSettingsTypeDef settings);
    void setHardwareSettings(HardwareSettingsTypeDef settings);
    void getHardwareSettings(HardwareSettingsTypeDef *settings);
    void offerEffectWrites(bool effectRecordRead);
    void offerHardwareWrites(bool hardwareRecordRead);
    void reportFailure(const QString &what, SettingsRequestResult result);

    void setupGpioControls();
    void setupButtonControls();
    void setupAnalogAxisControls();

    Ui_MainWindow *ui;
    QMap<int, int> productIdsByKind;
    QMap<int, QString> deviceNamesByKind;
    SettingsUiBackgroundThread *worker;
    QMap<int, DeviceInfoTypeDef> devices;
    int selectedProductId;
    QIcon icon;
    QString title;
    bool advancedMode;
    QList<QComboBox *> gpioModeCombos;
    QList<QComboBox *> buttonModeCombos;
    QList<QSpinBox *> upperDeadZoneSpinBoxes;
    QList<QSpinBox *> lowerDeadZoneSpinBoxes;
    QList<QSpinBox *> smoothingSpinBoxes;
    QList<QSpinBox *> buttonLowSpinBoxes;
    QList<QSpinBox *> buttonHighSpinBoxes;
    QList<QCheckBox *> invertCheckBoxes;
    QTranslator translator;
    // Starts the USB library and ends it after the worker's thread; owns that thread.
    std::unique_ptr<SettingsWorkerHost> usbHost;
    MainWindowOptions options;
    // Apply and save are offered for a record only once it was read from the selected device, so
    // that no other device's values (or the start-up ones) reach its memory.
    QList<QPushButton *> effectWriteButtons;
    QList<QPushButton *> hardwareWriteButtons;
};
