/*
 * Checks the effect settings records: their default state, what AxisEffectsSettings::reset,
 * EffectsSettings::reset and EffectsProfile::reset restore, the index accessors that map 0 to 3
 * onto the axis blocks and the PositionInput fields, the effect type enum keys, and the
 * registration of the exchanged record types by name. configuredAxis moves every record away from
 * its defaults, so a reset that skips any one record fails in verifyCleared. The three spring
 * curves get distinct marks, so a reset that touched them or mixed them up fails in
 * verifyCurveMarked.
 */
#include "EffectsProfile.h"
#include "EffectsSettings.h"
#include "Forces.h"
#include "PositionInput.h"

#include <QMetaEnum>
#include <QtTest>

class tst_EffectsSettings : public QObject
{
    Q_OBJECT

private slots:
    void defaultSettingsAreInactiveWithFullAttenuationAndUnsetCurves();
    void axisResetResetsEveryRecordAndKeepsSpringCurves();
    void settingsResetResetsAllFourAxes();
    void profileResetClearsEffectsAndMetadata();
    void axisIndexSelectsTheBlockInAxisOrder();
    void positionIndexSelectsTheFieldInAxisOrder();
    void effectTypesHaveTheirKeys();
    void exchangedRecordsAreKnownByName_data();
    void exchangedRecordsAreKnownByName();
};

namespace {

// Every range in a cleared record is {0, 100, 0}; on failure the message names the record and
// prints the three values it found.
void verifyRange(const EffectRange &range, const char *name)
{
    QVERIFY2(range.min == 0 && range.max == 100 && range.exp == 0,
             qPrintable(QString("%1 is {%2, %3, %4}, not {0, 100, 0}")
                            .arg(name)
                            .arg(range.min)
                            .arg(range.max)
                            .arg(range.exp)));
}

// A cleared record of any kind is inactive with strength 0; shakers and springs reach this check
// through their SimpleEffectSettings base.
void verifyBaseCleared(const SimpleEffectSettings &record, const char *name)
{
    QVERIFY2(
        !record.active && record.totalEffectStrength == 0,
        qPrintable(
            QString("%1 is active or has strength %2").arg(name).arg(record.totalEffectStrength)));
}

// A shaker adds a speed and a frequency range to the base record, and both must be back at {0,
// 100, 0}.
void verifyShakerCleared(const GenericShakerSettings &shaker, const char *name)
{
    verifyBaseCleared(shaker, name);
    verifyRange(shaker.speed, name);
    verifyRange(shaker.frequency, name);
}

// Checks what the default and the reset state have in common (all but the airflow spring).
void verifyCleared(const AxisEffectsSettings &axis)
{
    verifyBaseCleared(axis.simpleSpring, "simpleSpring");
    verifyBaseCleared(axis.elevatorWeight, "elevatorWeight");
    verifyShakerCleared(axis.aoaShaker, "aoaShaker");
    verifyRange(axis.aoaShaker.aoa, "aoaShaker.aoa");
    verifyShakerCleared(axis.gearShaker, "gearShaker");
    verifyShakerCleared(axis.flapsShaker, "flapsShaker");
    verifyShakerCleared(axis.airbrakeShaker, "airbrakeShaker");
    verifyShakerCleared(axis.onGroundShaker, "onGroundShaker");
    verifyShakerCleared(axis.landingJolt, "landingJolt");
    // The landing jolt holds an effect time of 250 both by default and after a reset, so the 900
    // set by configuredAxis must be replaced.
    QCOMPARE(axis.landingJolt.effectTime, qint64(250));
    verifyBaseCleared(axis.il2Shaker, "il2Shaker");
    verifyBaseCleared(axis.directX, "directX");
    // The three DirectX strengths must sum to 0; configuredAxis sets them to 1, 2 and 3.
    QCOMPARE(axis.directX.trimmer + axis.directX.force + axis.directX.periodic, 0.f);
    verifyBaseCleared(axis.condorShaker, "condorShaker");
    verifyRange(axis.condorShaker.frequency, "condorShaker.frequency");
    verifyBaseCleared(axis.smartDamper, "smartDamper");
    QCOMPARE(axis.smartDamper.staticDampening + axis.smartDamper.dynamicDampening, 0.f);
    verifyBaseCleared(axis.gForceSpring, "gForceSpring");
    verifyBaseCleared(axis.aoaSpring, "aoaSpring");
    // Only the base fields of the airflow spring are checked here, because its attenuation values
    // differ between the default and the reset state; each test checks those itself.
    verifyBaseCleared(axis.airflowSpring, "airflowSpring");
}

// Moves every shaker field off its default: strength 40, and ranges that differ from {0, 100, 0}
// in all three members.
void configureShaker(GenericShakerSettings &shaker)
{
    shaker.active = true;
    shaker.totalEffectStrength = 40;
    shaker.speed = {10, 20, 30};
    shaker.frequency = {1, 2, 3};
}

// Builds a curve whose points are (i, mark + i) and marks it set; a different mark per spring lets
// verifyCurveMarked tell the three curves apart.
PointCurve markedCurve(float mark)
{
    PointCurve curve;
    for (int i = 0; i < PointCurve::pointCount; ++i)
        curve.points[i] = {float(i), mark + i};
    curve.initialized = true;
    return curve;
}

// Every record active and away from its defaults.
AxisEffectsSettings configuredAxis()
{
    AxisEffectsSettings axis;
    axis.airflowSpring.active = true;
    axis.airflowSpring.totalEffectStrength = 50;
    axis.airflowSpring.airspeedForce = 60;
    // The attenuation airspeeds 100 and 250 differ from the 500 and 1000 that a reset puts back.
    axis.airflowSpring.setAttenuationAirspeeds(100, 250);
    for (SimpleSpringSettings *spring : {&axis.simpleSpring, &axis.gForceSpring, &axis.aoaSpring}) {
        spring->active = true;
        spring->totalEffectStrength = 70;
    }
    axis.simpleSpring.curve = markedCurve(1);
    axis.gForceSpring.curve = markedCurve(2);
    axis.aoaSpring.curve = markedCurve(3);
    axis.elevatorWeight = {true, 20};
    axis.il2Shaker = {true, 30};
    configureShaker(axis.aoaShaker);
    axis.aoaShaker.aoa = {5, 15, -50};
    for (GenericShakerSettings *shaker :
         {&axis.gearShaker, &axis.flapsShaker, &axis.airbrakeShaker, &axis.onGroundShaker})
        configureShaker(*shaker);
    configureShaker(axis.landingJolt);
    // 900 differs from the 250 the landing jolt holds after a reset and by default.
    axis.landingJolt.effectTime = 900;
    axis.directX.active = true;
    axis.directX.totalEffectStrength = 80;
    axis.directX.trimmer = 1;
    axis.directX.force = 2;
    axis.directX.periodic = 3;
    axis.condorShaker.active = true;
    axis.condorShaker.frequency = {7, 8, 9};
    axis.smartDamper.active = true;
    axis.smartDamper.staticDampening = 300;
    axis.smartDamper.dynamicDampening = 400;
    return axis;
}

// Only the out values are compared, since the in values, 0 to pointCount − 1, are the same for
// every mark.
void verifyCurveMarked(const PointCurve &curve, float mark)
{
    QVERIFY(curve.initialized);
    for (int i = 0; i < PointCurve::pointCount; ++i)
        QCOMPARE(curve.points[i].out, mark + i);
}

} // namespace

