/*
 * Tests CommonTelemetryForceCalculator, which turns one axis's settings and a Telemetry sample
 * into AxisForces and keeps per-axis shaker and landing-jolt state between calls. Most cases
 * rebuild the expected output by calling the AxisForces apply methods directly with the same
 * settings and inputs. The calculator must then match exactly, which pins down which telemetry
 * field feeds each effect and the order the effects run in. startLandingJolt arms the jolt on axes
 * 0 to 2, and joltState exposes it per axis. The per-simulator calculators are only checked to
 * leave the output alone.
 */
#include "AirflowInput.h"
#include "CommonTelemetryForceCalculator.h"
#include "CondorTelemetryForceCalculator.h"
#include "DCSTelemetryForceCalculator.h"
#include "EffectsSettings.h"
#include "Forces.h"
#include "JitterDistribution.h"
#include "JitterGenerator.h"
#include "MSFSTelemetryForceCalculator.h"
#include "ShakerInput.h"
#include "ShturmovikTelemetryForceCalculator.h"
#include "Telemetry.h"
#include "WarthunderForceCalculator.h"

#include <QtTest>
#include <cfloat>
#include <cmath>

class tst_CommonTelemetryForceCalculator : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void inactiveEffectsLeaveTheOutputUntouched();
    void lastActiveSpringSetsTheSpringGain_data();
    void lastActiveSpringSetsTheSpringGain();
    void effectsApplySpringsThenWeightThenJoltAndShakers();
    void airflowSpringReadsTheLocalAngleOfItsAxis();
    void airspeedIsReadThroughTheClampingAccessor();
    void shakersOfEachAxisRunSeparately();
    void touchdownArmsOrKeepsTheStrongerJolt_data();
    void touchdownArmsOrKeepsTheStrongerJolt();
    void touchdownWithoutActiveJoltChangesNothing();
    void throttleAxisNeverGetsAJolt();
    void nonFiniteResultsLeaveAsZero_data();
    void nonFiniteResultsLeaveAsZero();
    void axisOutsideZeroToThreeIsIgnored();
    void simulatorStepsChangeNothing();
};

namespace {

// Nine significant digits, so values that differ only in their last bits print differently.
QString describe(const AxisForces &out)
{
    return QString("force %1, vibration %2, spring gain %3")
        .arg(out.force, 0, 'g', 9)
        .arg(out.vibration, 0, 'g', 9)
        .arg(out.springGain, 0, 'g', 9);
}

void setCurve(SimpleSpringSettings &spring, float strength, float slope)
{
    // A straight line through the origin with the given slope at points spaced 20 apart from -100,
    // so the curve value scales directly with its input.
    spring.active = true;
    spring.totalEffectStrength = strength;
    for (int i = 0; i < PointCurve::pointCount; ++i)
        spring.curve.points[i] = {-100.f + 20 * i, slope * (-100.f + 20 * i)};
}

void setShaker(GenericShakerSettings &shaker, float strength, float frequency)
{
    // Speed range 0..400 and frequency range f..2f, so the airspeed 250 used throughout lands
    // inside both.
    shaker.active = true;
    shaker.totalEffectStrength = strength;
    shaker.speed = {0, 400, 0};
    shaker.frequency = {frequency, frequency * 2, 0};
}

// Every computed effect active on the axis, each with its own strengths.
AxisEffectsSettings everyEffect()
{
    // Each effect gets its own strength and frequency, so feeding one effect's settings into
    // another would change the totals.
    AxisEffectsSettings s;
    setCurve(s.simpleSpring, 40, 0.05f);
    setCurve(s.gForceSpring, 50, 0.5f);
    setCurve(s.aoaSpring, 60, 0.2f);
    s.airflowSpring.active = true;
    s.airflowSpring.totalEffectStrength = 70;
    s.airflowSpring.airspeedForce = 30;
    s.airflowSpring.thrustForce = 20;
    s.airflowSpring.localAoaInfluenceStrength = 50;
    s.airflowSpring.setAttenuationAirspeeds(200, 600);
    s.elevatorWeight = {true, 25};
    setShaker(s.landingJolt, 35, 9);
    s.landingJolt.effectTime = 400;
    setShaker(s.aoaShaker, 45, 13);
    s.aoaShaker.aoa = {0, 20, 0};
    setShaker(s.gearShaker, 55, 17);
    setShaker(s.flapsShaker, 65, 21);
    setShaker(s.airbrakeShaker, 75, 27);
    setShaker(s.onGroundShaker, 85, 31);
    return s;
}

Telemetry flight()
{
    // Every field holds a distinct value, so reading the wrong field for an effect changes the
    // result.
    Telemetry t;
    t.gForce = 1.8f;
    t.aoa = 7;
    t.aileronLocalAoa = 2;
    t.sideslip = -3;
    t.rollRate = 40;
    t.propAirflow = 60;
    t.gear = 100;
    t.flaps = 40;
    t.airbrake = 70;
    t.onGround = true;
    // Set through the setter; the clamping case shows the calculator reads the limited value back.
    t.setAirspeed(250);
    return t;
}

void reseedJitter()
{
    jitterGenerator.seed(1);
    jitterDistribution.reset();
}

} // namespace

