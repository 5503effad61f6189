/*
 * Exercises TelemetrySourceMSFS against SimConnectSimulator, whose shared static state queues
 * messages for the source to read and records every SimConnect call with its arguments and result.
 * Each test drives the source only through poll(). It then checks either the recorded calls or the
 * signals a Recorder captured. Connecting costs one poll: open, nineteen data definitions, one
 * data request, two event subscriptions and a dispatch read. After that, each poll reads one
 * message. The first data message announces the aircraft title and later ones become telemetry,
 * while stop, start and quit messages end the data, request again or reconnect.
 */
#include "SimConnectSimulator.h"
#include "TelemetrySourceMSFS.h"

#include <QtTest>

#include <limits>
#include <memory>

namespace {

using Values = SimConnectSimulator::Values;
using Sim = SimConnectSimulator;

// Positions inside Values, in the same order as the eighteen FLOAT64 definitions checked in the
// connection test, so values[AIRSPEED] fills the slot read for AIRSPEED INDICATED; the title is
// passed to queueData separately as a string.
enum ValueIndex
{
    ON_GROUND,
    FLAPS_LEFT,
    FLAPS_RIGHT,
    AILERON_TRIM,
    ELEVATOR_TRIM,
    RUDDER_TRIM,
    G_FORCE,
    ALPHA,
    AIRSPEED,
    GEAR_CENTER,
    GEAR_LEFT,
    GEAR_RIGHT,
    ENGINES,
    RPM_1,
    RPM_2,
    RPM_3,
    RPM_4,
    VERTICAL_SPEED
};

} // namespace

// Lets Values serve as a QTest data column in conversion_data; the macro has to stand at global
// scope, which is why the anonymous namespace is closed around it.
Q_DECLARE_METATYPE(SimConnectSimulator::Values)

namespace {

const double NaN = std::numeric_limits<double>::quiet_NaN();
const double INF = std::numeric_limits<double>::infinity();

// Counts data requests recorded since the last reset or clearCalls; the tests use it to see
// whether a handled message made the source ask for the next answer.
size_t requestCount()
{
    return Sim::callsTo("SimConnect_RequestDataOnSimObjectType").size();
}

// Everything the source emits, in order.
struct Recorder
{
    // One entry per signal in emission order; announcements include the numeric source id and the
    // name, so tests compare exact strings such as "source 1 Cub".
    QStringList log;
    QList<MSFSTelemetry> records;
    // Each pair holds the vertical speed and airspeed passed with one landed signal.
    QList<QPair<float, float>> landings;

    // Source and recorder live on the same thread, so these lambdas run inside poll() and the log
    // is complete as soon as poll returns.
    explicit Recorder(TelemetrySourceMSFS &source)
    {
        QObject::connect(&source, &TelemetrySource::telemetrySourceChanged,
                         [this](Telemetry::Source id, const QString &name) {
                             log << QStringLiteral("source %1 %2").arg(int(id)).arg(name);
                         });
        QObject::connect(&source, &TelemetrySourceMSFS::telemetryChanged,
                         [this](const MSFSTelemetry &record) {
                             log << QStringLiteral("telemetry");
                             records << record;
                         });
        QObject::connect(&source, &TelemetrySource::telemetryEnded,
                         [this] { log << QStringLiteral("ended"); });
        QObject::connect(&source, &TelemetrySource::landed, [this](float vs, float airspeed) {
            log << QStringLiteral("landed");
            landings << qMakePair(vs, airspeed);
        });
    }
};

} // namespace

class tst_TelemetrySourceMSFS : public QObject
{
    Q_OBJECT

private slots:
    // Runs before every test function and every data row, so each one starts with no queued
    // messages, no recorded calls and a simulator that is not running until setRunning(true).
    void init();

