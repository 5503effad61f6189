/*
 * Tests AxisForces, which holds one axis's force, vibration and spring gain, by calling one apply
 * method at a time on a fresh or preset value. Each case checks the result against numbers worked
 * out from hand-built settings. Springs add to force and replace springGain. Shakers write
 * vibration and advance a phase kept in a ShakerState between calls, stepping by the time since
 * its lastMs. Jitter comes from the shared jitterGenerator and jitterDistribution, which init
 * reseeds before every case so the draws repeat.
 */
#include "AirflowInput.h"
#include "AirflowSpringSettings.h"
#include "AoAShakerSettings.h"
#include "AxisForces.h"
#include "JitterDistribution.h"
#include "JitterGenerator.h"
#include "LandingJoltSettings.h"
#include "LandingJoltState.h"
#include "ShakerDrive.h"
#include "ShakerInput.h"
#include "ShakerState.h"
#include "SimpleSpringSettings.h"

#include <QtTest>
#include <cmath>

// Lets AirflowInput be a QTest data column, as in the airflow rows.
Q_DECLARE_METATYPE(AirflowInput)

class tst_AxisForces : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void curveSpringPushesAgainstTheDeflection_data();
    void curveSpringPushesAgainstTheDeflection();
    void telemetrySpringScalesWithThePosition();
    void weightPullsWithTheGForce();
    void airflowSpringFollowsAirspeedThrustAndAngle_data();
    void airflowSpringFollowsAirspeedThrustAndAngle();
    void shakerPhaseAdvancesAndWrapsWithoutDrawAtExactlyOne();
    void shakerShortPeriodAdvancesByTheRemainder();
    void shakerWrapPastOneDrawsAmplitudeThenFrequencyJitter();
    void shakerWithoutAValidPeriodSkipsTheStep_data();
    void shakerWithoutAValidPeriodSkipsTheStep();
    void shakerFrequencyJitterBelowMinusOneIsReplaced();
    void speedShakerScalesWithValueSpeedAndStrength_data();
    void speedShakerScalesWithValueSpeedAndStrength();
    void aoaShakerFrequencyFollowsAirspeedNotAngle();
    void landingJoltFadesOverTheEffectTime_data();
    void landingJoltFadesOverTheEffectTime();
    void landingJoltWithoutPositiveEffectTimeNeverShakes_data();
    void landingJoltWithoutPositiveEffectTimeNeverShakes();
};

namespace {

// Relative tolerance of 1e-4 of the expected magnitude, but never tighter than 1e-4 absolute, so
// expected values at or near zero still allow float rounding.
bool near(float value, float expected)
{
    return std::abs(value - expected) <= 1e-4f * std::max(1.f, std::abs(expected));
}

// out = in / 10 over -100..100.
SimpleSpringSettings linearSpring(float strength)
{
    SimpleSpringSettings spring;
    spring.active = true;
    // At strength 50 the tests expect half the curve value, e.g. deflection 50 reads 5 on the
    // curve and gives a 2.5 term.
    spring.totalEffectStrength = strength;
    for (int i = 0; i < PointCurve::pointCount; ++i)
        spring.curve.points[i] = {-100.f + 20 * i, -10.f + 2 * i};
    return spring;
}

GenericShakerSettings speedShaker(float strength, EffectRange speed, EffectRange frequency)
{
    // Only activity, strength and the two ranges are set; every other field keeps its default.
    GenericShakerSettings shaker;
    shaker.active = true;
    shaker.totalEffectStrength = strength;
    shaker.speed = speed;
    shaker.frequency = frequency;
    return shaker;
}

} // namespace

void tst_AxisForces::init()
{
    // Seed 1 with the distribution's cached state cleared makes every case draw the same jitter,
    // which the wrap test replays with its own generator seeded 1.
    jitterGenerator.seed(1);
    jitterDistribution.reset();
}

void tst_AxisForces::curveSpringPushesAgainstTheDeflection_data()
{
    QTest::addColumn<float>("deflection");
    QTest::addColumn<float>("force");
    QTest::addColumn<float>("gain");
    // The 2.5 push is opposite the deflection, and the gain is its magnitude.
    QTest::newRow("right") << 50.f << -2.5f << 2.5f;
    QTest::newRow("left") << -50.f << 2.5f << 2.5f;
    // 300 lies past the last curve point, so the curve holds its end value 10, halved to 5.
    QTest::newRow("beyond the curve holds its end") << 300.f << -5.f << 5.f;
}