void tst_CommonTelemetryForceCalculator::init()
{
    // Runs before every case, so each starts from seed 1.
    reseedJitter();
}

void tst_CommonTelemetryForceCalculator::inactiveEffectsLeaveTheOutputUntouched()
{
    CommonTelemetryForceCalculator calculator;
    EffectsSettings settings;
    settings.elevator = everyEffect();
    // reset() is expected to leave every effect inactive.
    settings.elevator.reset();
    // Only the elevator was ever configured, but all four axes are checked.
    for (int axis = 0; axis < 4; ++axis) {
        // Output starts at {1, 2, 3}, so an effect that writes to it, or a calculator that zeroes
        // it, would show.
        AxisForces out{1, 2, 3};
        calculator.calculateAxisForces(out, axis, 1000, 0.5f, flight(), settings);
        QVERIFY2(out.force == 1 && out.vibration == 2 && out.springGain == 3,
                 qPrintable(describe(out)));
    }
}

void tst_CommonTelemetryForceCalculator::lastActiveSpringSetsTheSpringGain_data()
{
    QTest::addColumn<bool>("simple");
    QTest::addColumn<bool>("gForce");
    QTest::addColumn<bool>("aoa");
    QTest::addColumn<bool>("airflow");
    QTest::newRow("simple alone") << true << false << false << false;
    QTest::newRow("G-force after simple") << true << true << false << false;
    QTest::newRow("AoA after G-force") << true << true << true << false;
    QTest::newRow("airflow after every curve spring") << true << true << true << true;
    QTest::newRow("airflow after simple") << true << false << false << true;
}