    void withoutSimulatorOnlyRetriesOpening();
    void connectingDefinesNineteenVariablesInOrderThenRequestsAndSubscribes();
    void firstDataMessageAnnouncesTheTitleAndLaterOnesConvert();
    void eachDataMessageRequestsTheNextOne();
    void conversion_data();
    void conversion();
    void nonFiniteValuesAreStoredAsZero();
    void touchdownEmitsLandedOnce();
    void simStopEndsAndSimStartAnnouncesAgain();
    void quitClosesSoARestartedSimulatorIsFound();
    void endIsAnnouncedAlsoWhileInactive_data();
    void endIsAnnouncedAlsoWhileInactive();
    void malformedOrForeignMessagesAreIgnored_data();
    void malformedOrForeignMessagesAreIgnored();
    void titleIsReadOnlyWithinItsField_data();
    void titleIsReadOnlyWithinItsField();
    void oneMessagePerPoll();
    void destructionClosesTheConnection();

private:
    // A connected, active source: the announcing data message has been handled.
    void activate(TelemetrySourceMSFS &source);
};

void tst_TelemetrySourceMSFS::init()
{
    Sim::reset();
}

// The first poll both connects and dispatches the queued data message, which only announces the
// title; only data messages after this one produce telemetry.
void tst_TelemetrySourceMSFS::activate(TelemetrySourceMSFS &source)
{
    Sim::setRunning(true);
    Sim::queueData(0, Values{}, "Piper Cub");
    source.poll();
    // If the announcement were still queued, the test's own first poll would consume it and every
    // later expectation would be shifted by one message.
    QCOMPARE(Sim::queuedMessages(), size_t(0));
}

void tst_TelemetrySourceMSFS::withoutSimulatorOnlyRetriesOpening()
{
    TelemetrySourceMSFS source(nullptr);
    Recorder recorder(source);
    // With no simulator running, SimConnect_Open fails on each poll and the source attempts
    // nothing else, so three polls give exactly three open calls and no signal.
    for (int i = 0; i < 3; ++i)
        source.poll();
    const auto calls = Sim::calls();
    QCOMPARE(calls.size(), size_t(3));
    for (const auto &call : calls)
        QCOMPARE(QString::fromStdString(call.function), QStringLiteral("SimConnect_Open"));
    QVERIFY2(recorder.log.isEmpty(), qPrintable(recorder.log.join(", ")));
}