void tst_AxisForces::curveSpringPushesAgainstTheDeflection()
{
    QFETCH(float, deflection);
    QFETCH(float, force);
    QFETCH(float, gain);
    // Force starts at 1 and springGain at 7. Expecting 1 + force but only gain shows the spring
    // adds to force and replaces springGain.
    AxisForces out{1, 0, 7};
    out.applyCurveSpring(deflection, linearSpring(50));
    QCOMPARE(out.force, 1 + force);
    QCOMPARE(out.springGain, gain);
}

void tst_AxisForces::telemetrySpringScalesWithThePosition()
{
    AxisForces out;
    // The curve maps -40 to -4; at strength 50 that is a gain of 2, and the expected force 1
    // equals -(-4 × 0.5) × 0.5 for position 0.5.
    out.applyTelemetrySpring(-40, 0.5f, linearSpring(50));
    QCOMPARE(out.springGain, 2.f);
    QCOMPARE(out.force, 1.f);
}

void tst_AxisForces::weightPullsWithTheGForce()
{
    AxisForces out;
    // Strength 50 at 1.5 g is expected to give -7.5, and springGain stays at its default 0, so
    // weight does not count as a spring.
    out.applyWeight({true, 50}, 1.5f);
    QCOMPARE(out.force, -7.5f);
    QCOMPARE(out.springGain, 0.f);
}