void tst_CommonTelemetryForceCalculator::lastActiveSpringSetsTheSpringGain()
{
    QFETCH(bool, simple);
    QFETCH(bool, gForce);
    QFETCH(bool, aoa);
    QFETCH(bool, airflow);
    EffectsSettings settings;
    AxisEffectsSettings &s = settings.elevator;
    s = everyEffect();
    s.simpleSpring.active = simple;
    s.gForceSpring.active = gForce;
    s.aoaSpring.active = aoa;
    s.airflowSpring.active = airflow;
    s.elevatorWeight.active = false;
    const Telemetry t = flight();
    // The simple spring is fed the position times 100, here 40.
    const float position = 0.4f;

    // Expected force: every active spring in the calculator's order, each adding its term.
    AxisForces expected;
    if (simple)
        expected.applyCurveSpring(100 * position, s.simpleSpring);
    if (gForce)
        expected.applyTelemetrySpring(t.gForce, position, s.gForceSpring);
    if (aoa)
        expected.applyTelemetrySpring(t.aoa, position, s.aoaSpring);
    if (airflow)
        expected.applyAirflowSpring(s.airflowSpring, {position, 250, t.propAirflow, t.aoa});

    // Expected gain: only the last active spring in that order, since each spring replaces
    // springGain.
    AxisForces alone;
    if (airflow)
        alone.applyAirflowSpring(s.airflowSpring, {position, 250, t.propAirflow, t.aoa});
    else if (aoa)
        alone.applyTelemetrySpring(t.aoa, position, s.aoaSpring);
    else if (gForce)
        alone.applyTelemetrySpring(t.gForce, position, s.gForceSpring);
    else
        alone.applyCurveSpring(100 * position, s.simpleSpring);

    CommonTelemetryForceCalculator calculator;
    AxisForces out;
    // Axis 1 is the elevator, whose airflow spring reads the aircraft's aoa; the shakers stay
    // active but only write vibration, which is not compared here.
    calculator.calculateAxisForces(out, 1, 500, position, t, settings);
    QCOMPARE(out.springGain, alone.springGain);
    QCOMPARE(out.force, expected.force);
    // When the simple spring and at least one other are active, the force must differ from the
    // last spring alone, so it carries more than one term.
    QVERIFY2(out.force != alone.force || !simple || (!gForce && !aoa && !airflow),
             "force does not carry every spring term");
}

void tst_CommonTelemetryForceCalculator::effectsApplySpringsThenWeightThenJoltAndShakers()
{
    EffectsSettings settings;
    settings.ailerons = everyEffect();
    const AxisEffectsSettings &s = settings.ailerons;
    Telemetry t = flight();
    const float position = -0.3f;
    const qint64 landingMs = 1000;

    CommonTelemetryForceCalculator calculator;
    // The jolt is expected to arm at 1.5 scaled by airspeed 250 over the 400 top of the jolt's
    // speed range: 0.9375.
    calculator.startLandingJolt({landingMs, 250, 1.5f}, settings);
    QCOMPARE(calculator.joltState(0).amplitude, 1.5f * 250 / 400);

    // The same ticks by hand: springs, weight, landing jolt, then the shakers, the jitter reseeded.
    LandingJoltState jolt;
    // The hand-run jolt starts from the same armed state.
    jolt.startMs = landingMs;
    jolt.amplitude = calculator.joltState(0).amplitude;
    ShakerState aoa, gear, flaps, airbrake, onGround;
    QList<AxisForces> expected;
    // Both runs start from seed 1, so each wrap draws the same jitter in the same order.
    reseedJitter();
    // 60 ticks 10 ms apart span 600 ms, past the 400 ms jolt, so its end is covered too.
    for (qint64 time = landingMs; time < landingMs + 600; time += 10) {
        AxisForces f;
        f.applyCurveSpring(100 * position, s.simpleSpring);
        f.applyTelemetrySpring(t.gForce, position, s.gForceSpring);
        f.applyTelemetrySpring(t.aoa, position, s.aoaSpring);
        // Axis 0 takes aileronLocalAoa as its local angle.
        f.applyAirflowSpring(s.airflowSpring, {position, 250, t.propAirflow, t.aileronLocalAoa});
        f.applyWeight(s.elevatorWeight, t.gForce);
        f.applyLandingJolt(s.landingJolt, jolt, {time, 250, 0});
        f.applyAoaShaker(s.aoaShaker, aoa, {time, 250, t.aoa});
        f.applySpeedShaker(s.gearShaker, gear, {time, 250, t.gear});
        f.applySpeedShaker(s.flapsShaker, flaps, {time, 250, t.flaps});
        f.applySpeedShaker(s.airbrakeShaker, airbrake, {time, 250, t.airbrake});
        // The ground shaker gets value 100 because flight() is on the ground.
        f.applySpeedShaker(s.onGroundShaker, onGround, {time, 250, 100});
        expected.append(f);
    }

    reseedJitter();
    int tick = 0;
    for (qint64 time = landingMs; time < landingMs + 600; time += 10, ++tick) {
        AxisForces out;
        calculator.calculateAxisForces(out, 0, time, position, t, settings);
        QVERIFY2(out.force == expected[tick].force && out.vibration == expected[tick].vibration &&
                     out.springGain == expected[tick].springGain,
                 qPrintable(QString("tick %1: %2; by hand %3")
                                .arg(tick)
                                .arg(describe(out))
                                .arg(describe(expected[tick]))));
    }
    // Reads the shared generator once more: a result equal to its first value after seeding 1
    // would mean nothing drew jitter.
    QVERIFY2(jitterGenerator.next() != 16807, "no shaker wrapped, so the order went untested");
}

