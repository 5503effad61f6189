/*
 * Runs the force loop for up to three HID devices on the engine's thread. On each 10 ms tick it
 * opens absent devices, reads positions and offsets, and computes each axis's forces from the
 * active telemetry and the settings. The forces are ramped in and one direct-control report goes
 * to each open device. Telemetry arrives by signal from an object on its own thread: each
 * simulator record is kept, and the latest sender becomes the active source unless the override is
 * on. Settings changes resend the DirectX override record to the devices that take it.
 */
#include "MainBackgroundThread.h"

#include "CondorTelemetryForceCalculator.h"
#include "ControlReportTypeDef.h"
#include "DCSTelemetryForceCalculator.h"
#include "DeviceInfoTypeDef.h"
#include "DeviceProtocol.h"
#include "DeviceStateTypeDef.h"
#include "DirectControlTypeDef.h"
#include "EffectMath.h"
#include "MSFSTelemetryForceCalculator.h"
#include "ShakerInput.h"
#include "ShturmovikTelemetryForceCalculator.h"
#include "TelemetryThread.h"
#include "WarthunderForceCalculator.h"

#include <hidapi.h>

#include <QCoreApplication>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <array>
#include <cmath>

namespace {

// Period of the device loop; the counts below are in ticks of it.
constexpr int TICK_INTERVAL_MS = 10;
// A closed device is tried again after this many skipped ticks, about once a second at 10 ms.
constexpr int REOPEN_TICKS = 100;
// A device is closed once its count of failed position reads exceeds this.
constexpr int READ_FAILURES_TOLERATED = 100;
// Length of the force ramp after start() or a sudden settings change.
constexpr qint64 RAMP_MS = 2000;
constexpr int AXIS_COUNT = Forces::axisCount;
// Marks a device element that no logical axis feeds.
constexpr int NO_AXIS = -1;

// What the engine does with each of its devices: the product id it opens, the logical axes that
// feed device axes 0 and 1, and which parts of the protocol it uses.
struct DeviceRole
{
    uint16_t productId;
    // Logical axes 0..3 (roll, pitch, yaw, throttle) behind device elements 0 and 1, or NO_AXIS.
    int axes[2];
    // Whether the device's reported offset is subtracted from its positions.
    bool readsOffset;
    // Whether the device is sent DirectX override records.
    bool takesDirectXOverride;
};

// In the order of the engine's Device enumeration: joystick, rudder, throttle/collective.
constexpr DeviceRole DEVICE_ROLES[] = {
    {DEVICE_PRODUCT_IDS[DEVICE_KIND_JOYSTICK], {0, 1}, true, true},
    {DEVICE_PRODUCT_IDS[DEVICE_KIND_RUDDER], {2, NO_AXIS}, true, true},
    {DEVICE_PRODUCT_IDS[DEVICE_KIND_COLLECTIVE], {3, NO_AXIS}, false, false},
};

float &componentOf(PositionInput &input, int axis)
{
    // Axis 0 is roll, 1 pitch, 2 yaw and 3 throttle; axis must be in 0..3.
    float *const components[AXIS_COUNT] = {&input.roll, &input.pitch, &input.yaw, &input.throttle};
    return *components[axis];
}

// The forces rise linearly from zero during the first RAMP_MS of the ramp clock.
Forces ramped(const Forces &forces, qint64 blendMs)
{
    if (blendMs > RAMP_MS)
        return forces;
    // Example: blendMs 500 gives t = 0.25. A negative blendMs counts as 0, and 2000 gives t = 1,
    // which returns the forces unchanged.
    const float t = blendMs < 0 ? 0.0f : float(blendMs) / float(RAMP_MS);
    return t < 1 ? blendForces(Forces{}, forces, t) : forces;
}

qint64 elapsedMs(const QElapsedTimer &clock)
{
    // An unstarted clock reads 0, so calls before start() act as if at time zero.
    return clock.isValid() ? clock.elapsed() : 0;
}

// A device must never receive an infinity or a NaN: products of large strengths overflow, so every
// float goes out finite, a non-finite one as 0.
void makeFinite(std::array<float, 2> &pair)
{
    for (float &value : pair)
        value = finiteOrZero(value);
}

DirectControlTypeDef finiteRecord(DirectControlTypeDef record)
{
    // Each field is a pair, one value per device element.
    for (auto *pair :
         {&record.spring_gain, &record.axis_force, &record.vibration, &record.static_damper_gain,
          &record.dynamic_damper_gain, &record.position_bias})
        makeFinite(*pair);
    return record;
}

DirectXOverrideTypeDef finiteRecord(DirectXOverrideTypeDef record)
{
    for (auto *pair :
         {&record.trimmer_strength, &record.spring_strength, &record.periodic_strength})
        makeFinite(*pair);
    return record;
}

} // namespace

