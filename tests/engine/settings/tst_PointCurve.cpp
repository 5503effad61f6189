/*
 * Checks PointCurve on three points: valueAt interpolates linearly between neighbouring points and
 * holds the end values outside them; setPoints copies every point and marks the target set
 * whatever the source's flag says; and a default curve is all zero and unset.
 */
#include "PointCurve.h"

#include <QtTest>

class tst_PointCurve : public QObject
{
    Q_OBJECT

private slots:
    void valueAtInterpolatesAndHoldsTheEnds_data();
    void valueAtInterpolatesAndHoldsTheEnds();
    void setPointsCopiesPointsAndMarksTheCurveSet_data();
    void setPointsCopiesPointsAndMarksTheCurveSet();
    void defaultCurveIsZeroAndUnset();
};

namespace {

// in = -50, -40, ..., 50; out rises unevenly so that a wrong segment shows.
PointCurve rampCurve()
{
    PointCurve curve;
    for (int i = 0; i < PointCurve::pointCount; ++i)
        curve.points[i] = {-50.f + 10.f * i, float(i * i)};
    return curve;
}

} // namespace

void tst_PointCurve::valueAtInterpolatesAndHoldsTheEnds_data()
{
    QTest::addColumn<float>("x");
    QTest::addColumn<float>("expected");
    QTest::newRow("below the first point") << -80.f << 0.f;
    QTest::newRow("at the first point") << -50.f << 0.f;
    // −45 lies halfway between (−50, 0) and (−40, 1), giving 0.5.
    QTest::newRow("inside the first segment") << -45.f << 0.5f;
    QTest::newRow("at an inner point") << 0.f << 25.f;
    // 5 lies halfway between (0, 25) and (10, 36), giving 25 + 11 / 2 = 30.5.
    QTest::newRow("just above an inner point") << 5.f << 30.5f;
    QTest::newRow("at the last point") << 50.f << 100.f;
    // Beyond either end, the out value of the nearest end is held: 0 below −50 and 100 above 50.
    QTest::newRow("above the last point") << 120.f << 100.f;
}

void tst_PointCurve::valueAtInterpolatesAndHoldsTheEnds()
{
    QFETCH(float, x);
    QFETCH(float, expected);
    QCOMPARE(rampCurve().valueAt(x), expected);
}

void tst_PointCurve::setPointsCopiesPointsAndMarksTheCurveSet_data()
{
    QTest::addColumn<bool>("sourceInitialized");
    QTest::newRow("source set") << true;
    QTest::newRow("source unset") << false;
}

void tst_PointCurve::setPointsCopiesPointsAndMarksTheCurveSet()
{
    QFETCH(bool, sourceInitialized);
    PointCurve source = rampCurve();
    // The source flag changes from row to row, while target.initialized must be true in both rows,
    // so setPoints sets the flag rather than copying it.
    source.initialized = sourceInitialized;
    PointCurve target;
    target.setPoints(source);
    QVERIFY(target.initialized);
    for (int i = 0; i < PointCurve::pointCount; ++i) {
        QCOMPARE(target.points[i].in, source.points[i].in);
        QCOMPARE(target.points[i].out, source.points[i].out);
    }
}

void tst_PointCurve::defaultCurveIsZeroAndUnset()
{
    const PointCurve curve;
    QVERIFY(!curve.initialized);
    for (const CurvePoint &point : curve.points)
        QVERIFY2(point.in == 0 && point.out == 0, "a default curve point is not zero");
    // valueAt must return 0 even though every in value is 0.
    QCOMPARE(curve.valueAt(3), 0.f);
}

QTEST_GUILESS_MAIN(tst_PointCurve)
#include "tst_PointCurve.moc"