void tst_AxisForces::airflowSpringFollowsAirspeedThrustAndAngle_data()
{
    QTest::addColumn<float>("attenuationStrength");
    QTest::addColumn<float>("start");
    QTest::addColumn<float>("end");
    QTest::addColumn<float>("airspeedForce");
    QTest::addColumn<float>("thrustForce");
    QTest::addColumn<float>("influence");
    QTest::addColumn<AirflowInput>("input");
    QTest::addColumn<float>("force");
    QTest::addColumn<float>("gain");
    // Full deflection is 30 degrees, where the angle factor sinDeg(30) / sinDeg(30) is 1.
    QTest::newRow("E 0, below start") << 0.f << 500.f << 1000.f << 100.f << 0.f << 0.f
                                      << AirflowInput{1, 250, 0, 0} << -12.5f << 12.5f;
    // With attenuation 0 the expected values follow airspeedForce × (airspeed / start)² / 2: 250
    // gives 100 × 0.25 / 2 = 12.5, and 750 gives 100 × 2.25 / 2 = 112.5.
    QTest::newRow("E 0, between the airspeeds grows with the square")
        << 0.f << 500.f << 1000.f << 100.f << 0.f << 0.f << AirflowInput{1, 750, 0, 0} << -112.5f
        << 112.5f;
    // Start 200 and airspeed 1000 give a gain of 100 × 25 / 2 = 1250, but the force is expected to
    // stop at -500.
    QTest::newRow("E 0, limited to 500 in the force only")
        << 0.f << 200.f << 1000.f << 100.f << 0.f << 0.f << AirflowInput{1, 1000, 0, 0} << -500.f
        << 1250.f;
    // Below the start airspeed full attenuation gives the same as attenuation 0.
    QTest::newRow("E 100, below start") << 100.f << 500.f << 1000.f << 100.f << 0.f << 0.f
                                        << AirflowInput{1, 250, 0, 0} << -12.5f << 12.5f;
    // At the start airspeed the expected value is 50, half of airspeedForce.
    QTest::newRow("E 100, at start half the force")
        << 100.f << 500.f << 1000.f << 100.f << 0.f << 0.f << AirflowInput{1, 500, 0, 0} << -50.f
        << 50.f;
    // Between 50 at start and 100 at end, the midpoint is expected at 87.5, above the straight
    // line's 75.
    QTest::newRow("E 100, middle along the curve")
        << 100.f << 500.f << 1000.f << 100.f << 0.f << 0.f << AirflowInput{1, 750, 0, 0} << -87.5f
        << 87.5f;
    QTest::newRow("E 100, end the full force") << 100.f << 500.f << 1000.f << 100.f << 0.f << 0.f
                                               << AirflowInput{1, 1000, 0, 0} << -100.f << 100.f;
    // Half of each shape: (112.5 + 87.5) / 2 = 100.
    QTest::newRow("E 50 blends both") << 50.f << 500.f << 1000.f << 100.f << 0.f << 0.f
                                      << AirflowInput{1, 750, 0, 0} << -100.f << 100.f;
    // With airspeedForce 0 only thrust counts: thrustForce 100 at airflow 100 and no airspeed
    // gives 50.
    QTest::newRow("thrust at standstill") << 100.f << 500.f << 1000.f << 0.f << 100.f << 0.f
                                          << AirflowInput{1, 0, 100, 0} << -50.f << 50.f;
    // Airspeed 250 with half the airflow is expected to bring the thrust term down to 18.75.
    QTest::newRow("thrust fades with airspeed") << 100.f << 500.f << 1000.f << 0.f << 100.f << 0.f
                                                << AirflowInput{1, 250, 50, 0} << -18.75f << 18.75f;
    // A position of 2 gives exactly the values of position 1.
    QTest::newRow("position beyond 1 deflects 30 degrees")
        << 0.f << 500.f << 1000.f << 100.f << 0.f << 0.f << AirflowInput{2, 250, 0, 0} << -12.5f
        << 12.5f;
    // -3 acts like -1: the airspeed term 12.5 and the thrust term 18.75 both flip sign and add,
    // and the gain is their sum.
    QTest::newRow("position below -1 deflects -30 degrees")
        << 0.f << 500.f << 1000.f << 100.f << 100.f << 0.f << AirflowInput{-3, 250, 50, 0}
        << 12.5f + 18.75f << 12.5f + 18.75f;
    // Half the position scales only the force, by a factor a little over one half; the gain stays
    // 12.5.
    QTest::newRow("half deflection, 15 degrees")
        << 0.f << 500.f << 1000.f << 100.f << 0.f << 0.f << AirflowInput{0.5f, 250, 0, 0}
        << -12.5f * 0.2578f / 0.5f << 12.5f;
    // Influence 100 with a local angle of attack of 30 shrinks the force to about a quarter and
    // leaves the gain at 12.5.
    QTest::newRow("local angle of attack turns the spring")
        << 0.f << 500.f << 1000.f << 100.f << 0.f << 100.f << AirflowInput{1, 250, 0, 30}
        << -12.5f * 0.1302f / 0.5f << 12.5f;
    // With attenuation 0 and start 0 there is no range to grow over, and both results are expected
    // to be 0.
    QTest::newRow("start airspeed 0 has no growth phase")
        << 0.f << 0.f << 1000.f << 100.f << 0.f << 0.f << AirflowInput{1, 300, 0, 0} << 0.f << 0.f;
    // With both airspeeds 0 and attenuation 100, any nonzero airspeed gets the full airspeedForce.
    QTest::newRow("both airspeeds 0 attenuate fully when moving")
        << 100.f << 0.f << 0.f << 100.f << 0.f << 0.f << AirflowInput{1, 500, 0, 0} << -100.f
        << 100.f;
    // At standstill with both airspeeds 0 even thrust gives nothing.
    QTest::newRow("both airspeeds 0 at standstill")
        << 100.f << 0.f << 0.f << 100.f << 100.f << 0.f << AirflowInput{1, 0, 100, 0} << 0.f << 0.f;
    // With start and end both 400, below them the growth term applies: 100 × (300/400)² / 2 =
    // 28.125.
    QTest::newRow("equal airspeeds below them")
        << 100.f << 400.f << 400.f << 100.f << 0.f << 0.f << AirflowInput{1, 300, 0, 0} << -28.125f
        << 28.125f;
    // Above them the full force applies, since there is no range to blend over.
    QTest::newRow("equal airspeeds above them") << 100.f << 400.f << 400.f << 100.f << 0.f << 0.f
                                                << AirflowInput{1, 500, 0, 0} << -100.f << 100.f;
}