MainBackgroundThread::MainBackgroundThread(QObject *parent)
    : QObject(parent), tickTimer(new QTimer(this))
{
    // The calculators are children of the engine and live on its thread.
    commonCalculator = new CommonTelemetryForceCalculator(this);
    msfsCalculator = new MSFSTelemetryForceCalculator(this);
    dcsCalculator = new DCSTelemetryForceCalculator(this);
    shturmovikCalculator = new ShturmovikTelemetryForceCalculator(this);
    warthunderCalculator = new WarthunderForceCalculator(this);
    condorCalculator = new CondorTelemetryForceCalculator(this);
    // It has no parent so that it can be moved to its own thread below.
    telemetryThread = new TelemetryThread(nullptr);
    // Initialised before any device is opened; the flag lets shutDown end the library once.
    hid_init();
    hidLibraryInitialised = true;

    // A precise timer keeps the device loop at 10 ms; a coarse one may drift by 5 %.
    tickTimer->setTimerType(Qt::PreciseTimer);
    connect(tickTimer, &QTimer::timeout, this, &MainBackgroundThread::onTimout);
    // These signals are emitted on the telemetry thread, so they reach the engine queued.
    connect(telemetryThread, &TelemetryThread::telemetryEnded, this,
            &MainBackgroundThread::telemetryEnded);
    connect(telemetryThread, &TelemetryThread::telemetrySourceChanged, this,
            &MainBackgroundThread::telemetrySourceChanged);
    connect(telemetryThread, &TelemetryThread::msfsTelemetryChanged, this,
            &MainBackgroundThread::setMsfsTelemetry);
    connect(telemetryThread, &TelemetryThread::dcsTelemetryChanged, this,
            &MainBackgroundThread::setDcsTelemetry);
    connect(telemetryThread, &TelemetryThread::shturmovikTelemetryChanged, this,
            &MainBackgroundThread::setShturmovikTelemetry);
    connect(telemetryThread, &TelemetryThread::warthunderTelemetryChanged, this,
            &MainBackgroundThread::setWarthunderTelemetry);
    connect(telemetryThread, &TelemetryThread::condor2TelemetryChanged, this,
            &MainBackgroundThread::setCondor2Telemetry);
    connect(telemetryThread, &TelemetryThread::landed, this, &MainBackgroundThread::setLanded);

    // Posted before the move; moveToThread takes the pending call along, so start runs on
    // telemetryHost.
    QTimer::singleShot(0, telemetryThread, &TelemetryThread::start);
    telemetryHost = new QThread;
    // The telemetry object is deleted by its own thread once that thread finishes.
    connect(telemetryHost, &QThread::finished, telemetryThread, &QObject::deleteLater);
    telemetryHost->start(QThread::InheritPriority);
    telemetryThread->moveToThread(telemetryHost);
}

MainBackgroundThread::~MainBackgroundThread()
{
    // Releases the devices and telemetry if the thread has not already done so; a repeated call
    // finds the handles, telemetryHost and the flag cleared and does nothing more.
    shutDown();
}

