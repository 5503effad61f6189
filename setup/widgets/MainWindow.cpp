/*
 * Builds the configuration window and drives every exchange with the devices. The constructor
 * fills the kind tables from deviceKindRows, creates the worker with all product ids, may install
 * a translation, builds the pages and only then starts the worker under usbHost. The worker's
 * connectedDevices signal refreshes the device chooser; choosing a row selects a device after an
 * optional firmware check, and selecting posts a read of both settings records. Every button posts
 * its request with the product id captured at the click, and apply and save stay disabled until a
 * read of that record from the selected device succeeded.
 */
#include "MainWindow.h"
#include "ui_MainWindow.h"

#include "DeviceProtocol.h"
#include "InterfaceLanguage.h"
#include "MakerSite.h"
#include "RegularFile.h"
#include "SettingsControls.h"
#include "SettingsUiBackgroundThread.h"
#include "SettingsWorkerHost.h"
#include "WindowFit.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QLocale>
#include <QMessageBox>
#include <QPixmap>
#include <QTimer>

namespace {

// The firmware version this program is made for, and the program's own version number.
constexpr uint32_t PROGRAM_VERSION = 240719;

// One row of the device chooser: the kind, which is also the row's index in devices_combo_box and
// the key of both kind maps, the USB product id the worker looks for, and the name shown in the
// row.
struct DeviceKindRow
{
    int kind;
    int productId;
    const char *name;
};

// Feeds productIdsByKind and deviceNamesByKind; a repeated kind would replace the earlier row in
// both maps, so each kind appears once.
const DeviceKindRow deviceKindRows[] = {
    {DEVICE_KIND_GENERIC, 0x55F0, "Vorkast Generic"},
    {DEVICE_KIND_JOYSTICK, 0x58F9, "Vorkast Joystick"},
    {DEVICE_KIND_RUDDER, 0x5968, "Vorkast Rudder"},
    {DEVICE_KIND_WHEEL, 0x59D7, "Vorkast Wheel PRO"},
    {DEVICE_KIND_COLLECTIVE, 0x55F1, "Vorkast Collective"},
};

// Read at once and only from a regular file: a path handed to QIcon is opened whatever stands
// there, and a FIFO would hold the window back until something wrote to it.
QIcon loadIcon(const QString &path)
{
    QPixmap picture;
    if (isRegularFile(path))
        picture.load(path);
    // A file that is missing, not a regular file or not loadable leaves a null pixmap and so an
    // empty icon, never an error.
    return QIcon(picture);
}

// Looks up prefix1 to prefixcount among the parent's descendants in that order, so list index i
// holds the widget numbered i + 1; a name the form lacks puts a null pointer at its index, so
// every numbered widget must exist.
template <typename Widget>
QList<Widget *> childrenNamed(const QWidget *parent, const QString &prefix, int count)
{
    QList<Widget *> widgets;
    for (int number = 1; number <= count; ++number)
        widgets << parent->findChild<Widget *>(prefix + QString::number(number));
    return widgets;
}

} // namespace

// Delegates with the application's command line and the other two option fields value-initialised.
MainWindow::MainWindow(QWidget *parent)
    : MainWindow(MainWindowOptions{QCoreApplication::arguments(), {}, {}}, parent)
{
}