void tst_CommonTelemetryForceCalculator::airflowSpringReadsTheLocalAngleOfItsAxis()
{
    EffectsSettings settings;
    const Telemetry t = flight();
    // Local angles in axis order 0 to 3.
    const float angles[] = {t.aileronLocalAoa, t.aoa, t.sideslip, t.rollRate};
    CommonTelemetryForceCalculator calculator;
    for (int axis = 0; axis < 4; ++axis) {
        // Settings accumulate across iterations, but only the current axis is computed, so earlier
        // axes' springs do not matter.
        settings.axis(axis).airflowSpring = everyEffect().airflowSpring;
        AxisForces expected;
        expected.applyAirflowSpring(settings.axis(axis).airflowSpring,
                                    {0.2f, 250, t.propAirflow, angles[axis]});
        AxisForces out;
        // Time 0 with no shakers or other springs, so the force is the airflow spring alone.
        calculator.calculateAxisForces(out, axis, 0, 0.2f, t, settings);
        QVERIFY2(out.force == expected.force, qPrintable(QString("axis %1: %2, expected force %3")
                                                             .arg(axis)
                                                             .arg(describe(out))
                                                             .arg(expected.force)));
    }
}

void tst_CommonTelemetryForceCalculator::airspeedIsReadThroughTheClampingAccessor()
{
    EffectsSettings settings;
    settings.rudder.airflowSpring = everyEffect().airflowSpring;
    Telemetry fast = flight();
    // 5000 and 1000 must give the same rudder force, so the airspeed the calculator uses is capped
    // at or below 1000.
    fast.setAirspeed(5000);
    Telemetry limit = flight();
    limit.setAirspeed(1000);
    CommonTelemetryForceCalculator calculator;
    AxisForces a;
    AxisForces b;
    calculator.calculateAxisForces(a, 2, 0, 0.7f, fast, settings);
    calculator.calculateAxisForces(b, 2, 0, 0.7f, limit, settings);
    QCOMPARE(a.force, b.force);
    // A zero force would let the equality pass without the spring doing anything.
    QVERIFY(a.force != 0);
}

void tst_CommonTelemetryForceCalculator::shakersOfEachAxisRunSeparately()
{
    EffectsSettings settings;
    setShaker(settings.ailerons.gearShaker, 50, 20);
    settings.elevator.gearShaker = settings.ailerons.gearShaker;
    CommonTelemetryForceCalculator calculator;
    const Telemetry t = flight();
    AxisForces out;
    // Three ticks advance only the ailerons' gear shaker.
    for (qint64 time = 10; time <= 30; time += 10)
        calculator.calculateAxisForces(out, 0, time, 0, t, settings);

    // A fresh shaker stepped once from lastMs 0 to 30 ms is what the elevator's own state must
    // produce on its first tick.
    ShakerState fresh;
    AxisForces expected;
    expected.applySpeedShaker(settings.elevator.gearShaker, fresh, {30, 250, t.gear});
    AxisForces elevator;
    calculator.calculateAxisForces(elevator, 1, 30, 0, t, settings);
    QCOMPARE(elevator.vibration, expected.vibration);
}