// Must be called on the engine's thread, where tickTimer lives, because a QTimer starts only from
// its own thread. UniqueConnection keeps a repeated call from connecting shutDown twice.
void MainBackgroundThread::start()
{
    // Whoever ends the engine's thread also stops the motors.
    connect(thread(), &QThread::finished, this, &MainBackgroundThread::shutDown,
            Qt::ConnectionType(Qt::DirectConnection | Qt::UniqueConnection));
    endThreadWhenApplicationQuits();
    tickTimer->start(TICK_INTERVAL_MS);
    effectClock.start();
    blendClock.start();
}

void MainBackgroundThread::changeSettingsSuddenly(const EffectsSettings &newSettings)
{
    // Restarting the blend clock ramps the forces up from zero again over RAMP_MS.
    blendClock.restart();
    settings = newSettings;
    writeDirectXOverride();
}

void MainBackgroundThread::changeSettingsModerately(const EffectsSettings &newSettings)
{
    // Same as a sudden change, but the forces continue without a ramp.
    settings = newSettings;
    writeDirectXOverride();
}

void MainBackgroundThread::enableTelemetryOverride()
{
    // While on, simulator records are ignored and only overrideTelemetry feeds the forces.
    telemetryOverride = true;
}

void MainBackgroundThread::disableTelemetryOverride()
{
    telemetryOverride = false;
}

void MainBackgroundThread::overrideTelemetry(const Telemetry &telemetry)
{
    if (!telemetryOverride)
        return;
    // Source NONE makes activeTelemetry return this record and skips every simulator-specific
    // calculator.
    activeSource = Telemetry::TELEMETRY_SOURCE_NONE;
    overrideRecord = telemetry;
}

void MainBackgroundThread::setMsfsTelemetry(const MSFSTelemetry &telemetry)
{
    if (telemetryOverride)
        return;
    // The last simulator to deliver a record becomes the active source.
    activeSource = Telemetry::TELEMETRY_SOURCE_MSFS;
    msfsTelemetry = telemetry;
    emit telemetryChanged(telemetry);
}

void MainBackgroundThread::setDcsTelemetry(const DCSTelemetry &telemetry)
{
    if (telemetryOverride)
        return;
    activeSource = Telemetry::TELEMETRY_SOURCE_DCS;
    dcsTelemetry = telemetry;
    emit telemetryChanged(telemetry);
}

void MainBackgroundThread::setShturmovikTelemetry(const ShturmovikTelemetry &telemetry)
{
    if (telemetryOverride)
        return;
    activeSource = Telemetry::TELEMETRY_SOURCE_IL2;
    shturmovikTelemetry = telemetry;
    emit telemetryChanged(telemetry);
}

void MainBackgroundThread::setWarthunderTelemetry(const WarthunderTelemetry &telemetry)
{
    if (telemetryOverride)
        return;
    activeSource = Telemetry::TELEMETRY_SOURCE_WARTHUNDER;
    warthunderTelemetry = telemetry;
    emit telemetryChanged(telemetry);
}

void MainBackgroundThread::setCondor2Telemetry(const Condor2Telemetry &telemetry)
{
    if (telemetryOverride)
        return;
    activeSource = Telemetry::TELEMETRY_SOURCE_CONDOR;
    condor2Telemetry = telemetry;
    emit telemetryChanged(telemetry);
}

void MainBackgroundThread::setLanded(float verticalSpeed, float airspeed)
{
    // The vertical speed's sign is dropped, so -3 and 3 give the same jolt.
    commonCalculator->startLandingJolt({elapsedMs(effectClock), airspeed, std::fabs(verticalSpeed)},
                                       settings);
}

Forces MainBackgroundThread::calculateForces(const PositionInput &position)
{
    return calculateForcesAt(position, elapsedMs(effectClock));
}