// The order of steps matters: the worker must exist before makeConnections wires it, the
// translator must be installed before setupUi so that the form's texts are translated, and
// usbHost->run comes last so that the worker runs only once all its signals are connected.
MainWindow::MainWindow(MainWindowOptions windowOptions, QWidget *parent)
    : QMainWindow(parent), ui(new Ui_MainWindow), worker(nullptr), selectedProductId(-1),
      advancedMode(false), options(std::move(windowOptions))
{
    for (const DeviceKindRow &row : deviceKindRows) {
        productIdsByKind.insert(row.kind, row.productId);
        deviceNamesByKind.insert(row.kind, QString::fromLatin1(row.name));
    }
    QList<int> productIds;
    // The product ids in kind order, which the worker is constructed with.
    for (int productId : std::as_const(productIdsByKind))
        productIds << productId;
    // A raw pointer owned by the window: it is deleted in the destructor only after usbHost has
    // shut the worker's thread down.
    worker = new SettingsUiBackgroundThread(productIds, DEVICE_VENDOR_ID);
    worker->setBusyWaitPolicy(options.busyWaitPolicy);
    // Lets whoever builds the window reach the worker before any connection is made and before it
    // runs.
    if (options.workerCreated)
        options.workerCreated(worker);

    icon = loadIcon(QStringLiteral("vorkast_hardware_icon.png"));
    // The version number in parentheses follows the program name; reportFailure reuses this text
    // as the title of its warning boxes.
    title = QStringLiteral("Vorkast Setup (") + QString::number(PROGRAM_VERSION) + QLatin1Char(')');
    usbHost = std::make_unique<SettingsWorkerHost>();

    // With no argument the language from config.ini is used; with any argument the texts stay
    // English and only an exact first argument "advanced" turns advanced mode on, which is later
    // passed to the hardware page.
    if (options.arguments.size() <= 1)
        chooseLanguage();
    else
        advancedMode = options.arguments.at(1) == QLatin1String("advanced");

    ui->setupUi(this);
    // Numbers are written as the interface language writes them, whatever the system's locale;
    // the built-in English writes them as C does.
    setLocale(translator.isEmpty() ? QLocale::c() : QLocale(translator.language()));
    // sizePolicy() returns a copy, so the policy is changed and set back for retaining the size to
    // take effect.
    QSizePolicy pagesPolicy = ui->main_tab_widget->sizePolicy();
    pagesPolicy.setRetainSizeWhenHidden(true);
    ui->main_tab_widget->setSizePolicy(pagesPolicy);
    setWindowIcon(icon);
    setWindowTitle(title);
    setupGpioControls();
    setupButtonControls();
    setupAnalogAxisControls();
    // The pages stay hidden and, with the two offer calls below, the write buttons disabled until
    // a device is selected and its records read.
    hideAllTabs();
    addDeviceRows();
    makeConnections();
    // These calls act on the button lists filled by makeConnections, so they must come after it.
    offerEffectWrites(false);
    offerHardwareWrites(false);

    usbHost->run(worker);
    // Posted so that the size is computed once the event loop runs and the layout has settled.
    QTimer::singleShot(0, this, [this] { resize(sizeWithinScreen(*this)); });
    ui->reboot_button->hide();
    ui->dfu_mode_button->hide();
}

// The worker's handles close in its own thread before the thread and then the USB library end;
// only then is the worker itself deleted.
MainWindow::~MainWindow()
{
    usbHost->shutdown();
    delete ui;
    delete worker;
}

// Looks for config.ini in the working folder. A failed load is ignored and the translator, still
// empty, is installed all the same, which leaves the English texts and makes the constructor
// choose the C locale.
void MainWindow::chooseLanguage()
{
    const QString file = translationFileForLanguage(configuredLanguageCode(QDir::currentPath()));
    if (file.isEmpty())
        return;
    (void)translator.load(file);
    QCoreApplication::installTranslator(&translator);
}

// One empty, hidden row per kind, so that the row index equals the kind; updateConnectedDevices
// later sets the text and shows the rows of connected devices.
void MainWindow::addDeviceRows()
{
    for (int kind = 0; kind < productIdsByKind.size(); ++kind) {
        ui->devices_combo_box->addItem(QIcon(), QString());
        setComboRowHidden(ui->devices_combo_box, kind, true);
    }
}