void tst_TelemetrySourceMSFS::connectingDefinesNineteenVariablesInOrderThenRequestsAndSubscribes()
{
    struct Expected
    {
        const char *name;
        const char *units;
    };
    // TITLE is the only entry without units, and it is the only one defined as a 256-byte string;
    // the eighteen before it are doubles in ValueIndex order.
    const Expected variables[] = {
        {"SIM ON GROUND", "Bool"},
        {"TRAILING EDGE FLAPS LEFT PERCENT", "percent over 100"},
        {"TRAILING EDGE FLAPS RIGHT PERCENT", "percent over 100"},
        {"AILERON TRIM PCT", "percent over 100"},
        {"ELEVATOR TRIM PCT", "percent over 100"},
        {"RUDDER TRIM PCT", "percent over 100"},
        {"G FORCE", "GForce"},
        {"INCIDENCE ALPHA", "degree"},
        {"AIRSPEED INDICATED", "kilometer per hour"},
        {"GEAR CENTER POSITION", "percent over 100"},
        {"GEAR LEFT POSITION", "percent over 100"},
        {"GEAR RIGHT POSITION", "percent over 100"},
        {"NUMBER OF ENGINES", "Number"},
        {"PROP MAX RPM PERCENT:1", "percent"},
        {"PROP MAX RPM PERCENT:2", "percent"},
        {"PROP MAX RPM PERCENT:3", "percent"},
        {"PROP MAX RPM PERCENT:4", "percent"},
        {"VERTICAL SPEED", "m/s"},
        {"TITLE", nullptr},
    };

    Sim::setRunning(true);
    TelemetrySourceMSFS source(nullptr);
    source.poll();

    const auto calls = Sim::calls();
    // 1 open + 19 definitions + 1 data request + 2 subscriptions + 1 dispatch read = 24 calls, all
    // made by the single poll above.
    QCOMPARE(calls.size(), size_t(1 + 19 + 1 + 2 + 1));
    const auto &open = calls[0];
    QCOMPARE(QString::fromStdString(open.function), QStringLiteral("SimConnect_Open"));
    QCOMPARE(QString::fromStdString(open.name), QStringLiteral("Vorkast"));
    QVERIFY(!open.window && open.userEvent == 0 && !open.eventHandle && open.configIndex == 0);
    const HANDLE handle = Sim::openHandle();
    QVERIFY(handle);

    for (int i = 0; i < 19; ++i) {
        const auto &call = calls[1 + i];
        const QString where = QStringLiteral("definition entry %1").arg(i + 1);
        QVERIFY2(call.function == "SimConnect_AddToDataDefinition", qPrintable(where));
        // Every definition is added to definition id 0 on the handle that Open returned.
        QVERIFY2(call.handle == handle && call.definitionId == 0, qPrintable(where));
        QCOMPARE(QString::fromStdString(call.name), QString::fromLatin1(variables[i].name));
        QVERIFY2(call.hasUnits == (variables[i].units != nullptr), qPrintable(where));
        if (variables[i].units)
            QCOMPARE(QString::fromStdString(call.units), QString::fromLatin1(variables[i].units));
        QCOMPARE(call.dataType,
                 i < 18 ? SIMCONNECT_DATATYPE_FLOAT64 : SIMCONNECT_DATATYPE_STRING256);
        QCOMPARE(call.epsilon, 0.f);
        QCOMPARE(call.datumId, DWORD(0xFFFFFFFF));
    }

    // The data request (id 0, definition 0, radius 0) targets the user's aircraft.
    const auto &request = calls[20];
    QCOMPARE(QString::fromStdString(request.function),
             QStringLiteral("SimConnect_RequestDataOnSimObjectType"));
    QVERIFY(request.handle == handle);
    QCOMPARE(request.id, DWORD(0));
    QCOMPARE(request.definitionId, DWORD(0));
    QCOMPARE(request.radius, DWORD(0));
    QCOMPARE(request.objectType, SIMCONNECT_SIMOBJECT_TYPE_USER);

    // Subscription ids are fixed: SimStart under 0 and SimStop under 1.
    QCOMPARE(QString::fromStdString(calls[21].function),
             QStringLiteral("SimConnect_SubscribeToSystemEvent"));
    QCOMPARE(calls[21].id, DWORD(0));
    QCOMPARE(QString::fromStdString(calls[21].name), QStringLiteral("SimStart"));
    QCOMPARE(calls[22].id, DWORD(1));
    QCOMPARE(QString::fromStdString(calls[22].name), QStringLiteral("SimStop"));
    QCOMPARE(QString::fromStdString(calls[23].function),
             QStringLiteral("SimConnect_GetNextDispatch"));

    // A second poll on a live connection must neither reopen nor redefine; it only dispatches.
    Sim::clearCalls();
    source.poll();
    QCOMPARE(Sim::callsTo("SimConnect_Open").size(), size_t(0));
    QCOMPARE(Sim::callsTo("SimConnect_AddToDataDefinition").size(), size_t(0));
}

void tst_TelemetrySourceMSFS::firstDataMessageAnnouncesTheTitleAndLaterOnesConvert()
{
    Sim::setRunning(true);
    TelemetrySourceMSFS source(nullptr);
    Recorder recorder(source);
    Values values{};
    values[AIRSPEED] = 250;
    // Two identical messages: the first only announces "Cessna Skyhawk", and the second yields the
    // first telemetry record, carrying the 250 km/h airspeed.
    Sim::queueData(0, values, "Cessna Skyhawk");
    Sim::queueData(0, values, "Cessna Skyhawk");

    source.poll();
    QCOMPARE(recorder.log, QStringList{"source 1 Cessna Skyhawk"});
    source.poll();
    QCOMPARE(recorder.log, (QStringList{"source 1 Cessna Skyhawk", "telemetry"}));
    QCOMPARE(recorder.records.last().airspeed(), 250.f);
}

