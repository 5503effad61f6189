#include "MainWindow.h"

#include "BuildNumber.h"
#include "MainBackgroundThread.h"
#include "UpdateCheck.h"
#include "ui_MainWindow.h"

#include <QFileInfo>
#include <QPixmap>
#include <QThread>
#include <QTimer>

namespace {

// Read at once, and only from a plain file: a FIFO in its place would hold the start until
// something wrote to it.
QIcon iconFromRegularFile(const QString &path)
{
    const QFileInfo info(path);
    if (info.isSymLink() || !info.isFile())
        return QIcon();
    return QIcon(QPixmap(path));
}

} // namespace

MainWindow::MainWindow(QWidget *parent)
    : QMainWindow(parent), ui(new Ui_MainWindow),
      icon(iconFromRegularFile(QStringLiteral("vorkast_logo_icon_inverted.png")))
{
    // The engine exists before the form, so that its constructor runs first.
    engine = new MainBackgroundThread(nullptr);
    ui->setupUi(this);
    setWindowIcon(icon);
    setWindowTitle(QStringLiteral("Vorkast Wayfarer (%1)").arg(BUILD_NUMBER));
    connectPanels();
    startEngine();
    checkForUpdates();
}

MainWindow::~MainWindow()
{
    delete ui;
}

void MainWindow::connectPanels()
{
    StatusWidget *status = ui->status_widget;
    ThreeAxisEffectsWidget *effects = ui->effect_settings_widget;
    using Engine = MainBackgroundThread;

    connect(status, &StatusWidget::telemetryOverrideDisabled, engine,
            &Engine::disableTelemetryOverride);
    connect(status, &StatusWidget::telemetryOverrideEnabled, engine,
            &Engine::enableTelemetryOverride);
    connect(status, &StatusWidget::telemetryOverrided, engine, &Engine::overrideTelemetry);
    connect(status, &StatusWidget::landed, engine, &Engine::setLanded);
    connect(status, &StatusWidget::profileActivationEnabled, effects,
            &ThreeAxisEffectsWidget::enableProfileActivation);
    connect(status, &StatusWidget::profileActivationDisabled, effects,
            &ThreeAxisEffectsWidget::disableProfileActivation);
    connect(effects, &ThreeAxisEffectsWidget::suddenValueChange, engine,
            &Engine::changeSettingsSuddenly);
    connect(effects, &ThreeAxisEffectsWidget::moderateValueChange, engine,
            &Engine::changeSettingsModerately);
    connect(engine, &Engine::telemetryChanged, status, &StatusWidget::changeTelemetry);
    connect(engine, &Engine::telemetrySourceChanged, status, &StatusWidget::changeTelemetrySource);
    connect(engine, &Engine::telemetryEnded, status, &StatusWidget::endTelemetry);
    connect(engine, &Engine::telemetrySourceChanged, effects,
            &ThreeAxisEffectsWidget::selectProfileForTelemetry);
    connect(engine, &Engine::joystickConnected, status, &StatusWidget::connectJoystick);
    connect(engine, &Engine::joystickDisconnected, status, &StatusWidget::disconnectJoystick);
    connect(engine, &Engine::rudderConnected, status, &StatusWidget::connectRudder);
    connect(engine, &Engine::rudderDisconnected, status, &StatusWidget::disconnectRudder);
    connect(engine, &Engine::throttleConnected, status, &StatusWidget::connectThrottle);
    connect(engine, &Engine::throttleDisconnected, status, &StatusWidget::disconnectThrottle);
    connect(engine, &Engine::positionChanged, status, &StatusWidget::changePosition);
}

// The start timer fires once the event loop runs; by then the engine lives in its thread, so its
// start operation runs there.
void MainWindow::startEngine()
{
    engineStartTimer = new QTimer;
    connect(engineStartTimer, &QTimer::timeout, engine, &MainBackgroundThread::start);
    engineStartTimer->setSingleShot(true);
    engineStartTimer->start();
    engineThread = new QThread;
    engineThread->start(QThread::InheritPriority);
    engine->moveToThread(engineThread);
}

void MainWindow::checkForUpdates()
{
    pendingUpdateReply = UpdateCheck::createRequest(this);
    connect(pendingUpdateReply, &BoundedHttpGet::finished, this, &MainWindow::handleUpdateReply);
    pendingUpdateReply->start();
}

void MainWindow::handleUpdateReply()
{
    UpdateCheck::handleReply(pendingUpdateReply->result());
    pendingUpdateReply->deleteLater();
    pendingUpdateReply = nullptr;
}

// Compiled here rather than in the library's shared meta-object unit, so that programs and tests
// using only the panels need not link the HID library the engine calls.
#include "moc_MainWindow.cpp"
