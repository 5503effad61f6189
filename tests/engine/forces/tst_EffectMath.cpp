/*
 * Checks the engine's effect arithmetic against hand-worked numbers. It covers the sine table and
 * the degree-based sine and cosine read from it, the ease curve, and how EffectRange maps a value
 * to a 0..1 position and a position back to a curved value. It also covers the square wave and the
 * per-axis blend of two Forces records. Each data-driven slot has a matching _data function that
 * QtTest runs first, and the slot reads each row with QFETCH.
 */
#include "EffectMath.h"
#include "EffectRange.h"
#include "Forces.h"

#include <QtTest>
#include <cfloat>
#include <cmath>

class tst_EffectMath : public QObject
{
    Q_OBJECT

private slots:
    void sinTableHoldsTheSineOfEveryTenDegrees();
    void sinDegInterpolatesTheTable_data();
    void sinDegInterpolatesTheTable();
    void sinDegStaysInsideTheTableForAnyFloat();
    void cosDegIsTheShiftedSine();
    void easeShapesThePosition_data();
    void easeShapesThePosition();
    void rangePositionIsLimitedAndDefinedForEmptyRanges_data();
    void rangePositionIsLimitedAndDefinedForEmptyRanges();
    void rangeValueFollowsTheCurvature_data();
    void rangeValueFollowsTheCurvature();
    void squareWaveIsPositiveForTheFirstHalf();
    void blendForcesInterpolatesEveryComponent();
};

void tst_EffectMath::sinTableHoldsTheSineOfEveryTenDegrees()
{
    for (int i = 0; i < sinTableSize; ++i) {
        // Entry i must be the sine of 10 * i degrees rounded to four decimals; for example, entry
        // 1 is sin 10° = 0.17365, which rounds to 0.1736.
        const double expected = std::round(std::sin(10 * i * M_PI / 180) * 10000) / 10000;
        QVERIFY2(
            std::abs(sinTable[i] - expected) < 1e-6,
            qPrintable(QString("entry %1 is %2, not %3").arg(i).arg(sinTable[i]).arg(expected)));
    }
    // Index 36 is 360 degrees, so the table covers one full turn, and its zero crossings at 0, 180
    // and 360 degrees are checked on their own.
    QCOMPARE(sinTable[0], 0.f);
    QCOMPARE(sinTable[18], 0.f);
    QCOMPARE(sinTable[36], 0.f);
}

void tst_EffectMath::sinDegInterpolatesTheTable_data()
{
    QTest::addColumn<float>("degrees");
    QTest::addColumn<float>("expected");
    QTest::newRow("0") << 0.f << 0.f;
    QTest::newRow("30") << 30.f << 0.5f;
    QTest::newRow("90") << 90.f << 1.f;
    // Between entries the value is linear: 5 degrees is halfway from 0 to 0.1736, giving 0.0868.
    QTest::newRow("5 interpolates") << 5.f << 0.0868f;
    QTest::newRow("270") << 270.f << -1.f;
    QTest::newRow("-30") << -30.f << -0.5f;
    QTest::newRow("390 wraps") << 390.f << 0.5f;
    // 359.5 lies between the entries for 350 (-0.1736) and 360 (0), at 0.95 of the step, so the
    // result is -0.1736 * 0.05 = -0.00868.
    QTest::newRow("359.5 interpolates to the last entry") << 359.5f << -0.00868f;
    // A tiny negative angle must land on 0 after wrapping; in float, 360 - 1e-6 rounds to 360
    // itself, which is also a zero entry.
    QTest::newRow("just below 0 wraps to 0") << -1e-6f << 0.f;
    // 1e7 is 27777 * 360 + 280, and sin 280 = -sin 80 = -0.9848.
    QTest::newRow("1e7 wraps like 280") << 1e7f << -0.9848f;
    // -16777215 is -46604 * 360 + 225; 225 falls between the entries for 220 (-0.6428) and 230
    // (-0.7660), so the expected value is their midpoint, -0.7044, not sin 225 itself.
    QTest::newRow("-16777215 wraps like 225") << -16777215.f << -0.7044f;
    // 1e10 is exact in float and equals 27777777 * 360 + 280.
    QTest::newRow("1e10 wraps like 280") << 1e10f << -0.9848f;
    QTest::newRow("-1e10 wraps like 80") << -1e10f << 0.9848f;
    // NaN and the infinities have no angle, and the expected result for each is 0.
    QTest::newRow("NaN") << std::nanf("") << 0.f;
    QTest::newRow("infinity") << INFINITY << 0.f;
    QTest::newRow("minus infinity") << -INFINITY << 0.f;
}