void tst_TelemetrySourceMSFS::eachDataMessageRequestsTheNextOne()
{
    Sim::setRunning(true);
    TelemetrySourceMSFS source(nullptr);
    source.poll();
    QCOMPARE(requestCount(), size_t(1));
    // Each handled data message adds exactly one request: 1 from connecting, plus 1 for each of
    // the three messages, gives 4. The poll at the end finds an empty queue and adds none.
    for (size_t message = 1; message <= 3; ++message) {
        Sim::queueData(0, Values{}, "Cub");
        source.poll();
        QCOMPARE(requestCount(), 1 + message);
    }
    source.poll();
    QCOMPARE(requestCount(), size_t(4));
}

// Worked expectations. Gear is the mean of the three legs times 100, so one leg down gives 100/3 ≈
// 33.33. Trims are fractions times 100, so -0.25 gives -25. The engine count is truncated and
// capped at four: 2.7 becomes 2 and averages RPM 60 and 40 to 50. Zero, negative, NaN and infinite
// counts give a propAirflow of 0.
void tst_TelemetrySourceMSFS::conversion_data()
{
    QTest::addColumn<Values>("values");
    QTest::addColumn<QString>("field");
    QTest::addColumn<float>("expected");

    // Starts from zero-initialised Values and sets only the listed slots, so each row isolates the
    // inputs it names.
    auto with = [](std::initializer_list<QPair<int, double>> set) {
        Values values{};
        for (const auto &entry : set)
            values[entry.first] = entry.second;
        return values;
    };
    QTest::newRow("gear all down")
        << with({{GEAR_CENTER, 1}, {GEAR_LEFT, 1}, {GEAR_RIGHT, 1}}) << "gear" << 100.f;
    QTest::newRow("gear one of three") << with({{GEAR_LEFT, 1}}) << "gear" << float(100.0 / 3);
    QTest::newRow("flaps half") << with({{FLAPS_LEFT, 0.5}, {FLAPS_RIGHT, 0.5}}) << "flaps" << 50.f;
    QTest::newRow("aileron trim") << with({{AILERON_TRIM, -0.25}}) << "trimmerRoll" << -25.f;
    QTest::newRow("elevator trim") << with({{ELEVATOR_TRIM, 0.1}}) << "trimmerPitch" << 10.f;
    QTest::newRow("rudder trim") << with({{RUDDER_TRIM, 1}}) << "trimmerYaw" << 100.f;
    QTest::newRow("g force") << with({{G_FORCE, 2.5}}) << "gForce" << 2.5f;
    QTest::newRow("angle of attack") << with({{ALPHA, 4.25}}) << "aoa" << 4.25f;
    QTest::newRow("vertical speed") << with({{VERTICAL_SPEED, -3}}) << "verticalSpeed" << -3.f;
    QTest::newRow("airspeed in km/h") << with({{AIRSPEED, 250.5}}) << "airspeed" << 250.5f;
    // The compared value is airspeed(), which reads 1200 km/h as 1000.
    QTest::newRow("airspeed read clamped") << with({{AIRSPEED, 1200}}) << "airspeed" << 1000.f;
    QTest::newRow("six engines count as four")
        << with({{ENGINES, 6}, {RPM_1, 80}, {RPM_2, 80}, {RPM_3, 80}, {RPM_4, 80}}) << "propAirflow"
        << 80.f;
    QTest::newRow("2.7 engines count as two")
        << with({{ENGINES, 2.7}, {RPM_1, 60}, {RPM_2, 40}}) << "propAirflow" << 50.f;
    QTest::newRow("no engines") << with({{ENGINES, 0}, {RPM_1, 60}}) << "propAirflow" << 0.f;
    QTest::newRow("negative engine count")
        << with({{ENGINES, -2}, {RPM_1, 60}}) << "propAirflow" << 0.f;
    QTest::newRow("NaN engine count is no engine")
        << with({{ENGINES, NaN}, {RPM_1, 60}}) << "propAirflow" << 0.f;
    QTest::newRow("infinite engine count is no engine")
        << with({{ENGINES, INF}, {RPM_1, 60}}) << "propAirflow" << 0.f;
    // sideslip and airbrake come out 0 whatever the inputs are.
    QTest::newRow("sideslip never written") << with({{ALPHA, 9}}) << "sideslip" << 0.f;
    QTest::newRow("airbrake never written") << with({{FLAPS_LEFT, 1}}) << "airbrake" << 0.f;
}