Forces MainBackgroundThread::calculateForcesAt(const PositionInput &position, qint64 effectMs)
{
    Forces result{};
    const Telemetry &telemetry = activeTelemetry();
    for (int axis = 0; axis < AXIS_COUNT; ++axis) {
        AxisForces &out = result.axis[axis];
        // The bias shifts the position that every calculator sees; directControlFor sends the same
        // bias to the device.
        const float axisPosition = position.at(axis) + positionBias[axis];
        commonCalculator->calculateAxisForces(out, axis, effectMs, axisPosition, telemetry,
                                              settings);
        // The source-specific calculator works on the same AxisForces after the common one.
        calculateSpecificForces(out, axis, effectMs);
        // Example: a force of 250 goes out as 100 and a NaN as 0; vibration and spring gain are
        // only made finite.
        out.force = std::clamp(finiteOrZero(out.force), -100.0f, 100.0f);
        out.vibration = finiteOrZero(out.vibration);
        out.springGain = finiteOrZero(out.springGain);
    }
    return result;
}

void MainBackgroundThread::onTimout()
{
    tickAt(elapsedMs(effectClock), elapsedMs(blendClock));
}

void MainBackgroundThread::tickAt(qint64 effectMs, qint64 blendMs)
{
    // Zeroed, so the axes of absent devices read 0.
    PositionInput position{};
    PositionInput offset{};
    for (int device = 0; device < DEVICE_COUNT; ++device) {
        // An open device is read; an absent one counts towards its next open attempt.
        if (handleOf(Device(device)))
            readPosition(Device(device), &position, &offset);
        else
            openDevice(Device(device));
    }
    // Example: position 0.3 with offset 0.1 gives 0.2. The throttle device reads no offset, so
    // axis 3 is not shifted.
    for (int axis = 0; axis < AXIS_COUNT; ++axis)
        componentOf(position, axis) -= offset.at(axis);
    emit positionChanged(position);

    // The forces come from this tick's positions; absent devices are skipped inside
    // writeDirectControl.
    const Forces forces = ramped(calculateForcesAt(position, effectMs), blendMs);
    for (int device = 0; device < DEVICE_COUNT; ++device)
        writeDirectControl(Device(device), forces);
}

uint32_t MainBackgroundThread::readJoystickVersion()
{
    uint32_t version = 0;
    readVersion(JOYSTICK_DEVICE, &version);
    return version;
}

void MainBackgroundThread::disconnectJoystick()
{
    disconnectDevice(JOYSTICK_DEVICE);
}

void MainBackgroundThread::readJoystickPosition(PositionInput *position, PositionInput *offset)
{
    readPosition(JOYSTICK_DEVICE, position, offset);
}

void MainBackgroundThread::writeJoystickDirectControl(const Forces &forces)
{
    writeDirectControl(JOYSTICK_DEVICE, forces);
}

void MainBackgroundThread::writeJoystickDirectXOverride(const DirectXOverrideTypeDef &record)
{
    writeDirectXOverrideTo(JOYSTICK_DEVICE, record);
}

uint32_t MainBackgroundThread::readRudderVersion()
{
    uint32_t version = 0;
    readVersion(RUDDER_DEVICE, &version);
    return version;
}

void MainBackgroundThread::disconnectRudder()
{
    disconnectDevice(RUDDER_DEVICE);
}

void MainBackgroundThread::readRudderPosition(PositionInput *position, PositionInput *offset)
{
    readPosition(RUDDER_DEVICE, position, offset);
}

void MainBackgroundThread::writeRudderDirectControl(const Forces &forces)
{
    writeDirectControl(RUDDER_DEVICE, forces);
}

void MainBackgroundThread::writeRudderDirectXOverride(const DirectXOverrideTypeDef &record)
{
    writeDirectXOverrideTo(RUDDER_DEVICE, record);
}

uint32_t MainBackgroundThread::readThrottleVersion()
{
    uint32_t version = 0;
    readVersion(THROTTLE_DEVICE, &version);
    return version;
}