void MainWindow::makeConnections()
{
    connect(ui->read_effects_settings_button, &QPushButton::clicked, this,
            &MainWindow::onReadEffectSettingsClicked);
    connect(ui->apply_effect_settings_button, &QPushButton::clicked, this,
            &MainWindow::onApplyEffectSettingsClicked);
    connect(ui->save_effects_settings_button, &QPushButton::clicked, this,
            &MainWindow::onSaveEffectSettingsClicked);
    // The four hardware pages each have their own read, apply and save buttons, all wired to the
    // same three handlers, which act on the whole hardware record.
    const QList<QPushButton *> readButtons = {
        ui->read_hardware_settings_button_1, ui->read_hardware_settings_button_2,
        ui->read_hardware_settings_button_3, ui->read_hardware_settings_button_4};
    const QList<QPushButton *> applyButtons = {
        ui->apply_hardware_settings_button_1, ui->apply_hardware_settings_button_2,
        ui->apply_hardware_settings_button_3, ui->apply_hardware_settings_button_4};
    const QList<QPushButton *> saveButtons = {
        ui->save_hardware_settings_button_1, ui->save_hardware_settings_button_2,
        ui->save_hardware_settings_button_3, ui->save_hardware_settings_button_4};
    for (int page = 0; page < readButtons.size(); ++page) {
        connect(readButtons[page], &QPushButton::clicked, this,
                &MainWindow::onReadHardwareSettingsClicked);
        connect(applyButtons[page], &QPushButton::clicked, this,
                &MainWindow::onApplyHardwareSettingsClicked);
        connect(saveButtons[page], &QPushButton::clicked, this,
                &MainWindow::onSaveHardwareSettingsClicked);
    }
    connect(ui->reboot_button, &QPushButton::clicked, this, &MainWindow::onRebootClicked);
    connect(worker, &SettingsUiBackgroundThread::connectedDevices, this,
            &MainWindow::updateConnectedDevices);
    connect(worker, &SettingsUiBackgroundThread::effectSettingsObtained, this,
            &MainWindow::setEffectSettings);
    connect(worker, &SettingsUiBackgroundThread::hardwareSettingsObtained, this,
            &MainWindow::setHardwareSettings);

    // Collected for offerEffectWrites and offerHardwareWrites; until this runs both lists are
    // empty and those calls change nothing.
    effectWriteButtons = {ui->apply_effect_settings_button, ui->save_effects_settings_button};
    hardwareWriteButtons = applyButtons + saveButtons;
}

// Device selection and the firmware version check.

void MainWindow::updateConnectedDevices(QMap<int, DeviceInfoTypeDef> list)
{
    // Replaces the whole list. If the selected device is gone, the selection is dropped locally,
    // without a request to the worker, and the placeholder counts the devices: with two connected
    // it reads "Select compatible device (2 connected)".
    devices = list;
    if (!devices.contains(selectedProductId)) {
        selectedProductId = -1;
        ui->devices_combo_box->setCurrentIndex(-1);
        ui->devices_combo_box->setPlaceholderText(
            devices.isEmpty() ? tr("No compatible devices connected")
                              : tr("Select compatible device (") + QString::number(devices.size()) +
                                    tr(" connected)"));
        hideAllTabs();
        ui->reboot_button->hide();
        ui->dfu_mode_button->hide();
    }
    // A connected kind's row shows the name and firmware version, e.g. version 5 appends "
    // (Version 5)"; rows of absent devices are hidden but keep their last text.
    for (int kind = 0; kind < productIdsByKind.size(); ++kind) {
        const int pid = productIdsByKind.value(kind);
        const auto entry = devices.constFind(pid);
        if (entry != devices.constEnd()) {
            ui->devices_combo_box->setItemText(
                kind, deviceNamesByKind.value(kind) + QStringLiteral(" (Version ") +
                          QString::number(entry->firmware_version) + QLatin1Char(')'));
        }
        setComboRowHidden(ui->devices_combo_box, kind, entry == devices.constEnd());
    }
}

void MainWindow::on_devices_combo_box_activated(int index)
{
    chooseDevice(index);
}

// The index is a row and so a kind, and the looked-up value is a product id. Activating the row of
// the device already selected deselects it, as does a row with no kind or a device not connected.
void MainWindow::chooseDevice(int index)
{
    const auto kind = productIdsByKind.constFind(index);
    // A device that is not connected (a row chosen all the same) is never half selected.
    if (kind == productIdsByKind.constEnd() || *kind == selectedProductId ||
        !devices.contains(*kind)) {
        deselectDevice();
        return;
    }
    const int pid = *kind;
    // Set before the question box opens, so that a device list arriving meanwhile can reset it to
    // -1 and the check below notices.
    selectedProductId = pid;
    const DeviceInfoTypeDef record = devices.value(pid);
    // Only an exact match with PROGRAM_VERSION skips the question; any other version, older or
    // newer, asks first.
    if (record.firmware_version == PROGRAM_VERSION) {
        selectDevice(record);
        return;
    }
    // A device list that arrives while the box is open may take the device away.
    if (confirmVersionMismatch() && selectedProductId == pid)
        selectDevice(record);
    else
        deselectDevice();
}