namespace {

// Maps a data-row field name to the record's value; an unknown name yields -12345 instead of 0, so
// a misspelt row cannot pass by matching an untouched field.
float field(const MSFSTelemetry &t, const QString &name)
{
    const QHash<QString, float> fields = {
        {"gear", t.gear},
        {"flaps", t.flaps},
        {"trimmerRoll", t.trimmerRoll},
        {"trimmerPitch", t.trimmerPitch},
        {"trimmerYaw", t.trimmerYaw},
        {"gForce", t.gForce},
        {"aoa", t.aoa},
        {"verticalSpeed", t.verticalSpeed},
        {"propAirflow", t.propAirflow},
        {"sideslip", t.sideslip},
        {"airbrake", t.airbrake},
        {"airspeed", t.airspeed()},
    };
    return fields.value(name, -12345);
}

} // namespace

void tst_TelemetrySourceMSFS::conversion()
{
    QFETCH(Values, values);
    QFETCH(QString, field);
    QFETCH(float, expected);

    TelemetrySourceMSFS source(nullptr);
    Recorder recorder(source);
    // After activate, the row's message is the second data message, so it is converted rather than
    // announced and yields exactly one record.
    activate(source);
    Sim::queueData(0, values, "Cub");
    source.poll();
    QCOMPARE(recorder.records.size(), 1);
    // The global qualifier reaches the helper function, because the local QString named field
    // hides it here.
    QCOMPARE(::field(recorder.records.last(), field), expected);
}

void tst_TelemetrySourceMSFS::nonFiniteValuesAreStoredAsZero()
{
    TelemetrySourceMSFS source(nullptr);
    Recorder recorder(source);
    activate(source);
    Values values;
    // Every slot starts as NaN, then a few are set to ±infinity and an overflowing double,
    // covering each non-finite path into a 32-bit float.
    values.fill(NaN);
    values[AIRSPEED] = INF;
    values[VERTICAL_SPEED] = -INF;
    values[G_FORCE] = 1e300; // beyond a 32-bit float
    // Two engines make propAirflow average the NaN RPMs of engines 1 and 2, instead of being 0
    // only because there are no engines.
    values[ENGINES] = 2;
    Sim::queueData(0, values, "Cub");
    source.poll();

    QCOMPARE(recorder.records.size(), 1);
    const MSFSTelemetry &t = recorder.records.last();
    const float fields[] = {t.verticalSpeed, t.aoa,        t.gForce, t.propAirflow, t.trimmerRoll,
                            t.trimmerPitch,  t.trimmerYaw, t.gear,   t.flaps,       t.airspeed()};
    for (float value : fields)
        QCOMPARE(value, 0.f);
    // A NaN on-ground value must read as airborne.
    QVERIFY(!t.onGround);
}

void tst_TelemetrySourceMSFS::touchdownEmitsLandedOnce()
{
    TelemetrySourceMSFS source(nullptr);
    Recorder recorder(source);
    activate(source);
    // Airborne first, then two on-ground messages: landed fires only on the transition, with that
    // message's vertical speed and its airspeed read as 1000 from 1200.
    Values airborne{};
    airborne[AIRSPEED] = 300;
    airborne[VERTICAL_SPEED] = -4;
    Values touching = airborne;
    touching[ON_GROUND] = 1;
    touching[AIRSPEED] = 1200;
    touching[VERTICAL_SPEED] = -2.5;
    Sim::queueData(0, airborne, "Cub");
    Sim::queueData(0, touching, "Cub");
    Sim::queueData(0, touching, "Cub");
    for (int i = 0; i < 3; ++i)
        source.poll();

    QCOMPARE(recorder.landings.size(), 1);
    QCOMPARE(recorder.landings[0].first, -2.5f);
    QCOMPARE(recorder.landings[0].second, 1000.f);
    // mid(1) skips the announcement from activate; within one poll the telemetry signal comes
    // before landed.
    QCOMPARE(recorder.log.mid(1), (QStringList{"telemetry", "landed", "telemetry", "telemetry"}));
    QVERIFY(recorder.records.last().onGround);
}

