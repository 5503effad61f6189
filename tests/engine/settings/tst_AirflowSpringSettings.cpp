/*
 * Pins the AirflowSpringSettings record: its constructed values, what reset() restores, and how
 * setAttenuationAirspeeds builds the curve that attenuation() reads. A new record keeps an
 * all-zero curve until setAttenuationAirspeeds or reset fills it. With airspeeds 500 and 1000 the
 * points lie on 2t - t² at t = 0, 0.1, 0.2 and so on. attenuation() interpolates in a straight
 * line between those points and clamps at both ends.
 */
#include "AirflowSpringSettings.h"

#include <QtTest>
#include <cmath>

class tst_AirflowSpringSettings : public QObject
{
    Q_OBJECT

private slots:
    void defaultRecordHasFullAttenuationAndNoCurve();
    void resetClearsStrengthsAndBuildsTheDefaultCurve();
    void defaultAirspeedsGiveAParabolaThroughTheTenthPoints();
    void attenuationFollowsTheCurve_data();
    void attenuationFollowsTheCurve();
    void equalAirspeedsAttenuateFullyEverywhere_data();
    void equalAirspeedsAttenuateFullyEverywhere();
    void settingAirspeedsKeepsTheCurveFlag();
};

void tst_AirflowSpringSettings::defaultRecordHasFullAttenuationAndNoCurve()
{
    const AirflowSpringSettings settings;
    QCOMPARE(settings.attenuationStrength, 100.f);
    QCOMPARE(settings.attenuationStartAirspeed, 500.f);
    QCOMPARE(settings.attenuationEndAirspeed, 1000.f);
    QCOMPARE(settings.airspeedForce + settings.thrustForce + settings.localAoaInfluenceStrength,
             0.f);
    for (const CurvePoint &point : settings.attenuationCurve.points)
        QVERIFY2(point.in == 0 && point.out == 0, "a default attenuation point is not zero");
}

void tst_AirflowSpringSettings::resetClearsStrengthsAndBuildsTheDefaultCurve()
{
    AirflowSpringSettings settings;
    settings.active = true;
    settings.totalEffectStrength = 70;
    settings.airspeedForce = 10;
    settings.thrustForce = 20;
    settings.localAoaInfluenceStrength = 30;
    // Moves the airspeeds off their defaults, so the test shows that reset puts back 500 and 1000
    // rather than just keeping them.
    settings.setAttenuationAirspeeds(100, 300);
    settings.reset();
    QVERIFY(!settings.active);
    QCOMPARE(settings.totalEffectStrength, 0.f);
    // reset leaves attenuation strength at 0, unlike the constructor's 100.
    QCOMPARE(settings.attenuationStrength, 0.f);
    QCOMPARE(settings.airspeedForce + settings.thrustForce + settings.localAoaInfluenceStrength,
             0.f);
    QCOMPARE(settings.attenuationStartAirspeed, 500.f);
    QCOMPARE(settings.attenuationEndAirspeed, 1000.f);
    // Point 5 sits at t = 0.5, where 2·0.5 − 0.5² = 0.75, which shows that reset builds the
    // default curve.
    QCOMPARE(settings.attenuationCurve.points[5].out, 0.75f);
}

void tst_AirflowSpringSettings::defaultAirspeedsGiveAParabolaThroughTheTenthPoints()
{
    AirflowSpringSettings settings;
    settings.setAttenuationAirspeeds(500, 1000);
    for (int i = 0; i < PointCurve::pointCount; ++i) {
        const double t = i * 0.1;
        const CurvePoint &point = settings.attenuationCurve.points[i];
        QVERIFY2(std::abs(point.in - t) < 1e-6,
                 qPrintable(QString("point %1 in %2").arg(i).arg(point.in)));
        // Compared within 1e-6 because the points are floats while t is computed in double.
        QVERIFY2(std::abs(point.out - (2 * t - t * t)) < 1e-6,
                 qPrintable(QString("point %1 out %2").arg(i).arg(point.out)));
    }
}

void tst_AirflowSpringSettings::attenuationFollowsTheCurve_data()
{
    QTest::addColumn<float>("x");
    QTest::addColumn<float>("expected");
    QTest::newRow("start") << 0.f << 0.f;
    QTest::newRow("middle") << 0.5f << 0.75f;
    // 0.25 lies between the points at 0.2 (out 0.36) and 0.3 (out 0.51). Straight interpolation
    // gives 0.36 + 0.5·0.15 = 0.435, not the parabola's 0.4375.
    QTest::newRow("between two points") << 0.25f << 0.435f;
    QTest::newRow("end") << 1.f << 1.f;
    // Inputs below 0 and above 1 are clamped to the first and last point.
    QTest::newRow("below the start") << -1.f << 0.f;
    QTest::newRow("beyond the end") << 2.f << 1.f;
}

void tst_AirflowSpringSettings::attenuationFollowsTheCurve()
{
    QFETCH(float, x);
    QFETCH(float, expected);
    AirflowSpringSettings settings;
    settings.setAttenuationAirspeeds(500, 1000);
    QVERIFY2(std::abs(settings.attenuation(x) - expected) < 1e-6,
             qPrintable(QString("attenuation(%1) = %2").arg(x).arg(settings.attenuation(x))));
}

void tst_AirflowSpringSettings::equalAirspeedsAttenuateFullyEverywhere_data()
{
    QTest::addColumn<float>("airspeed");
    QTest::newRow("both zero") << 0.f;
    QTest::newRow("both 300") << 300.f;
}

void tst_AirflowSpringSettings::equalAirspeedsAttenuateFullyEverywhere()
{
    QFETCH(float, airspeed);
    AirflowSpringSettings settings;
    // With start and end equal there is no span to interpolate over, and every input, even outside
    // 0..1, gives full attenuation of 1.
    settings.setAttenuationAirspeeds(airspeed, airspeed);
    for (float x : {-1.f, 0.f, 0.5f, 1.f, 2.f})
        QCOMPARE(settings.attenuation(x), 1.f);
}

void tst_AirflowSpringSettings::settingAirspeedsKeepsTheCurveFlag()
{
    AirflowSpringSettings settings;
    settings.setAttenuationAirspeeds(200, 600);
    // Setting airspeeds fills the points but does not mark the curve initialized, and a later call
    // leaves a set flag alone.
    QVERIFY(!settings.attenuationCurve.initialized);
    settings.attenuationCurve.initialized = true;
    settings.setAttenuationAirspeeds(100, 400);
    QVERIFY(settings.attenuationCurve.initialized);
}

QTEST_GUILESS_MAIN(tst_AirflowSpringSettings)
#include "tst_AirflowSpringSettings.moc"