void tst_AxisForces::airflowSpringFollowsAirspeedThrustAndAngle()
{
    QFETCH(float, attenuationStrength);
    QFETCH(float, start);
    QFETCH(float, end);
    QFETCH(float, airspeedForce);
    QFETCH(float, thrustForce);
    QFETCH(float, influence);
    QFETCH(AirflowInput, input);
    QFETCH(float, force);
    QFETCH(float, gain);
    AirflowSpringSettings settings;
    settings.active = true;
    settings.totalEffectStrength = 100;
    // Airspeeds go through setAttenuationAirspeeds, so the rows with start 0 or start equal to end
    // test the pair as the setter stores it.
    settings.setAttenuationAirspeeds(start, end);
    settings.attenuationStrength = attenuationStrength;
    settings.airspeedForce = airspeedForce;
    settings.thrustForce = thrustForce;
    settings.localAoaInfluenceStrength = influence;
    AxisForces out;
    out.applyAirflowSpring(settings, input);
    // The angle factor comes from sines, so these rows compare with near rather than exactly.
    QVERIFY2(near(out.force, force),
             qPrintable(QString("force %1, expected %2").arg(out.force).arg(force)));
    QVERIFY2(near(out.springGain, gain),
             qPrintable(QString("spring gain %1, expected %2").arg(out.springGain).arg(gain)));
}

void tst_AxisForces::shakerPhaseAdvancesAndWrapsWithoutDrawAtExactlyOne()
{
    ShakerState state;
    AxisForces out;
    // At 20 Hz the 50 ms period takes five 10 ms steps of 0.2 each; the fifth lands on 1 and is
    // expected as 0.
    const float phases[] = {0.2f, 0.4f, 0.6f, 0.8f, 0.f, 0.2f};
    // The wave is +amplitude in the first half of the phase and -amplitude in the second, and
    // phase 0 counts as the first half.
    const float waves[] = {3, 3, -3, -3, 3, 3};
    for (int tick = 0; tick < 6; ++tick) {
        // Cleared each tick so each check sees only that tick's wave.
        out.vibration = 0;
        // Times run 10, 20 … 60 ms, and the first step is measured from lastMs 0.
        out.applyShaker(state, {10 * (tick + 1), 20, 3});
        QVERIFY2(near(state.phase, phases[tick]),
                 qPrintable(QString("tick %1: phase %2").arg(tick).arg(state.phase)));
        QCOMPARE(out.vibration, waves[tick]);
        QCOMPARE(state.lastMs, qint64(10 * (tick + 1)));
    }
    // Landing exactly on 1 wraps without a draw, so both jitters keep their initial 0.
    QCOMPARE(state.amplitudeJitter, 0.f);
    QCOMPARE(state.frequencyJitter, 0.f);
}

void tst_AxisForces::shakerShortPeriodAdvancesByTheRemainder()
{
    // 140 Hz is a 7 ms period: a 10 ms step taken modulo 8 advances the phase by 2/7.
    ShakerState state;
    AxisForces out;
    // lastMs starts at 0, so this call steps 10 ms.
    out.applyShaker(state, {10, 140, 1});
    QVERIFY2(near(state.phase, 2.f / 7), qPrintable(QString::number(state.phase)));
    // The step is measured from the lastMs 10 the first call stored, again 10 ms.
    out.applyShaker(state, {20, 140, 1});
    QVERIFY2(near(state.phase, 4.f / 7), qPrintable(QString::number(state.phase)));
}

void tst_AxisForces::shakerWrapPastOneDrawsAmplitudeThenFrequencyJitter()
{
    ShakerState state;
    // 0.9 + 0.2 wraps to 0.1.
    state.phase = 0.9f;
    AxisForces out;
    out.applyShaker(state, {10, 20, 1});
    QVERIFY(near(state.phase, 0.1f));
    // This tick's amplitude is still unjittered; the draw happens at the wrap and affects later
    // ticks.
    QCOMPARE(out.vibration, 1.f);
    // A generator seeded 1 like init and a fresh distribution replay the first two draws:
    // amplitude jitter takes the first and frequency jitter the second.
    JitterGenerator generator(1);
    JitterDistribution distribution;
    const float first = distribution(generator);
    const float second = distribution(generator);
    QCOMPARE(state.amplitudeJitter, first);
    QCOMPARE(state.frequencyJitter, second);
    out.vibration = 0;
    out.applyShaker(state, {20, 20, 1});
    // The next tick's amplitude 1 is scaled by 1 + amplitudeJitter.
    QCOMPARE(out.vibration, 1 + first);
}

void tst_AxisForces::shakerWithoutAValidPeriodSkipsTheStep_data()
{
    QTest::addColumn<float>("frequency");
    QTest::newRow("0 Hz") << 0.f;
    QTest::newRow("negative") << -5.f;
    // 1000.5 Hz has a period under 1 ms.
    QTest::newRow("above 1000 Hz") << 1000.5f;
    QTest::newRow("5000 Hz") << 5000.f;
    // 1e-9 Hz is a period of 1e12 ms, past the range of int.
    QTest::newRow("period beyond int") << 1e-9f;
    QTest::newRow("NaN") << std::nanf("");
    QTest::newRow("infinite") << INFINITY;
}