// Asks whether to work on a device with other firmware; false also after "Latest version", which
// opens the downloads page.
bool MainWindow::confirmVersionMismatch()
{
    QMessageBox box;
    // Markdown lets the last sentence of the text show in bold.
    box.setTextFormat(Qt::MarkdownText);
    box.setIcon(QMessageBox::Warning);
    box.setWindowTitle(QStringLiteral("Version mismatch!"));
    box.setText(QStringLiteral(
        "Device firmware and Vorkast Setup have different versions. Changing settings with not "
        "compatible software can cause unexpected device behaviour.\n **Consider using matching "
        "versions of Vorkast Setup firmware.**"));
    box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
    // A button with the action role also closes the box, but exec() then returns no standard
    // button, so the clicked button is checked before the answer.
    QPushButton *latest = box.addButton(tr("Latest version"), QMessageBox::ActionRole);
    // Keyboard focus starts on the download button rather than on Ok.
    latest->setFocus(Qt::OtherFocusReason);
    const int answer = box.exec();
    if (box.clickedButton() == latest) {
        QDesktopServices::openUrl(MakerSite::downloadsUrl());
        return false;
    }
    // Only Ok confirms; Cancel or closing the box gives false.
    return answer == QMessageBox::Ok;
}

void MainWindow::selectDevice(DeviceInfoTypeDef device)
{
    // The pages are shown before the reads run, and writes stay off until each read succeeds.
    showTabsForDeviceKind(device.device_kind);
    offerEffectWrites(false);
    offerHardwareWrites(false);
    // Both reads use selectedProductId as it is when the posted call runs, so if the device was
    // deselected in between they read with -1 and enable nothing.
    QTimer::singleShot(0, this, [this] {
        readEffectRecord(selectedProductId);
        readHardwareRecord(selectedProductId);
    });
    ui->reboot_button->show();
    ui->dfu_mode_button->show();
    // The pages of the device's kind, and its buttons, are shown whole where the screen allows.
    QTimer::singleShot(0, this, [this] { resize(size().expandedTo(sizeWithinScreen(*this))); });
}

void MainWindow::deselectDevice()
{
    selectedProductId = -1;
    hideAllTabs();
    offerEffectWrites(false);
    offerHardwareWrites(false);
    ui->reboot_button->hide();
    ui->dfu_mode_button->hide();
}

void MainWindow::showTabsForDeviceKind(int kind)
{
    // The generic kind gets no pages at all; every other kind shows all pages and passes the kind
    // to both settings widgets, the hardware one also with advancedMode.
    if (kind == DEVICE_KIND_GENERIC) {
        hideAllTabs();
        return;
    }
    for (int page = 0; page < ui->main_tab_widget->count(); ++page)
        ui->main_tab_widget->setTabVisible(page, true);
    ui->main_tab_widget->show();
    ui->effects_settings_widget->setDeviceKind(kind);
    ui->hardware_settings_widget->setDeviceKind(kind, advancedMode);
}

// A tab widget without pages would show an empty frame; its place stays free for the pages.
void MainWindow::hideAllTabs()
{
    for (int page = 0; page < ui->main_tab_widget->count(); ++page)
        ui->main_tab_widget->setTabVisible(page, false);
    ui->main_tab_widget->hide();
}

// Settings requests. Each click posts its request with the product id and the record of the
// moment of the click; the posted call blocks the GUI thread until the device has finished.

void MainWindow::onReadEffectSettingsClicked()
{
    const int pid = selectedProductId;
    // readEffectRecord uses only the request's result; the page itself is filled by
    // setEffectSettings, connected to the worker's effectSettingsObtained.
    QTimer::singleShot(0, this, [this, pid] { readEffectRecord(pid); });
}