void tst_EffectMath::sinDegInterpolatesTheTable()
{
    QFETCH(float, degrees);
    QFETCH(float, expected);
    const float value = sinDeg(degrees);
    QVERIFY2(
        std::abs(value - expected) < 1e-6,
        qPrintable(QString("sinDeg(%1) = %2, expected %3").arg(degrees).arg(value).arg(expected)));
}

void tst_EffectMath::sinDegStaysInsideTheTableForAnyFloat()
{
    // Extremes, subnormals, values beyond 32-bit integer range and angles a hair below a full turn
    // must all give a finite result in [-1, 1].
    for (float x : {FLT_MAX, -FLT_MAX, FLT_MIN, -FLT_MIN, -FLT_TRUE_MIN, 2147483648.f,
                    -2147483904.f, 359.99997f, -359.99997f, -0.f}) {
        const float value = sinDeg(x);
        QVERIFY2(std::isfinite(value) && std::abs(value) <= 1,
                 qPrintable(QString("sinDeg(%1) = %2").arg(x).arg(value)));
    }
}

void tst_EffectMath::cosDegIsTheShiftedSine()
{
    // cos 60 = sin 150 = 0.5, and a NaN angle gives 0 just as in sinDeg.
    QCOMPARE(cosDeg(0), 1.f);
    QCOMPARE(cosDeg(60), 0.5f);
    QCOMPARE(cosDeg(180), -1.f);
    QCOMPARE(cosDeg(std::nanf("")), 0.f);
}

void tst_EffectMath::easeShapesThePosition_data()
{
    QTest::addColumn<float>("t");
    QTest::addColumn<float>("k");
    QTest::addColumn<float>("expected");
    QTest::newRow("linear") << 0.5f << 0.f << 0.5f;
    // For |k| of 1 and above, the curve is fully cubic: 0.5^3 = 0.125 for positive k, and 1 -
    // 0.5^3 = 0.875 for negative k.
    QTest::newRow("cubic above 1") << 0.5f << 2.f << 0.125f;
    QTest::newRow("inverse cubic below -1") << 0.5f << -2.f << 0.875f;
    // The k = ±0.5 rows weight linear t and the cubic by |k|: 0.5 * 0.5 + 0.5 * 0.125 = 0.3125,
    // and 0.5 * 0.5 + 0.5 * 0.875 = 0.6875.
    QTest::newRow("half cubic") << 0.5f << 0.5f << 0.3125f;
    QTest::newRow("half inverse cubic") << 0.5f << -0.5f << 0.6875f;
    QTest::newRow("k = 1 is cubic") << 0.5f << 1.f << 0.125f;
    QTest::newRow("k = -1 is inverse cubic") << 0.5f << -1.f << 0.875f;
    QTest::newRow("start stays 0") << 0.f << 0.7f << 0.f;
    QTest::newRow("end stays 1") << 1.f << -0.3f << 1.f;
}

void tst_EffectMath::easeShapesThePosition()
{
    QFETCH(float, t);
    QFETCH(float, k);
    QFETCH(float, expected);
    QCOMPARE(ease(t, k), expected);
}