void tst_TelemetrySourceMSFS::simStopEndsAndSimStartAnnouncesAgain()
{
    TelemetrySourceMSFS source(nullptr);
    Recorder recorder(source);
    Values values{};
    values[G_FORCE] = 1.5;
    activate(source);
    Sim::queueData(0, values, "Cub");
    source.poll();
    // Clears the pre-stop output so that only the stop's effects are compared.
    recorder.log.clear();
    recorder.records.clear();

    Sim::queueEvent(TelemetrySourceMSFS::EVENT_SIM_STOP);
    const size_t requestsBeforeStop = requestCount();
    // The stop sends a zeroed record (gForce 0, not 1.5) followed by ended, and it requests no
    // data.
    source.poll();
    QCOMPARE(recorder.log, (QStringList{"telemetry", "ended"}));
    QCOMPARE(recorder.records.last().gForce, 0.f);
    QCOMPARE(requestCount(), requestsBeforeStop);

    // SimStart requests data again, but it announces nothing until the next data message, which
    // then announces the new title "Beaver" without any close.
    Sim::queueEvent(TelemetrySourceMSFS::EVENT_SIM_START);
    source.poll();
    QCOMPARE(requestCount(), requestsBeforeStop + 1);

    Sim::queueData(0, values, "Beaver");
    source.poll();
    QCOMPARE(recorder.log.last(), QStringLiteral("source 1 Beaver"));
    QVERIFY(Sim::callsTo("SimConnect_Close").empty());
}

void tst_TelemetrySourceMSFS::quitClosesSoARestartedSimulatorIsFound()
{
    TelemetrySourceMSFS source(nullptr);
    Recorder recorder(source);
    activate(source);
    const HANDLE first = Sim::openHandle();
    recorder.log.clear();

    // A quit closes the current handle, and the close succeeds, before the zeroed record and the
    // end are emitted.
    Sim::queueQuit();
    source.poll();
    QCOMPARE(recorder.log, (QStringList{"telemetry", "ended"}));
    const auto closes = Sim::callsTo("SimConnect_Close");
    QCOMPARE(closes.size(), size_t(1));
    QVERIFY(closes[0].handle == first);
    QCOMPARE(closes[0].result, S_OK);

    // With the simulator gone, the next poll makes only one open attempt.
    Sim::setRunning(false);
    Sim::clearCalls();
    source.poll();
    QCOMPARE(Sim::callsTo("SimConnect_Open").size(), size_t(1));
    QCOMPARE(Sim::calls().size(), size_t(1));

    Sim::clearCalls();
    Sim::setRunning(true);
    // Once the simulator is running again, one poll opens a new handle, redefines all nineteen
    // variables and announces the title of the queued message.
    Sim::queueData(0, Values{}, "Cub Again");
    source.poll();
    QVERIFY(Sim::openHandle() && Sim::openHandle() != first);
    QCOMPARE(Sim::callsTo("SimConnect_AddToDataDefinition").size(), size_t(19));
    QCOMPARE(recorder.log.last(), QStringLiteral("source 1 Cub Again"));
    // Every call of the reconnect must return S_OK; dispatch reads are exempt from this check.
    for (const auto &call : Sim::calls())
        QVERIFY2(call.result == S_OK || call.function == "SimConnect_GetNextDispatch",
                 call.function.c_str());
}

// A stop or quit before any data, or after an earlier stop, still sends the empty record and
// the end, so that the engine drops whatever it last had from this simulator.
void tst_TelemetrySourceMSFS::endIsAnnouncedAlsoWhileInactive_data()
{
    QTest::addColumn<bool>("stoppedBefore");
    QTest::addColumn<bool>("quit");
    QTest::newRow("stop before any data") << false << false;
    QTest::newRow("quit before any data") << false << true;
    QTest::newRow("stop after a stop") << true << false;
    QTest::newRow("quit after a stop") << true << true;
}