void MainWindow::onApplyEffectSettingsClicked()
{
    // With no device selected this is -1, but then apply and save are disabled and cannot be
    // clicked.
    const int pid = selectedProductId;
    EffectSettingsTypeDef record;
    ui->effects_settings_widget->getSettings(&record);
    QTimer::singleShot(0, this, [this, pid, record] {
        reportFailure(tr("The effect settings were not applied to the controller."),
                      worker->applyEffectSettings(pid, record));
    });
}

void MainWindow::onSaveEffectSettingsClicked()
{
    const int pid = selectedProductId;
    EffectSettingsTypeDef record;
    ui->effects_settings_widget->getSettings(&record);
    QTimer::singleShot(0, this, [this, pid, record] {
        reportFailure(tr("The effect settings were not saved to the controller's permanent "
                         "memory."),
                      worker->saveEffectsSettings(pid, record));
    });
}

void MainWindow::onReadHardwareSettingsClicked()
{
    const int pid = selectedProductId;
    QTimer::singleShot(0, this, [this, pid] { readHardwareRecord(pid); });
}

void MainWindow::onApplyHardwareSettingsClicked()
{
    const int pid = selectedProductId;
    HardwareSettingsTypeDef record;
    // The motor page and the controls of this window together make up the record written here.
    getHardwareSettings(&record);
    QTimer::singleShot(0, this, [this, pid, record] {
        reportFailure(tr("The hardware settings were not applied to the controller."),
                      worker->applyHardwareSettings(pid, record));
    });
}

void MainWindow::onSaveHardwareSettingsClicked()
{
    const int pid = selectedProductId;
    HardwareSettingsTypeDef record;
    getHardwareSettings(&record);
    QTimer::singleShot(0, this, [this, pid, record] {
        reportFailure(tr("The hardware settings were not saved to the controller's permanent "
                         "memory."),
                      worker->saveHardwareSettings(pid, record));
    });
}

// A device on its way out may fail the command legitimately; only a missing device is reported.
void MainWindow::onRebootClicked()
{
    const int pid = selectedProductId;
    QTimer::singleShot(0, this, [this, pid] {
        if (worker->rebootControllerRequest(pid) == SettingsRequestResult::DeviceNotOpen)
            reportFailure(tr("The controller was not rebooted."),
                          SettingsRequestResult::DeviceNotOpen);
    });
}

void MainWindow::on_dfu_mode_button_clicked()
{
    // As with reboot, only a device that is not open is reported.
    const int pid = selectedProductId;
    QTimer::singleShot(0, this, [this, pid] {
        if (worker->switchtoDfuRequest(pid) == SettingsRequestResult::DeviceNotOpen)
            reportFailure(tr("The controller was not switched to DFU mode."),
                          SettingsRequestResult::DeviceNotOpen);
    });
}

void MainWindow::readEffectRecord(int pid)
{
    const SettingsRequestResult result = worker->readEffectSettings(pid);
    // Writes are offered only after a successful read from the device still selected; a read for a
    // device deselected meanwhile, or with pid -1, changes nothing, and a failed read leaves the
    // buttons as they were while its reason is shown.
    if (result == SettingsRequestResult::Done && pid == selectedProductId && pid != -1)
        offerEffectWrites(true);
    reportFailure(tr("The effect settings were not read from the controller."), result);
}

void MainWindow::readHardwareRecord(int pid)
{
    const SettingsRequestResult result = worker->readHardwareSettings(pid);
    if (result == SettingsRequestResult::Done && pid == selectedProductId && pid != -1)
        offerHardwareWrites(true);
    reportFailure(tr("The hardware settings were not read from the controller."), result);
}

void MainWindow::offerEffectWrites(bool effectRecordRead)
{
    for (QPushButton *button : std::as_const(effectWriteButtons))
        button->setEnabled(effectRecordRead);
}

void MainWindow::offerHardwareWrites(bool hardwareRecordRead)
{
    for (QPushButton *button : std::as_const(hardwareWriteButtons))
        button->setEnabled(hardwareRecordRead);
}