void MainBackgroundThread::disconnectThrottle()
{
    disconnectDevice(THROTTLE_DEVICE);
}

void MainBackgroundThread::readThrottlePosition(PositionInput *position, PositionInput *offset)
{
    readPosition(THROTTLE_DEVICE, position, offset);
}

void MainBackgroundThread::writeThrottleDirectControl(const Forces &forces)
{
    writeDirectControl(THROTTLE_DEVICE, forces);
}

void MainBackgroundThread::writeThrottleDirectXOverride(const DirectXOverrideTypeDef &record)
{
    writeDirectXOverrideTo(THROTTLE_DEVICE, record);
}

void MainBackgroundThread::writeDirectXOverride()
{
    // Remembered, so that a device opened later also gets the record in openDevice.
    directXOverrideChosen = true;
    for (int device = 0; device < DEVICE_COUNT; ++device) {
        if (DEVICE_ROLES[device].takesDirectXOverride)
            writeDirectXOverrideTo(Device(device), directXOverrideFor(Device(device)));
    }
}

hid_device_ *&MainBackgroundThread::handleOf(Device device)
{
    // In the order of the Device enumeration; returning a reference lets callers set or clear the
    // handle.
    hid_device_ **const handles[DEVICE_COUNT] = {&joystick, &rudder, &throttle};
    return *handles[device];
}

void MainBackgroundThread::openDevice(Device device)
{
    int &counter = reopenCounters[device];
    // Example: at 99 the call only counts; at 100 it resets the counter and opens.
    if (counter < REOPEN_TICKS) {
        ++counter;
        return;
    }
    counter = 0;
    hid_device_ *&handle = handleOf(device);
    // Opens the first device with the vendor id and the role's product id; no serial number is
    // required.
    handle = hid_open(DEVICE_VENDOR_ID, DEVICE_ROLES[device].productId, nullptr);
    if (!handle)
        return;
    uint32_t version = 0;
    if (!readVersion(device, &version)) {
        // Without its info report the device is not usable: retried like an absent one.
        hid_close(handle);
        handle = nullptr;
        return;
    }
    emitConnected(device, version);
    // A device that arrives after settings were sent gets the current override at once.
    if (directXOverrideChosen && DEVICE_ROLES[device].takesDirectXOverride)
        writeDirectXOverrideTo(device, directXOverrideFor(device));
}

bool MainBackgroundThread::readVersion(Device device, uint32_t *version)
{
    hid_device_ *handle = handleOf(device);
    if (!handle)
        return false;
    ReportBuffer buffer = reportBuffer(REPORT_ID_DEVICE_INFO);
    // Success is a positive byte count from hid_get_feature_report.
    const int result = hid_get_feature_report(handle, buffer.data(), buffer.size());
    *version = DeviceInfoTypeDef::decode(buffer.data(), buffer.size()).firmware_version;
    return result > 0;
}

void MainBackgroundThread::disconnectDevice(Device device)
{
    hid_device_ *&handle = handleOf(device);
    if (!handle)
        return;
    hid_close(handle);
    handle = nullptr;
    emitDisconnected(device);
}

void MainBackgroundThread::readPosition(Device device, PositionInput *position,
                                        PositionInput *offset)
{
    hid_device_ *handle = handleOf(device);
    if (!handle)
        return;
    ReportBuffer buffer = reportBuffer(REPORT_ID_DEVICE_STATE);
    if (hid_get_feature_report(handle, buffer.data(), buffer.size()) <= 0) {
        // Each failure counts; once the count exceeds READ_FAILURES_TOLERATED the device is closed
        // and reported disconnected.
        if (++readFailureCounters[device] > READ_FAILURES_TOLERATED)
            disconnectDevice(device);
        return;
    }
    const DeviceStateTypeDef state = DeviceStateTypeDef::decode(buffer.data(), buffer.size());
    const DeviceRole &role = DEVICE_ROLES[device];
    // Example: the rudder's element 0 fills yaw, and its element 1 is unused.
    for (int element = 0; element < 2; ++element) {
        const int axis = role.axes[element];
        if (axis == NO_AXIS)
            continue;
        componentOf(*position, axis) = state.axis_position[element];
        if (role.readsOffset)
            componentOf(*offset, axis) = state.axis_offset[element];
    }
}