// stoppedBefore queues announce, telemetry and stop for three polls, so the source is already
// ended before the second stop or the quit.
void tst_TelemetrySourceMSFS::endIsAnnouncedAlsoWhileInactive()
{
    QFETCH(bool, stoppedBefore);
    QFETCH(bool, quit);
    Sim::setRunning(true);
    TelemetrySourceMSFS source(nullptr);
    Recorder recorder(source);
    // Connects with nothing queued, so the source is connected but has not announced anything yet.
    source.poll();
    if (stoppedBefore) {
        Values values{};
        values[G_FORCE] = 2;
        Sim::queueData(0, values, "Cub");
        Sim::queueData(0, values, "Cub");
        Sim::queueEvent(TelemetrySourceMSFS::EVENT_SIM_STOP);
        for (int message = 0; message < 3; ++message)
            source.poll();
        QCOMPARE(recorder.log.last(), QStringLiteral("ended"));
    }
    recorder.log.clear();
    recorder.records.clear();

    if (quit)
        Sim::queueQuit();
    else
        Sim::queueEvent(TelemetrySourceMSFS::EVENT_SIM_STOP);
    source.poll();
    QCOMPARE(recorder.log, (QStringList{"telemetry", "ended"}));
    // The record sent on the end is zeroed even after earlier data with gForce 2.
    QCOMPARE(recorder.records.last().gForce, 0.f);
}

void tst_TelemetrySourceMSFS::malformedOrForeignMessagesAreIgnored_data()
{
    QTest::addColumn<QByteArray>("message");
    // The simulator answers a request once: a cut answer to ours must not end the data.
    QTest::addColumn<size_t>("newRequests");
    // Turns a simulator message into a QByteArray data row so that rows can truncate it or patch
    // single bytes.
    auto bytes = [](const std::vector<unsigned char> &message) {
        return QByteArray(reinterpret_cast<const char *>(message.data()), int(message.size()));
    };
    const QByteArray data = bytes(Sim::dataMessage(0, Values{}, "Cub"));
    // Data messages for request 0 are still counted as its single answer when cut short, so they
    // cause one new request; a message for request 7, or one shorter than a header, causes none.
    QTest::newRow("data one byte short") << data.left(data.size() - 1) << size_t(1);
    QTest::newRow("data without values") << data.left(40) << size_t(1);
    QTest::newRow("data cut in the fixed fields") << data.left(20) << size_t(1);
    QTest::newRow("data cut before its request id") << data.left(14) << size_t(1);
    QTest::newRow("data for another request")
        << bytes(Sim::dataMessage(7, Values{}, "Cub")) << size_t(0);
    QTest::newRow("shorter than a header") << data.left(11) << size_t(0);
    // An event row is built from the first 24 bytes of a data message; offset 8 takes the message
    // kind and offset 16 the event id.
    QByteArray event = data.left(24);
    event[8] = char(SIMCONNECT_RECV_ID_EVENT);
    event[16] = char(TelemetrySourceMSFS::EVENT_SIM_STOP);
    QTest::newRow("event cut short") << event.left(20) << size_t(0);
    QByteArray otherEvent = event;
    // Event id 9 is neither of the two subscribed ids.
    otherEvent[16] = 9;
    QTest::newRow("unknown event id") << otherEvent << size_t(0);
    QByteArray exception = data;
    exception[8] = char(SIMCONNECT_RECV_ID_EXCEPTION);
    QTest::newRow("exception kind") << exception << size_t(0);
    QByteArray unknown = data;
    unknown[8] = char(0x77);
    QTest::newRow("unknown kind") << unknown << size_t(0);
    QByteArray highKind = event;
    highKind[11] = 1; // the stop event's kind, but in a word far beyond any known kind
    QTest::newRow("kind with high bits") << highKind << size_t(0);
}