void tst_CommonTelemetryForceCalculator::touchdownArmsOrKeepsTheStrongerJolt_data()
{
    QTest::addColumn<float>("secondSpeed");
    QTest::addColumn<float>("amplitude");
    QTest::addColumn<qint64>("startMs");
    // The first touchdown at 3 m/s, 1000 ms; the second 100 ms later, when 0.6 of it remains.
    QTest::newRow("weaker keeps the running jolt") << 1.5f << 3.f << qint64(1000);
    // A tie keeps the running jolt.
    QTest::newRow("equal to what remains keeps it") << 1.8f << 3.f << qint64(1000);
    // 2 beats 1.8, so the jolt restarts at 1100 with amplitude 2.
    QTest::newRow("stronger than what remains replaces it") << 2.f << 2.f << qint64(1100);
    // 12 is capped at 10.
    QTest::newRow("beyond 10 m/s arms strength 10") << 12.f << 10.f << qint64(1100);
}

void tst_CommonTelemetryForceCalculator::touchdownArmsOrKeepsTheStrongerJolt()
{
    QFETCH(float, secondSpeed);
    QFETCH(float, amplitude);
    QFETCH(qint64, startMs);
    EffectsSettings settings;
    for (int axis = 0; axis < 3; ++axis) {
        setShaker(settings.axis(axis).landingJolt, 100, 20);
        // Airspeed 300 is past the 0..200 range, so the airspeed factor is 1 and the amplitude
        // equals the vertical speed.
        settings.axis(axis).landingJolt.speed = {0, 200, 0};
    }
    CommonTelemetryForceCalculator calculator;
    calculator.startLandingJolt({1000, 300, 3}, settings);
    // The first arm is checked before the second touchdown.
    QCOMPARE(calculator.joltState(1).amplitude, 3.f);
    calculator.startLandingJolt({1100, 300, secondSpeed}, settings);
    for (int axis = 0; axis < 3; ++axis) {
        QCOMPARE(calculator.joltState(axis).amplitude, amplitude);
        QCOMPARE(calculator.joltState(axis).startMs, startMs);
    }
}

void tst_CommonTelemetryForceCalculator::touchdownWithoutActiveJoltChangesNothing()
{
    EffectsSettings settings;
    setShaker(settings.rudder.landingJolt, 100, 20);
    // Configured but inactive, so arming must not touch it.
    settings.rudder.landingJolt.active = false;
    CommonTelemetryForceCalculator calculator;
    calculator.startLandingJolt({1000, 300, 5}, settings);
    // Every axis, including those never configured, keeps its initial jolt state.
    for (int axis = 0; axis < 4; ++axis) {
        QCOMPARE(calculator.joltState(axis).amplitude, 0.f);
        QCOMPARE(calculator.joltState(axis).startMs, qint64(0));
    }
}

void tst_CommonTelemetryForceCalculator::throttleAxisNeverGetsAJolt()
{
    EffectsSettings settings;
    setShaker(settings.throttleCollective.landingJolt, 100, 20);
    CommonTelemetryForceCalculator calculator;
    calculator.startLandingJolt({1000, 300, 5}, settings);
    // Axis 3 is not armed even with an active jolt.
    QCOMPARE(calculator.joltState(3).amplitude, 0.f);
    AxisForces out;
    for (qint64 time = 1000; time < 1200; time += 10)
        calculator.calculateAxisForces(out, 3, time, 0, flight(), settings);
    QCOMPARE(out.vibration, 0.f);
}

void tst_CommonTelemetryForceCalculator::nonFiniteResultsLeaveAsZero_data()
{
    QTest::addColumn<QString>("fault");
    QTest::newRow("NaN G force") << "nanG";
    QTest::newRow("infinite angle of attack") << "infAoa";
    QTest::newRow("NaN airspeed") << "nanAirspeed";
    QTest::newRow("overflowing strengths") << "hugeStrength";
    QTest::newRow("infinite position") << "infPosition";
}