void MainBackgroundThread::writeDirectControl(Device device, const Forces &forces)
{
    hid_device_ *handle = handleOf(device);
    if (!handle)
        return;
    // Every float is made finite before encoding.
    const ReportBuffer buffer =
        ControlReportTypeDef::directControl(finiteRecord(directControlFor(device, forces)))
            .encode();
    hid_write(handle, buffer.data(), buffer.size());
}

void MainBackgroundThread::writeDirectXOverrideTo(Device device,
                                                  const DirectXOverrideTypeDef &record)
{
    hid_device_ *handle = handleOf(device);
    if (!handle)
        return;
    const ReportBuffer buffer =
        ControlReportTypeDef::directXOverride(finiteRecord(record)).encode();
    hid_write(handle, buffer.data(), buffer.size());
}

DirectXOverrideTypeDef MainBackgroundThread::directXOverrideFor(Device device) const
{
    // Elements without an axis, or with DirectX inactive, keep the record's default values.
    DirectXOverrideTypeDef record;
    for (int element = 0; element < 2; ++element) {
        const int axis = DEVICE_ROLES[device].axes[element];
        if (axis == NO_AXIS)
            continue;
        const DirectXSettings &directX = settings.axis(axis).directX;
        if (!directX.active)
            continue;
        // Percentages become fractions: a trimmer of 30 gives 0.3.
        record.trimmer_strength[element] = directX.trimmer / 100;
        // Force 80 at total strength 50 gives 80 * 50 / 100 / 100 = 0.4.
        record.spring_strength[element] = directX.force * directX.totalEffectStrength / 100 / 100;
        record.periodic_strength[element] =
            directX.periodic * directX.totalEffectStrength / 100 / 100;
    }
    return record;
}

DirectControlTypeDef MainBackgroundThread::directControlFor(Device device,
                                                            const Forces &forces) const
{
    DirectControlTypeDef record;
    for (int element = 0; element < 2; ++element) {
        const int axis = DEVICE_ROLES[device].axes[element];
        if (axis == NO_AXIS)
            continue;
        const AxisForces &axisForces = forces.axis[axis];
        record.spring_gain[element] = axisForces.springGain;
        record.axis_force[element] = axisForces.force;
        record.vibration[element] = axisForces.vibration;
        const SmartDampeningSettings &damper = settings.axis(axis).smartDamper;
        if (damper.active) {
            // Static dampening 60 at total 50 gives 0.3; with the damper inactive, both gains keep
            // the record's defaults.
            record.static_damper_gain[element] =
                damper.staticDampening * damper.totalEffectStrength / 100 / 100;
            record.dynamic_damper_gain[element] =
                damper.totalEffectStrength * damper.dynamicDampening / 100 / 100;
        }
        // The same bias that calculateForcesAt adds to this axis's position.
        record.position_bias[element] = positionBias[axis];
    }
    return record;
}

void MainBackgroundThread::emitConnected(Device device, uint32_t version)
{
    // Any device other than the joystick and rudder is reported as the throttle.
    if (device == JOYSTICK_DEVICE)
        emit joystickConnected(version);
    else if (device == RUDDER_DEVICE)
        emit rudderConnected(version);
    else
        emit throttleConnected(version);
}

void MainBackgroundThread::emitDisconnected(Device device)
{
    if (device == JOYSTICK_DEVICE)
        emit joystickDisconnected();
    else if (device == RUDDER_DEVICE)
        emit rudderDisconnected();
    else
        emit throttleDisconnected();
}