void MainWindow::reportFailure(const QString &what, SettingsRequestResult result)
{
    QString reason;
    // Done shows nothing; every other listed result shows one warning made of the action, a blank
    // line and the reason.
    switch (result) {
    case SettingsRequestResult::Done:
        return;
    case SettingsRequestResult::DeviceNotOpen:
        reason = tr("The controller is not connected.");
        break;
    case SettingsRequestResult::TransferFailed:
        reason = tr("A USB transfer to the controller failed.");
        break;
    case SettingsRequestResult::BusyLimitReached:
        reason = tr("The controller was still busy when the wait ended.");
        break;
    }
    QMessageBox::warning(this, title, what + QStringLiteral("\n\n") + reason);
}

void MainWindow::setEffectSettings(EffectSettingsTypeDef settings)
{
    ui->effects_settings_widget->setSettings(settings);
}

void MainWindow::setHardwareSettings(HardwareSettingsTypeDef settings)
{
    // The record's arrays are indexed by list position, so each list must be no longer than its
    // array; the stored modes select combo rows by index.
    for (int i = 0; i < gpioModeCombos.size(); ++i)
        gpioModeCombos[i]->setCurrentIndex(settings.gpio_mode[i]);
    for (int i = 0; i < buttonModeCombos.size(); ++i)
        buttonModeCombos[i]->setCurrentIndex(settings.button_mode[i]);
    for (int axis = 0; axis < HardwareSettingsTypeDef::ANALOG_AXIS_COUNT; ++axis) {
        lowerDeadZoneSpinBoxes[axis]->setValue(settings.analog_lower_dead_zone[axis]);
        upperDeadZoneSpinBoxes[axis]->setValue(settings.analog_upper_dead_zone[axis]);
        smoothingSpinBoxes[axis]->setValue(settings.analog_smoothing[axis]);
        buttonHighSpinBoxes[axis]->setValue(settings.analog_button_high[axis]);
        buttonLowSpinBoxes[axis]->setValue(settings.analog_button_low[axis]);
        invertCheckBoxes[axis]->setChecked(settings.analog_invert[axis] != 0);
    }
    ui->spiModeCombo->setCurrentIndex(settings.spi_mode);
    // Mode 0 is Disabled; any other mode shows the SPI hint, as a user's choice does in
    // on_spiModeCombo_activated.
    ui->spi_recommendations->setVisible(settings.spi_mode != 0);
    ui->hardware_settings_widget->setSettings(settings);
}

void MainWindow::getHardwareSettings(HardwareSettingsTypeDef *settings)
{
    // The motor page writes its fields first; the lines below then set the GPIO, button, analog
    // and SPI fields.
    ui->hardware_settings_widget->getSettings(settings);
    for (int i = 0; i < gpioModeCombos.size(); ++i)
        settings->gpio_mode[i] = uint8_t(gpioModeCombos[i]->currentIndex());
    for (int i = 0; i < buttonModeCombos.size(); ++i)
        settings->button_mode[i] = uint8_t(buttonModeCombos[i]->currentIndex());
    for (int axis = 0; axis < HardwareSettingsTypeDef::ANALOG_AXIS_COUNT; ++axis) {
        // Spin box values are narrowed to the field widths, so the form's ranges must fit them: a
        // dead zone of 70000 would be stored as 4464.
        settings->analog_lower_dead_zone[axis] = uint16_t(lowerDeadZoneSpinBoxes[axis]->value());
        settings->analog_upper_dead_zone[axis] = uint16_t(upperDeadZoneSpinBoxes[axis]->value());
        settings->analog_smoothing[axis] = uint8_t(smoothingSpinBoxes[axis]->value());
        settings->analog_button_high[axis] = uint8_t(buttonHighSpinBoxes[axis]->value());
        settings->analog_button_low[axis] = uint8_t(buttonLowSpinBoxes[axis]->value());
        settings->analog_invert[axis] = invertCheckBoxes[axis]->isChecked() ? 1 : 0;
    }
    settings->spi_mode = uint8_t(ui->spiModeCombo->currentIndex());
}

// The GPIO, Buttons and Analog axes pages.