void tst_CommonTelemetryForceCalculator::nonFiniteResultsLeaveAsZero()
{
    QFETCH(QString, fault);
    EffectsSettings settings;
    settings.elevator = everyEffect();
    Telemetry t = flight();
    float position = 0.5f;
    // One fault per row; hugeStrength is the final branch, which sets FLT_MAX on a spring and two
    // shakers so their products overflow.
    if (fault == "nanG")
        t.gForce = std::nanf("");
    else if (fault == "infAoa")
        t.aoa = INFINITY;
    else if (fault == "nanAirspeed")
        t.setAirspeed(std::nanf(""));
    else if (fault == "infPosition")
        position = INFINITY;
    else
        for (SimpleEffectSettings *record :
             {static_cast<SimpleEffectSettings *>(&settings.elevator.simpleSpring),
              static_cast<SimpleEffectSettings *>(&settings.elevator.gearShaker),
              static_cast<SimpleEffectSettings *>(&settings.elevator.flapsShaker)})
            record->totalEffectStrength = FLT_MAX;
    CommonTelemetryForceCalculator calculator;
    // Armed at 0 so the jolt runs during the ticks along with the fault.
    calculator.startLandingJolt({0, 250, 3}, settings);
    for (qint64 time = 0; time < 500; time += 10) {
        AxisForces out;
        calculator.calculateAxisForces(out, 1, time, position, t, settings);
        // Only finiteness is checked, on all three outputs.
        QVERIFY2(std::isfinite(out.force) && std::isfinite(out.vibration) &&
                     std::isfinite(out.springGain),
                 qPrintable(QString("at %1 ms: %2").arg(time).arg(describe(out))));
    }
}

void tst_CommonTelemetryForceCalculator::axisOutsideZeroToThreeIsIgnored()
{
    EffectsSettings settings;
    for (int axis = 0; axis < 4; ++axis)
        settings.axis(axis) = everyEffect();
    CommonTelemetryForceCalculator calculator;
    // Indices below 0 and above 3 must produce all zeros, even with every axis configured.
    for (int axis : {-1, 4, 1000}) {
        AxisForces out;
        calculator.calculateAxisForces(out, axis, 100, 0.5f, flight(), settings);
        QVERIFY2(out.force == 0 && out.vibration == 0 && out.springGain == 0,
                 qPrintable(describe(out)));
    }
}

void tst_CommonTelemetryForceCalculator::simulatorStepsChangeNothing()
{
    QObject owner;
    // All five are parented to owner, which frees them when it goes out of scope.
    MSFSTelemetryForceCalculator *msfs = new MSFSTelemetryForceCalculator(&owner);
    DCSTelemetryForceCalculator *dcs = new DCSTelemetryForceCalculator(&owner);
    ShturmovikTelemetryForceCalculator *il2 = new ShturmovikTelemetryForceCalculator(&owner);
    WarthunderForceCalculator *warthunder = new WarthunderForceCalculator(&owner);
    CondorTelemetryForceCalculator *condor = new CondorTelemetryForceCalculator(&owner);
    QCOMPARE(owner.children().size(), 5);
    AxisForces out{1, 2, 3};
    for (int axis = 0; axis < 4; ++axis) {
        // Each simulator's step runs on all four axes and must leave {1, 2, 3} untouched.
        msfs->calculateSpecificForces(out, axis, 10);
        dcs->calculateSpecificForces(out, axis, 10);
        il2->calculateSpecificForces(out, axis, 10);
        warthunder->calculateSpecificForces(out, axis, 10);
        condor->calculateSpecificForces(out, axis, 10);
    }
    QVERIFY2(out.force == 1 && out.vibration == 2 && out.springGain == 3,
             qPrintable(describe(out)));
}

QTEST_GUILESS_MAIN(tst_CommonTelemetryForceCalculator)
#include "tst_CommonTelemetryForceCalculator.moc"