const Telemetry &MainBackgroundThread::activeTelemetry() const
{
    switch (activeSource) {
    case Telemetry::TELEMETRY_SOURCE_MSFS:
        return msfsTelemetry;
    case Telemetry::TELEMETRY_SOURCE_DCS:
        return dcsTelemetry;
    case Telemetry::TELEMETRY_SOURCE_IL2:
        return shturmovikTelemetry;
    case Telemetry::TELEMETRY_SOURCE_WARTHUNDER:
        return warthunderTelemetry;
    case Telemetry::TELEMETRY_SOURCE_CONDOR:
        return condor2Telemetry;
    default:
        // NONE, the override's source, selects the override record.
        return overrideRecord;
    }
}

void MainBackgroundThread::calculateSpecificForces(AxisForces &out, int axis, qint64 timeMs)
{
    switch (activeSource) {
    case Telemetry::TELEMETRY_SOURCE_MSFS:
        msfsCalculator->calculateSpecificForces(out, axis, timeMs);
        break;
    case Telemetry::TELEMETRY_SOURCE_DCS:
        dcsCalculator->calculateSpecificForces(out, axis, timeMs);
        break;
    case Telemetry::TELEMETRY_SOURCE_IL2:
        shturmovikCalculator->calculateSpecificForces(out, axis, timeMs);
        break;
    case Telemetry::TELEMETRY_SOURCE_WARTHUNDER:
        warthunderCalculator->calculateSpecificForces(out, axis, timeMs);
        break;
    case Telemetry::TELEMETRY_SOURCE_CONDOR:
        condorCalculator->calculateSpecificForces(out, axis, timeMs);
        break;
    // The override source has no specific calculator, so its axes get only the common forces.
    default:
        break;
    }
}

// Nobody else ends the engine's thread when the program quits: the engine does so itself, from the
// quitting thread, and waits until the devices are released.
void MainBackgroundThread::endThreadWhenApplicationQuits()
{
    QCoreApplication *application = QCoreApplication::instance();
    QThread *host = thread();
    // Nothing to do without an application, or when the engine runs on the application's own
    // thread.
    if (!application || host == application->thread())
        return;
    // With a direct connection the lambda runs in the quitting thread. wait() returns only after
    // the host's finished signal has run shutDown there, so quitting waits until the devices are
    // released.
    connect(
        application, &QCoreApplication::aboutToQuit, host,
        [host] {
            host->quit();
            host->wait();
        },
        Qt::DirectConnection);
}

// The motors must not keep the last force once the engine stops: every open device gets one
// report with all forces and gains zero and is closed; the telemetry thread is stopped and freed,
// and the HID library is ended, once, whether the thread ends first or the engine is destroyed.
void MainBackgroundThread::shutDown()
{
    // A QTimer can be stopped only from its own thread, and the destructor may run on another.
    if (tickTimer->thread() == QThread::currentThread())
        tickTimer->stop();
    const DirectControlTypeDef released;
    const ReportBuffer buffer = ControlReportTypeDef::directControl(released).encode();
    for (int device = 0; device < DEVICE_COUNT; ++device) {
        if (hid_device_ *handle = handleOf(Device(device))) {
            hid_write(handle, buffer.data(), buffer.size());
            // Closing also emits the device's disconnected signal.
            disconnectDevice(Device(device));
        }
    }
    if (telemetryHost) {
        telemetryHost->quit();
        telemetryHost->wait();
        delete telemetryHost;
        telemetryHost = nullptr;
        // Only the pointer is dropped; the finished connection has handed the object to
        // deleteLater.
        telemetryThread = nullptr;
    }
    if (hidLibraryInitialised) {
        hid_exit();
        hidLibraryInitialised = false;
    }
}

// Compiled here rather than in the library's shared meta-object unit, so that programs and tests
// using only the settings or the calculators need not link the HID and simulator layers.
#include "moc_MainBackgroundThread.cpp"