void tst_EffectsSettings::defaultSettingsAreInactiveWithFullAttenuationAndUnsetCurves()
{
    const EffectsSettings settings;
    for (int index = 0; index < EffectsSettings::axisCount; ++index) {
        const AxisEffectsSettings &axis = settings.axis(index);
        verifyCleared(axis);
        // A default airflow spring has attenuation strength 100, but a reset leaves it at 0, so
        // the default and the reset states are not the same.
        QCOMPARE(axis.airflowSpring.attenuationStrength, 100.f);
        // One sampled point stands in for each whole curve; the default curve is all zero, which
        // tst_PointCurve checks point by point.
        QCOMPARE(axis.airflowSpring.attenuationCurve.points[10].out, 0.f);
        for (const SimpleSpringSettings *spring :
             {&axis.simpleSpring, &axis.gForceSpring, &axis.aoaSpring}) {
            QVERIFY(!spring->curve.initialized);
            QCOMPARE(spring->curve.points[10].out, 0.f);
        }
    }
}

// A reset must clear every record and rebuild the airflow spring's attenuation, yet leave the
// three spring curves exactly as configuredAxis marked them.
void tst_EffectsSettings::axisResetResetsEveryRecordAndKeepsSpringCurves()
{
    AxisEffectsSettings axis = configuredAxis();
    axis.reset();
    verifyCleared(axis);
    QCOMPARE(axis.airflowSpring.attenuationStrength, 0.f);
    QCOMPARE(axis.airflowSpring.airspeedForce, 0.f);
    // The attenuation is rebuilt from the airspeeds 500 and 1000 rather than the 100 and 250 set
    // by configuredAxis, and attenuation(0.5) must then give 0.75.
    QCOMPARE(axis.airflowSpring.attenuationStartAirspeed, 500.f);
    QCOMPARE(axis.airflowSpring.attenuationEndAirspeed, 1000.f);
    QCOMPARE(axis.airflowSpring.attenuation(0.5f), 0.75f);
    verifyCurveMarked(axis.simpleSpring.curve, 1);
    verifyCurveMarked(axis.gForceSpring.curve, 2);
    verifyCurveMarked(axis.aoaSpring.curve, 3);
}