void tst_AxisForces::shakerWithoutAValidPeriodSkipsTheStep()
{
    QFETCH(float, frequency);
    ShakerState state;
    state.phase = 0.3f;
    state.lastMs = 40;
    AxisForces out;
    // lastMs 40 to 50 is a 10 ms step that must be dropped entirely.
    out.applyShaker(state, {50, frequency, 2});
    QCOMPARE(out.vibration, 0.f);
    QCOMPARE(state.phase, 0.3f);
    // lastMs still moves on to 50, so the next valid step is measured from there.
    QCOMPARE(state.lastMs, qint64(50));
    QCOMPARE(state.frequencyJitter, 0.f);
    // 20 Hz for 10 ms adds 0.2 to 0.3, giving 0.5; a step counted from 40 would give 0.7.
    out.applyShaker(state, {60, 20, 2});
    QVERIFY2(near(state.phase, 0.5f), qPrintable(QString::number(state.phase)));
}

void tst_AxisForces::shakerFrequencyJitterBelowMinusOneIsReplaced()
{
    ShakerState state;
    // Jitter below -1 is expected to give no vibration on this tick and to be redrawn above -1.
    state.frequencyJitter = -1.5f;
    AxisForces out;
    out.applyShaker(state, {10, 20, 2});
    QCOMPARE(out.vibration, 0.f);
    QVERIFY2(state.frequencyJitter > -1, qPrintable(QString::number(state.frequencyJitter)));
    out.applyShaker(state, {20, 20, 2});
    // With the redrawn jitter the next tick vibrates.
    QVERIFY(out.vibration != 0);
}

void tst_AxisForces::speedShakerScalesWithValueSpeedAndStrength_data()
{
    QTest::addColumn<float>("airspeed");
    QTest::addColumn<float>("value");
    QTest::addColumn<float>("vibration");
    QTest::addColumn<float>("phase");
    // Speed range 100..300 km/h, frequency 10..30 Hz, strength 80 %; first step 10 ms.
    QTest::newRow("below the speed range: silent at the lowest frequency")
        << 50.f << 100.f << 0.f << 0.1f;
    // At 50 the frequency stays at the bottom 10 Hz, a 100 ms period, so 10 ms adds 0.1. At 200 it
    // is the middle 20 Hz, a 50 ms period, adding 0.2.
    QTest::newRow("middle of the range, half extended") << 200.f << 50.f << 0.4f << 0.2f;
    // Past the speed range the frequency is 30 Hz; 1000 / 30 truncates to a 33 ms period, so 10 ms
    // adds 10/33.
    QTest::newRow("top of the range, on ground") << 400.f << 100.f << 1.6f << 10.f / 33;
    // Value 0 silences the shaker, but the phase still advances.
    QTest::newRow("retracted") << 400.f << 0.f << 0.f << 10.f / 33;
}

void tst_AxisForces::speedShakerScalesWithValueSpeedAndStrength()
{
    QFETCH(float, airspeed);
    QFETCH(float, value);
    QFETCH(float, vibration);
    QFETCH(float, phase);
    ShakerState state;
    AxisForces out;
    // Input is time 10 ms, the row's airspeed and the row's value.
    out.applySpeedShaker(speedShaker(80, {100, 300, 0}, {10, 30, 0}), state, {10, airspeed, value});
    QVERIFY2(near(out.vibration, vibration), qPrintable(QString::number(out.vibration)));
    QVERIFY2(near(state.phase, phase), qPrintable(QString::number(state.phase)));
}

void tst_AxisForces::aoaShakerFrequencyFollowsAirspeedNotAngle()
{
    AoAShakerSettings settings;
    settings.active = true;
    settings.totalEffectStrength = 100;
    settings.speed = {0, 200, 0};
    settings.frequency = {0, 100, 0};
    settings.aoa = {10, 20, 0};
    ShakerState state;
    AxisForces out;
    // Airspeed 100 of the 0..200 range gives 50 Hz, a 20 ms period, so 10 ms is half a phase;
    // angle 15, midway through 10..20, gives 0.5.
    out.applyAoaShaker(settings, state, {10, 100, 15});
    QCOMPARE(state.phase, 0.5f);
    QCOMPARE(out.vibration, 0.5f);
    ShakerState other;
    AxisForces quiet;
    // Angle 5 lies below its range: the phase still advances with airspeed, but there is no
    // vibration.
    quiet.applyAoaShaker(settings, other, {10, 100, 5});
    QCOMPARE(other.phase, 0.5f);
    QCOMPARE(quiet.vibration, 0.f);
}