// After each bad message nothing is emitted, and the following well-formed message still gives
// exactly one telemetry record, so the source stays active and in step.
void tst_TelemetrySourceMSFS::malformedOrForeignMessagesAreIgnored()
{
    QFETCH(QByteArray, message);
    QFETCH(size_t, newRequests);
    TelemetrySourceMSFS source(nullptr);
    Recorder recorder(source);
    activate(source);
    recorder.log.clear();
    const size_t requests = requestCount();

    Sim::queueMessage(std::vector<unsigned char>(message.begin(), message.end()));
    source.poll();
    QVERIFY2(recorder.log.isEmpty(), qPrintable(recorder.log.join(", ")));
    QCOMPARE(requestCount(), requests + newRequests);

    Sim::queueData(0, Values{}, "Cub");
    source.poll();
    QCOMPARE(recorder.log, QStringList{"telemetry"});
}

// The title ends at its first zero byte or at the end of the 256-byte field, whichever comes
// first, and is decoded as UTF-8.
void tst_TelemetrySourceMSFS::titleIsReadOnlyWithinItsField_data()
{
    QTest::addColumn<QByteArray>("title");
    QTest::addColumn<QString>("expected");
    QTest::newRow("terminated") << QByteArray("Extra 330") << "Extra 330";
    QTest::newRow("UTF-8") << QByteArray("Morane-Saulnier \xc3\x89") << "Morane-Saulnier É";
    QTest::newRow("empty") << QByteArray() << "";
    // 255 bytes plus the terminator fill the field exactly; with 300 bytes and no terminator, the
    // title is cut at 256 characters.
    QTest::newRow("exactly 255 bytes") << QByteArray(255, 'A') << QString(255, QLatin1Char('A'));
    QTest::newRow("no terminating zero") << QByteArray(300, 'B') << QString(256, QLatin1Char('B'));
}

void tst_TelemetrySourceMSFS::titleIsReadOnlyWithinItsField()
{
    QFETCH(QByteArray, title);
    QFETCH(QString, expected);
    // Without activate, the first data message after connecting is the announcement, which is the
    // output under test.
    Sim::setRunning(true);
    TelemetrySourceMSFS source(nullptr);
    Recorder recorder(source);

    std::vector<unsigned char> message = Sim::dataMessage(0, Values{}, title.toStdString());
    // Bytes after the title field must never be read as part of it.
    message.insert(message.end(), {'X', 'Y', 'Z', 0});
    Sim::queueMessage(message);
    source.poll();
    QCOMPARE(recorder.log, QStringList{QStringLiteral("source 1 ") + expected});
}

void tst_TelemetrySourceMSFS::oneMessagePerPoll()
{
    TelemetrySourceMSFS source(nullptr);
    Recorder recorder(source);
    activate(source);
    recorder.log.clear();
    // An OPEN-kind message is consumed by one poll with no output; each later poll handles exactly
    // one data message, leaving one still queued.
    Sim::queueKind(SIMCONNECT_RECV_ID_OPEN);
    Sim::queueData(0, Values{}, "Cub");
    Sim::queueData(0, Values{}, "Cub");
    source.poll();
    QVERIFY(recorder.log.isEmpty());
    source.poll();
    QCOMPARE(recorder.log.size(), 1);
    QCOMPARE(Sim::queuedMessages(), size_t(1));
}

// Destroying a connected source closes its handle once.
void tst_TelemetrySourceMSFS::destructionClosesTheConnection()
{
    Sim::setRunning(true);
    auto source = std::make_unique<TelemetrySourceMSFS>(nullptr);
    source->poll();
    const HANDLE handle = Sim::openHandle();
    source.reset();
    const auto closes = Sim::callsTo("SimConnect_Close");
    QCOMPARE(closes.size(), size_t(1));
    QVERIFY(closes[0].handle == handle);

    // After the reset, the simulator is not running, so Open fails; a source that never connected
    // closes nothing when it is destroyed.
    Sim::reset();
    {
        TelemetrySourceMSFS neverConnected(nullptr);
        neverConnected.poll();
    }
    QVERIFY(Sim::callsTo("SimConnect_Close").empty());
}

// Runs the tests without a GUI application object; the moc include is needed because the Q_OBJECT
// class is declared in this .cpp file.
QTEST_GUILESS_MAIN(tst_TelemetrySourceMSFS)
#include "tst_TelemetrySourceMSFS.moc"