void MainWindow::setupGpioControls()
{
    // The order of this list must stay: a row's index is what getHardwareSettings writes into
    // gpio_mode and setHardwareSettings selects from it, and hidden rows keep their index.
    const QStringList modes = {tr("Disabled"),
                               tr("Generic button"),
                               tr("Analog"),
                               tr("SPI CS"),
                               tr("SPI SCK"),
                               tr("SPI MISO"),
                               tr("Enable effects switch"),
                               tr("Reset center button"),
                               tr("Reboot button"),
                               tr("Braking PWM")};
    // Indexes into the list above of the modes that only some pins offer.
    constexpr int GENERIC_BUTTON = 1, ANALOG = 2, BRAKING_PWM = 9;
    gpioModeCombos = childrenNamed<QComboBox>(this, QStringLiteral("gpioModeCombo_"),
                                              HardwareSettingsTypeDef::GPIO_COUNT);
    // pin counts from 0 while the widget names and the comment below count from 1: pin 7 is
    // gpioModeCombo_8, and pin >= 8 means pins 9 and up.
    for (int pin = 0; pin < gpioModeCombos.size(); ++pin) {
        QComboBox *combo = gpioModeCombos[pin];
        for (const QString &mode : modes)
            combo->addItem(QIcon(), mode);
        // Only pin 8 drives the brake, only pins 1 to 3 read analog values, and the encoder
        // index pins take no buttons.
        if (pin != 7)
            setComboRowHidden(combo, BRAKING_PWM, true);
        if (pin >= 3)
            setComboRowHidden(combo, ANALOG, true);
        if (pin >= 8)
            setComboRowHidden(combo, GENERIC_BUTTON, true);
    }
    ui->spi_recommendations->hide();
    // The SPI mode stored is the row index as well, 0 being Disabled.
    ui->spiModeCombo->addItems(
        {tr("Disabled"), QStringLiteral("SN74HC165N x 3"), QStringLiteral("C4021 x 3"),
         QStringLiteral("Thrustmaster"), QStringLiteral("VPC Flnkr (WIP)"),
         QStringLiteral("VPC Alpha Prime R (WIP)"), QStringLiteral("VPC MongoosT (DEBUG)"),
         QStringLiteral("VPC MongoosT CM2 (DEBUG)"), QStringLiteral("VPC VFX (DEBUG)"),
         QStringLiteral("VPC Alpha (DEBUG)"), QStringLiteral("VPC Ka-50 (DEBUG)"),
         QStringLiteral("VPC UH-60 (DEBUG)"), QStringLiteral("VPC Apache-64 (DEBUG)"),
         QStringLiteral("VPC Generic (DEBUG)"), QStringLiteral("TIANHANG F18 (DEBUG)")});
}

void MainWindow::setupButtonControls()
{
    buttonModeCombos = childrenNamed<QComboBox>(this, QStringLiteral("buttonMode_"),
                                                HardwareSettingsTypeDef::BUTTON_COUNT);
    for (QComboBox *combo : std::as_const(buttonModeCombos))
        combo->addItems({tr("Disabled"), tr("Normal"), tr("Inverted")});
}

void MainWindow::setupAnalogAxisControls()
{
    // Index i in each of the six lists is the same axis, matching the per-axis arrays of the
    // record.
    constexpr int axes = HardwareSettingsTypeDef::ANALOG_AXIS_COUNT;
    smoothingSpinBoxes =
        childrenNamed<QSpinBox>(this, QStringLiteral("analogSmoothingSpinBox_"), axes);
    lowerDeadZoneSpinBoxes =
        childrenNamed<QSpinBox>(this, QStringLiteral("lowerDeadZoneSpinBox_"), axes);
    upperDeadZoneSpinBoxes =
        childrenNamed<QSpinBox>(this, QStringLiteral("upperDeadZoneSpinBox_"), axes);
    buttonHighSpinBoxes =
        childrenNamed<QSpinBox>(this, QStringLiteral("analogButtonHighSpinBox_"), axes);
    buttonLowSpinBoxes =
        childrenNamed<QSpinBox>(this, QStringLiteral("analogButtonLowSpinBox_"), axes);
    invertCheckBoxes = childrenNamed<QCheckBox>(this, QStringLiteral("analogAxisInvert_"), axes);
}

void MainWindow::on_spiModeCombo_activated(int index)
{
    // activated fires only on a user's choice; a mode set by setHardwareSettings updates the hint
    // there.
    ui->spi_recommendations->setVisible(index > 0);
}