void tst_AxisForces::landingJoltFadesOverTheEffectTime_data()
{
    QTest::addColumn<qint64>("timeMs");
    QTest::addColumn<float>("joltAmplitude");
    QTest::addColumn<float>("vibration");
    QTest::addColumn<bool>("steps");
    // Armed at 1000 ms for 250 ms, strength 50 %, 20 Hz.
    QTest::newRow("arming tick is silent but steps") << qint64(1000) << 0.5f << 0.f << true;
    // The expected magnitudes are amplitude × the remaining share of 250 ms: 0.5 × 200/250 = 0.4
    // at 50 ms and 0.5 × 100/250 = 0.2 at 150 ms.
    QTest::newRow("50 ms in") << qint64(1050) << 0.5f << 0.4f << true;
    QTest::newRow("150 ms in") << qint64(1150) << 0.5f << 0.2f << true;
    // 3 × 0.4 = 1.2 is expected capped at 1.
    QTest::newRow("strong jolt saturates") << qint64(1150) << 3.f << 1.f << true;
    // 0.5 × 1/250 = 0.002.
    QTest::newRow("last millisecond") << qint64(1249) << 0.5f << 0.002f << true;
    // At the end of the window, or before its start, the jolt's shaker is not stepped at all.
    QTest::newRow("over") << qint64(1250) << 0.5f << 0.f << false;
    QTest::newRow("before it began") << qint64(990) << 0.5f << 0.f << false;
}

void tst_AxisForces::landingJoltFadesOverTheEffectTime()
{
    QFETCH(qint64, timeMs);
    QFETCH(float, joltAmplitude);
    QFETCH(float, vibration);
    QFETCH(bool, steps);
    LandingJoltSettings settings;
    // Assigning through the base reference replaces only the GenericShakerSettings part, so
    // LandingJoltSettings keeps its own fields such as effectTime at their defaults.
    static_cast<GenericShakerSettings &>(settings) = speedShaker(50, {0, 100, 0}, {20, 20, 0});
    LandingJoltState jolt;
    jolt.startMs = 1000;
    jolt.amplitude = joltAmplitude;
    AxisForces out;
    out.applyLandingJolt(settings, jolt, {timeMs, 100, 0});
    // The wave's sign depends on the phase, so only the magnitude is compared.
    QVERIFY2(near(std::abs(out.vibration), vibration),
             qPrintable(QString("vibration %1, expected %2").arg(out.vibration).arg(vibration)));
    // A stepped shaker records the tick time; an unstepped one keeps its initial 0.
    QCOMPARE(jolt.shaker.lastMs, steps ? timeMs : qint64(0));
}

void tst_AxisForces::landingJoltWithoutPositiveEffectTimeNeverShakes_data()
{
    QTest::addColumn<qint64>("effectTime");
    QTest::newRow("zero") << qint64(0);
    QTest::newRow("negative") << qint64(-5);
}

void tst_AxisForces::landingJoltWithoutPositiveEffectTimeNeverShakes()
{
    QFETCH(qint64, effectTime);
    LandingJoltSettings settings;
    static_cast<GenericShakerSettings &>(settings) = speedShaker(100, {0, 100, 0}, {20, 20, 0});
    // Only effectTime changes; activity, strength and ranges would otherwise let the jolt run.
    settings.effectTime = effectTime;
    LandingJoltState jolt;
    jolt.startMs = 1000;
    jolt.amplitude = 10;
    AxisForces out;
    // Ten ticks from the arming time, none of which may step the shaker.
    for (qint64 time = 1000; time < 1100; time += 10)
        out.applyLandingJolt(settings, jolt, {time, 100, 0});
    QCOMPARE(out.vibration, 0.f);
    QCOMPARE(jolt.shaker.lastMs, qint64(0));
}

QTEST_GUILESS_MAIN(tst_AxisForces)
#include "tst_AxisForces.moc"