void tst_EffectMath::rangePositionIsLimitedAndDefinedForEmptyRanges_data()
{
    QTest::addColumn<float>("min");
    QTest::addColumn<float>("max");
    QTest::addColumn<float>("value");
    QTest::addColumn<float>("expected");
    // The expected positions follow (value - min) / (max - min) limited to [0, 1]; in the inverted
    // range, (25 - 100) / (0 - 100) = 0.75.
    QTest::newRow("inside") << 0.f << 100.f << 50.f << 0.5f;
    QTest::newRow("below") << 0.f << 100.f << -10.f << 0.f;
    QTest::newRow("above") << 0.f << 100.f << 150.f << 1.f;
    QTest::newRow("inverted range") << 100.f << 0.f << 25.f << 0.75f;
    // An empty range acts as a step: at or below the threshold the position is 0, and above it the
    // position is 1.
    QTest::newRow("empty range, at the threshold") << 50.f << 50.f << 50.f << 0.f;
    QTest::newRow("empty range, below") << 50.f << 50.f << 49.f << 0.f;
    QTest::newRow("empty range, above") << 50.f << 50.f << 51.f << 1.f;
    QTest::newRow("NaN value") << 0.f << 100.f << std::nanf("") << 0.f;
    QTest::newRow("infinite value") << 0.f << 100.f << INFINITY << 1.f;
    // Here the quotient is inf / inf, and the row expects the same 0 that a NaN value gives.
    QTest::newRow("infinite range") << -INFINITY << INFINITY << 3.f << 0.f;
}

void tst_EffectMath::rangePositionIsLimitedAndDefinedForEmptyRanges()
{
    QFETCH(float, min);
    QFETCH(float, max);
    QFETCH(float, value);
    QFETCH(float, expected);
    const EffectRange range{min, max, 0};
    QCOMPARE(range.position(value), expected);
}

void tst_EffectMath::rangeValueFollowsTheCurvature_data()
{
    QTest::addColumn<float>("exp");
    QTest::addColumn<float>("t");
    QTest::addColumn<float>("expected");
    // On the range 10 to 30 the rows match ease(t, exp / 100): exp 200 gives 0.125, so 10 + 20 *
    // 0.125 = 12.5, and exp -200 gives 0.875, so the value is 27.5.
    QTest::newRow("linear middle") << 0.f << 0.5f << 20.f;
    QTest::newRow("slow start") << 200.f << 0.5f << 12.5f;
    QTest::newRow("fast start") << -200.f << 0.5f << 27.5f;
    QTest::newRow("start") << 50.f << 0.f << 10.f;
    QTest::newRow("end") << -50.f << 1.f << 30.f;
}

void tst_EffectMath::rangeValueFollowsTheCurvature()
{
    QFETCH(float, exp);
    QFETCH(float, t);
    QFETCH(float, expected);
    const EffectRange range{10, 30, exp};
    QCOMPARE(range.valueAt(t), expected);
}

void tst_EffectMath::squareWaveIsPositiveForTheFirstHalf()
{
    // With amplitude 2 the wave is +2 up to and including phase 0.5, and -2 just after it.
    QCOMPARE(squareWave(0, 2), 2.f);
    QCOMPARE(squareWave(0.5f, 2), 2.f);
    QCOMPARE(squareWave(0.50001f, 2), -2.f);
    QCOMPARE(squareWave(0.99f, 2), -2.f);
}

void tst_EffectMath::blendForcesInterpolatesEveryComponent()
{
    // Each axis gets distinct components and each component a different gap (4, 8, 40), so a
    // swapped component or axis shows.
    Forces from;
    Forces to;
    for (int i = 0; i < Forces::axisCount; ++i) {
        from.axis[i] = {float(i), 10.f * i, 100.f * i};
        to.axis[i] = {float(i) + 4, 10.f * i + 8, 100.f * i + 40};
    }
    // At 0.25 each component moves a quarter of its gap: force i + 1, vibration 10i + 2, spring
    // gain 100i + 10.
    const Forces blended = blendForces(from, to, 0.25f);
    for (int i = 0; i < Forces::axisCount; ++i) {
        QCOMPARE(blended.axis[i].force, float(i) + 1);
        QCOMPARE(blended.axis[i].vibration, 10.f * i + 2);
        QCOMPARE(blended.axis[i].springGain, 100.f * i + 10);
    }
    // Weights 0 and 1 must give exactly the from and to values; on axis 3 these are 3 and 7.
    QCOMPARE(blendForces(from, to, 0).axis[3].force, 3.f);
    QCOMPARE(blendForces(from, to, 1).axis[3].force, 7.f);
}

QTEST_GUILESS_MAIN(tst_EffectMath)
#include "tst_EffectMath.moc"