// All four axes are configured first, so a reset that covers only some of them fails on the first
// axis it skipped.
void tst_EffectsSettings::settingsResetResetsAllFourAxes()
{
    EffectsSettings settings;
    for (int index = 0; index < EffectsSettings::axisCount; ++index)
        settings.axis(index) = configuredAxis();
    settings.reset();
    for (int index = 0; index < EffectsSettings::axisCount; ++index)
        verifyCleared(settings.axis(index));
}

void tst_EffectsSettings::profileResetClearsEffectsAndMetadata()
{
    EffectsProfile profile;
    // The initializer sets flightDataSource, flightModule and comment in that order, as the checks
    // below read them back.
    profile.metadata = {3, "Bf 109 G-2", "rough field"};
    profile.effects.rudder = configuredAxis();
    // The copy is taken before the reset; its checks at the end show that the copy holds its own
    // metadata and effects, and that reset changes only the profile it is called on.
    const EffectsProfile copy = profile;
    profile.reset();
    QCOMPARE(profile.metadata.flightDataSource, 0);
    QVERIFY(profile.metadata.flightModule.isEmpty());
    QVERIFY(profile.metadata.comment.isEmpty());
    verifyCleared(profile.effects.rudder);
    QCOMPARE(copy.metadata.flightModule, QString("Bf 109 G-2"));
    QVERIFY(copy.effects.rudder.landingJolt.active);
}

void tst_EffectsSettings::axisIndexSelectsTheBlockInAxisOrder()
{
    EffectsSettings settings;
    // The index order is ailerons, elevator, rudder, throttleCollective, and both overloads of
    // axis must return the block's own address, not a copy.
    const AxisEffectsSettings *blocks[] = {&settings.ailerons, &settings.elevator, &settings.rudder,
                                           &settings.throttleCollective};
    for (int index = 0; index < EffectsSettings::axisCount; ++index) {
        QCOMPARE(&settings.axis(index), blocks[index]);
        // std::as_const selects the const overload of axis.
        QCOMPARE(&std::as_const(settings).axis(index), blocks[index]);
    }
}

void tst_EffectsSettings::positionIndexSelectsTheFieldInAxisOrder()
{
    // at(i) must return the i-th value given to the initializer; the values differ in both
    // magnitude and sign, so any swap of two fields shows.
    const PositionInput position{0.1f, -0.2f, 0.3f, -0.4f};
    QCOMPARE(position.at(0), 0.1f);
    QCOMPARE(position.at(1), -0.2f);
    QCOMPARE(position.at(2), 0.3f);
    QCOMPARE(position.at(3), -0.4f);
    // A default PositionInput is zero at every index checked.
    QCOMPARE(PositionInput().at(2), 0.f);
}

void tst_EffectsSettings::effectTypesHaveTheirKeys()
{
    const QMetaEnum types = QMetaEnum::fromType<EffectsProfile::EffectType>();
    // The enum must have exactly 16 keys; the sampled values pin the first key, the last key and
    // some inner positions, so inserting or reordering a key shows.
    QCOMPARE(types.keyCount(), 16);
    QCOMPARE(types.valueToKey(0), "EFFECT_TYPE_NATURAL_AIRFLOW");
    QCOMPARE(types.valueToKey(4), "EFFECT_TYPE_LANDING_JOLT");
    QCOMPARE(types.valueToKey(9), "EFFECT_TYPE_ON_GROUND_ROLLING_SHAKER");
    QCOMPARE(types.valueToKey(14), "EFFECT_TYPE_AOA_SPRING");
    QCOMPARE(types.valueToKey(15), "EFFECT_TYPE_NATURAL_AIRFLOW_V2");
}

void tst_EffectsSettings::exchangedRecordsAreKnownByName_data()
{
    // Each row pairs a record's plain type name with the id that qMetaTypeId gives it; the test
    // then looks the name up.
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<int>("id");
    QTest::newRow("EffectsSettings")
        << QByteArray("EffectsSettings") << qMetaTypeId<EffectsSettings>();
    QTest::newRow("PositionInput") << QByteArray("PositionInput") << qMetaTypeId<PositionInput>();
    QTest::newRow("AxisForces") << QByteArray("AxisForces") << qMetaTypeId<AxisForces>();
    QTest::newRow("Forces") << QByteArray("Forces") << qMetaTypeId<Forces>();
}

void tst_EffectsSettings::exchangedRecordsAreKnownByName()
{
    QFETCH(QByteArray, name);
    QFETCH(int, id);
    // QMetaType::fromName finds a type only after it has been registered under that name, so an
    // unregistered name or a different id fails here.
    QCOMPARE(QMetaType::fromName(name).id(), id);
}

QTEST_GUILESS_MAIN(tst_EffectsSettings)
#include "tst_EffectsSettings.moc"
