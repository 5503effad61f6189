/*
 * Tests EffectsProfileDocument, which writes an EffectsProfile as indented JSON, reads it back
 * into an existing profile, and reads files up to a size limit. Helpers build a profile in which
 * every record is active and off its default. differences() names each field that does not match,
 * so a failure points at the field. Most reads start from that full profile, so a field that comes
 * back at its default proves the reader overwrote it. The tests pin exact round trips, the exact
 * bytes written, omission of inactive records, the fallback for each malformed value, and that a
 * refused file changes nothing.
 */
#include "EffectsProfile.h"
#include "EffectsProfileDocument.h"
#include "Telemetry.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QtTest>
#include <cfloat>
#include <functional>

namespace {

// Point i gets in = i·10 + scale and out = i·scale + 0.1, so with scale 12 point 2 is (32, 24.1).
// Each spring passes a different scale and so gets a different curve.
void setCurve(PointCurve &curve, float scale)
{
    for (int i = 0; i < PointCurve::pointCount; ++i)
        curve.points[i] = {i * 10.f + scale, i * scale + 0.1f};
    curve.initialized = true;
}

void setRange(EffectRange &range, float base)
{
    // Sets min to base, max to base + 100.3 and exp to a negative value, so none of the three
    // matches the default range of 0, 100, 0.
    range = {base, base + 100.3f, -base / 2};
}

// Every record active and every field away from its default; `base` tells the axes apart.
AxisEffectsSettings fullAxis(float base)
{
    AxisEffectsSettings axis;
    // Each activate call adds 1.1 before storing the value. With base 10 the records get roughly
    // 11.1, 12.2, 13.3 and so on, so no two strengths are equal.
    float strength = base;
    const auto activate = [&](SimpleEffectSettings &record) {
        record.active = true;
        record.totalEffectStrength = (strength += 1.1f);
    };
    activate(axis.airflowSpring);
    axis.airflowSpring.airspeedForce = base + 0.2f;
    axis.airflowSpring.thrustForce = base + 0.3f;
    axis.airflowSpring.attenuationStrength = base + 0.4f;
    axis.airflowSpring.localAoaInfluenceStrength = base + 0.5f;
    axis.airflowSpring.setAttenuationAirspeeds(base + 200, base + 900);
    // Each spring's curve is scaled by the strength just given to that spring, so the three curves
    // differ from each other.
    for (SimpleSpringSettings *spring : {&axis.simpleSpring, &axis.gForceSpring, &axis.aoaSpring}) {
        activate(*spring);
        setCurve(spring->curve, strength);
    }
    activate(axis.elevatorWeight);
    activate(axis.il2Shaker);
    // The casts give every element one pointer type. A braced list in a range-for must deduce a
    // single element type, and the aoa shaker and landing jolt have types of their own.
    for (GenericShakerSettings *shaker :
         {static_cast<GenericShakerSettings *>(&axis.aoaShaker), &axis.gearShaker,
          &axis.flapsShaker, &axis.airbrakeShaker, &axis.onGroundShaker,
          static_cast<GenericShakerSettings *>(&axis.landingJolt)}) {
        activate(*shaker);
        setRange(shaker->speed, strength);
        setRange(shaker->frequency, strength + 7);
    }
    // The aoa range uses base + 3, so it differs from the speed and frequency ranges set in the
    // loop.
    setRange(axis.aoaShaker.aoa, base + 3);
    // effectTime is an integer, so base is truncated: base 10.01 gives 1244.
    axis.landingJolt.effectTime = 1234 + qint64(base);
    activate(axis.directX);
    axis.directX.trimmer = base + 0.6f;
    axis.directX.force = base + 0.7f;
    axis.directX.periodic = base + 0.8f;
    activate(axis.condorShaker);
    setRange(axis.condorShaker.frequency, base + 11);
    activate(axis.smartDamper);
    axis.smartDamper.staticDampening = base + 123.4f;
    axis.smartDamper.dynamicDampening = base + 432.1f;
    return axis;
}

EffectsProfile fullProfile()
{
    EffectsProfile profile;
    // A non-zero source and texts with quotes, non-ASCII letters and a newline check that values
    // and string escaping survive the round trip.
    profile.metadata.flightDataSource = Telemetry::TELEMETRY_SOURCE_WARTHUNDER;
    profile.metadata.flightModule = QStringLiteral("Bf 109 G-6 \"Gustav\" – ü");
    profile.metadata.comment = QStringLiteral("line one\nline two");
    // A base of 10·(i+1) + 0.01 gives axis 0 a base of 10.01 and axis 1 a base of 20.01. Swapped
    // axes cannot hide behind equal values, and the .01 keeps the values off round numbers.
    for (int i = 0; i < EffectsSettings::axisCount; ++i)
        profile.effects.axis(i) = fullAxis(10.f * (i + 1) + 0.01f);
    return profile;
}

QString differences(const PointCurve &a, const PointCurve &b)
{
    QString out;
    // Points are compared exactly, so a read that loses any float precision shows up here.
    for (int i = 0; i < PointCurve::pointCount; ++i) {
        if (a.points[i].in != b.points[i].in || a.points[i].out != b.points[i].out)
            out += QString(" point %1 (%2,%3) vs (%4,%5)")
                       .arg(i)
                       .arg(a.points[i].in)
                       .arg(a.points[i].out)
                       .arg(b.points[i].in)
                       .arg(b.points[i].out);
    }
    if (a.initialized != b.initialized)
        out += " initialized";
    return out;
}

QString differences(const EffectRange &a, const EffectRange &b)
{
    return a.min == b.min && a.max == b.max && a.exp == b.exp
               ? QString()
               : QString(" range (%1,%2,%3) vs (%4,%5,%6)")
                     .arg(a.min)
                     .arg(a.max)
                     .arg(a.exp)
                     .arg(b.min)
                     .arg(b.max)
                     .arg(b.exp);
}

// Names every field that differs; empty when the two axes are equal.
QString differences(const AxisEffectsSettings &a, const AxisEffectsSettings &b)
{
    QString out;
    // Every value is widened to double and printed with 17 significant digits, so two floats that
    // differ only in the last bit still print differently. Booleans print as 0 and 1.
    const auto field = [&](const char *name, double x, double y) {
        if (x != y)
            out += QString(" %1: %2 vs %3").arg(name).arg(x, 0, 'g', 17).arg(y, 0, 'g', 17);
    };
    // Compares the active flag and total strength that every record carries, and reports them
    // under the record's name.
    const auto base = [&](const char *name, const SimpleEffectSettings &x,
                          const SimpleEffectSettings &y) {
        field(name, x.active, y.active);
        field(name, x.totalEffectStrength, y.totalEffectStrength);
    };
    // Shaker records also carry speed and frequency ranges. Extra ranges, such as the aoa shaker's
    // aoa range, are compared separately after the call.
    const auto shaker = [&](const char *name, const GenericShakerSettings &x,
                            const GenericShakerSettings &y) {
        base(name, x, y);
        out += differences(x.speed, y.speed) + differences(x.frequency, y.frequency);
    };
    base("airflow", a.airflowSpring, b.airflowSpring);
    field("airspeedForce", a.airflowSpring.airspeedForce, b.airflowSpring.airspeedForce);
    field("thrustForce", a.airflowSpring.thrustForce, b.airflowSpring.thrustForce);
    field("attenuationStrength", a.airflowSpring.attenuationStrength,
          b.airflowSpring.attenuationStrength);
    field("localAoa", a.airflowSpring.localAoaInfluenceStrength,
          b.airflowSpring.localAoaInfluenceStrength);
    field("start", a.airflowSpring.attenuationStartAirspeed,
          b.airflowSpring.attenuationStartAirspeed);
    field("end", a.airflowSpring.attenuationEndAirspeed, b.airflowSpring.attenuationEndAirspeed);
    out += differences(a.airflowSpring.attenuationCurve, b.airflowSpring.attenuationCurve);
    base("simpleSpring", a.simpleSpring, b.simpleSpring);
    out += differences(a.simpleSpring.curve, b.simpleSpring.curve);
    base("gForceSpring", a.gForceSpring, b.gForceSpring);
    out += differences(a.gForceSpring.curve, b.gForceSpring.curve);
    base("aoaSpring", a.aoaSpring, b.aoaSpring);
    out += differences(a.aoaSpring.curve, b.aoaSpring.curve);
    base("elevatorWeight", a.elevatorWeight, b.elevatorWeight);
    base("il2Shaker", a.il2Shaker, b.il2Shaker);
    shaker("aoaShaker", a.aoaShaker, b.aoaShaker);
    out += differences(a.aoaShaker.aoa, b.aoaShaker.aoa);
    shaker("gearShaker", a.gearShaker, b.gearShaker);
    shaker("flapsShaker", a.flapsShaker, b.flapsShaker);
    shaker("airbrakeShaker", a.airbrakeShaker, b.airbrakeShaker);
    shaker("onGroundShaker", a.onGroundShaker, b.onGroundShaker);
    shaker("landingJolt", a.landingJolt, b.landingJolt);
    // effectTime is compared as a double, which is exact for whole values below 2^53.
    field("effectTime", a.landingJolt.effectTime, b.landingJolt.effectTime);
    base("directX", a.directX, b.directX);
    field("trimmer", a.directX.trimmer, b.directX.trimmer);
    field("force", a.directX.force, b.directX.force);
    field("periodic", a.directX.periodic, b.directX.periodic);
    base("condorShaker", a.condorShaker, b.condorShaker);
    out += differences(a.condorShaker.frequency, b.condorShaker.frequency);
    base("smartDamper", a.smartDamper, b.smartDamper);
    field("static", a.smartDamper.staticDampening, b.smartDamper.staticDampening);
    field("dynamic", a.smartDamper.dynamicDampening, b.smartDamper.dynamicDampening);
    return out;
}

// Takes the profile by value as the starting state, so a test can see which fields the reader
// overwrites and which it leaves. The default start is a default-constructed profile.
EffectsProfile read(const QByteArray &document, EffectsProfile profile = {})
{
    EffectsProfileDocument::read(document, profile);
    return profile;
}

// A profile document whose aileron axis holds the given record under the given key.
QByteArray withAileronRecord(const char *key, const char *record)
{
    // Builds {"effects": {"ailerons": {key: record}}}. The record is pasted in raw, so a row can
    // supply any JSON value, including one that is not an object.
    return QByteArray(R"({"effects": {"ailerons": {")") + key + "\": " + record + "}}}";
}

using FieldReader = std::function<double(const EffectsProfile &)>;

} // namespace

// QtTest data columns need metatypes, so both types are registered here for use as column types.
Q_DECLARE_METATYPE(FieldReader)
Q_DECLARE_METATYPE(EffectsProfileDocument::FileRead)

class tst_EffectsProfileDocument : public QObject
{
    Q_OBJECT

private slots:
    void fullProfileSurvivesSaveAndLoad();
    void documentIsWrittenByteForByte();
    void onlyInactiveEffectsGiveFourEmptyAxes();
    void inactiveConfiguredEffectComesBackReset();
    void readerGivesDefaultsForWrongOrMissingValues_data();
    void readerGivesDefaultsForWrongOrMissingValues();
    void springWithoutCurveKeepsItsCurve();
    void shortCurveIsFilledWithZeroPoints();
    void missingAirspeedsRebuildTheAttenuationCurve();
    void effectTimeIsWrittenFromItsLowWord();
    void documentsWithoutAnObjectResetTheProfile_data();
    void documentsWithoutAnObjectResetTheProfile();
    void profileFileIsReadOnlyUpToTheSizeLimit_data();
    void profileFileIsReadOnlyUpToTheSizeLimit();
};

void tst_EffectsProfileDocument::fullProfileSurvivesSaveAndLoad()
{
    // Comparing every float exactly, including sums such as 10.01 + 1.1, checks that writing and
    // reading lose no precision.
    const EffectsProfile saved = fullProfile();
    const EffectsProfile loaded = read(EffectsProfileDocument::write(saved));
    QCOMPARE(loaded.metadata.flightDataSource, saved.metadata.flightDataSource);
    QCOMPARE(loaded.metadata.flightModule, saved.metadata.flightModule);
    QCOMPARE(loaded.metadata.comment, saved.metadata.comment);
    for (int i = 0; i < EffectsSettings::axisCount; ++i) {
        const QString diff = differences(loaded.effects.axis(i), saved.effects.axis(i));
        QVERIFY2(diff.isEmpty(), qPrintable(QString("axis %1:%2").arg(i).arg(diff)));
    }
}

void tst_EffectsProfileDocument::documentIsWrittenByteForByte()
{
    EffectsProfile profile;
    profile.metadata.flightDataSource = Telemetry::TELEMETRY_SOURCE_DCS;
    profile.metadata.flightModule = QStringLiteral("F-16C_50");
    AxisEffectsSettings &elevator = profile.effects.elevator;
    elevator.elevatorWeight.active = true;
    elevator.elevatorWeight.totalEffectStrength = 0.1f;
    elevator.landingJolt.active = true;
    elevator.landingJolt.totalEffectStrength = 50;
    elevator.landingJolt.speed = {10, 200.5f, -25};
    elevator.landingJolt.effectTime = 300;
    AxisEffectsSettings &rudder = profile.effects.rudder;
    rudder.smartDamper.active = true;
    rudder.smartDamper.totalEffectStrength = 100;
    rudder.smartDamper.staticDampening = 12.25f;
    rudder.gForceSpring.curve.initialized = true; // inactive: not written

    // Keys come out sorted, indented by four spaces, and each axis is present even when empty.
    // Inactive records are left out. An active record writes every field, including defaults such
    // as frequency 0/100/0 and dynamic_dampening 0. 0.1f appears as its exact double value, and
    // the source is written as its integer value.
    const QByteArray expected = R"({
    "effects": {
        "ailerons": {
        },
        "elevator": {
            "elevator_weight": {
                "active": true,
                "total_effect_strength": 0.10000000149011612
            },
            "landing_jolt": {
                "active": true,
                "effect_time": 300,
                "frequency": {
                    "exp": 0,
                    "max": 100,
                    "min": 0
                },
                "speed": {
                    "exp": -25,
                    "max": 200.5,
                    "min": 10
                },
                "total_effect_strength": 50
            }
        },
        "rudder": {
            "smart_damper": {
                "active": true,
                "dynamic_dampening": 0,
                "static_dampening": 12.25,
                "total_effect_strength": 100
            }
        },
        "throttle_collective": {
        }
    },
    "metadata": {
        "comment": "",
        "flight_data_source": 2,
        "flight_module": "F-16C_50"
    }
}
)";
    const QByteArray written = EffectsProfileDocument::write(profile);
    // On failure the written bytes are printed, so the mismatch can be read directly.
    QVERIFY2(written == expected, written.constData());
}

void tst_EffectsProfileDocument::onlyInactiveEffectsGiveFourEmptyAxes()
{
    EffectsProfile profile = fullProfile();
    for (int i = 0; i < EffectsSettings::axisCount; ++i) {
        AxisEffectsSettings &axis = profile.effects.axis(i);
        // The element type is spelled out because the records have different types, and a plain
        // braced list could not deduce a single one.
        for (SimpleEffectSettings *record : std::initializer_list<SimpleEffectSettings *>{
                 &axis.airflowSpring, &axis.simpleSpring, &axis.elevatorWeight, &axis.aoaShaker,
                 &axis.gearShaker, &axis.flapsShaker, &axis.airbrakeShaker, &axis.onGroundShaker,
                 &axis.landingJolt, &axis.il2Shaker, &axis.directX, &axis.condorShaker,
                 &axis.smartDamper, &axis.gForceSpring, &axis.aoaSpring})
            record->active = false;
    }
    // Checks toJson() directly, without going through the byte writer.
    const QJsonObject effects = profile.toJson().value("effects").toObject();
    // All four axis keys remain even with nothing active, and each holds an empty object.
    QCOMPARE(effects.keys(),
             QStringList({"ailerons", "elevator", "rudder", "throttle_collective"}));
    for (const QString &key : effects.keys())
        QVERIFY2(effects.value(key).toObject().isEmpty(), qPrintable(key));
}

void tst_EffectsProfileDocument::inactiveConfiguredEffectComesBackReset()
{
    EffectsProfile profile = fullProfile();
    profile.effects.rudder.aoaShaker.active = false;
    profile.effects.rudder.airflowSpring.active = false;
    // The full profile is the starting state, so the reset values below prove the reader resets a
    // record the document omits instead of keeping what was there.
    const EffectsProfile loaded = read(EffectsProfileDocument::write(profile), fullProfile());
    const AoAShakerSettings &shaker = loaded.effects.rudder.aoaShaker;
    QCOMPARE(shaker.totalEffectStrength, 0.f);
    QCOMPARE(shaker.speed.min, 0.f);
    QCOMPARE(shaker.speed.max, 100.f);
    QCOMPARE(shaker.aoa.exp, 0.f);
    const AirflowSpringSettings &airflow = loaded.effects.rudder.airflowSpring;
    // Reset gives attenuation strength 0 and the default airspeeds, and attenuation(0.5) of 0.75
    // shows the default curve was rebuilt.
    QCOMPARE(airflow.attenuationStrength, 0.f);
    QCOMPARE(airflow.attenuationEndAirspeed, 1000.f);
    QCOMPARE(airflow.attenuation(0.5f), 0.75f);
}

void tst_EffectsProfileDocument::readerGivesDefaultsForWrongOrMissingValues_data()
{
    QTest::addColumn<QByteArray>("document");
    QTest::addColumn<FieldReader>("field");
    QTest::addColumn<double>("expected");

    // Each reader pulls one field out as a double, so rows for fields of different types share one
    // column.
    const FieldReader active = [](const EffectsProfile &p) {
        return double(p.effects.ailerons.elevatorWeight.active);
    };
    const FieldReader strength = [](const EffectsProfile &p) {
        return double(p.effects.ailerons.elevatorWeight.totalEffectStrength);
    };
    const FieldReader startAirspeed = [](const EffectsProfile &p) {
        return double(p.effects.ailerons.airflowSpring.attenuationStartAirspeed);
    };
    const FieldReader attenuationStrength = [](const EffectsProfile &p) {
        return double(p.effects.ailerons.airflowSpring.attenuationStrength);
    };
    const FieldReader speedMax = [](const EffectsProfile &p) {
        return double(p.effects.ailerons.gearShaker.speed.max);
    };
    const FieldReader speedMin = [](const EffectsProfile &p) {
        return double(p.effects.ailerons.gearShaker.speed.min);
    };
    const FieldReader effectTime = [](const EffectsProfile &p) {
        return double(p.effects.ailerons.landingJolt.effectTime);
    };
    const FieldReader source = [](const EffectsProfile &p) {
        return double(p.metadata.flightDataSource);
    };
    const FieldReader moduleLength = [](const EffectsProfile &p) {
        return double(p.metadata.flightModule.size());
    };
    const FieldReader pointIn = [](const EffectsProfile &p) {
        return double(p.effects.ailerons.simpleSpring.curve.points[1].in);
    };
    const FieldReader damper = [](const EffectsProfile &p) {
        return double(p.effects.ailerons.smartDamper.dynamicDampening);
    };

    const auto row = [](const char *name, const QByteArray &document, const FieldReader &field,
                        double expected) { QTest::newRow(name) << document << field << expected; };
    const auto weight = [](const char *record) {
        return withAileronRecord("elevator_weight", record);
    };
    const auto airflow = [](const char *record) {
        return withAileronRecord("airflow_spring", record);
    };
    const auto gear = [](const char *record) { return withAileronRecord("gear_shaker", record); };
    const auto jolt = [](const char *record) { return withAileronRecord("landing_jolt", record); };
    const auto metadata = [](const char *object) {
        return QByteArray(R"({"metadata": )") + object + "}";
    };

    row("active true", weight(R"({"active": true})"), active, 1);
    // Only a JSON boolean sets active, so the number 1 reads as false.
    row("active as number reads false", weight(R"({"active": 1})"), active, 0);
    row("strength as string reads 0", weight(R"({"total_effect_strength": "50"})"), strength, 0);
    row("strength read as float", weight(R"({"total_effect_strength": 33.5})"), strength, 33.5);
    // This double equals FLT_MAX exactly, so it is kept.
    row("strength largest float kept",
        weight(R"({"total_effect_strength": 3.4028234663852886e38})"), strength, double(FLT_MAX));
    // 3.4028235e38 lies just above FLT_MAX as a double but rounds to FLT_MAX as a float, so it is
    // still accepted.
    row("strength printed as the largest float kept",
        weight(R"({"total_effect_strength": 3.4028235e38})"), strength, double(FLT_MAX));
    row("strength printed as the lowest float kept",
        weight(R"({"total_effect_strength": -3.4028235e38})"), strength, -double(FLT_MAX));
    // 3.4028236e38 no longer rounds to a finite float, so the strength falls back to 0.
    row("strength just past the float range reads 0",
        weight(R"({"total_effect_strength": 3.4028236e38})"), strength, 0);
    row("strength beyond float reads 0", weight(R"({"total_effect_strength": 1e39})"), strength, 0);
    row("strength below float reads 0", weight(R"({"total_effect_strength": -1e300})"), strength,
        0);
    // A record that is not an object resets the whole record, so active reads false.
    row("record not an object resets", withAileronRecord("elevator_weight", "[true]"), active, 0);
    // The start airspeed falls back to its default of 500 when it is missing, beyond float range
    // or null. Attenuation strength falls back to 0, its reset value.
    row("start airspeed missing reads 500", airflow("{}"), startAirspeed, 500);
    row("start airspeed beyond float reads 500", airflow(R"({"attenuation_start_airspeed": 1e39})"),
        startAirspeed, 500);
    row("start airspeed null reads 500", airflow(R"({"attenuation_start_airspeed": null})"),
        startAirspeed, 500);
    row("attenuation strength missing reads 0", airflow("{}"), attenuationStrength, 0);
    row("attenuation strength beyond float reads 0", airflow(R"({"attenuation_strength": 1e40})"),
        attenuationStrength, 0);
    // A range that is not an object resets to min 0 and max 100. A member that is missing or
    // beyond float range takes that member's default.
    row("range not an object resets", gear(R"({"speed": 5})"), speedMax, 100);
    row("range max missing reads 100", gear(R"({"speed": {"min": 3}})"), speedMax, 100);
    row("range max beyond float reads 100", gear(R"({"speed": {"max": 1e39}})"), speedMax, 100);
    row("range min as bool reads 0", gear(R"({"speed": {"min": true}})"), speedMin, 0);
    // A missing or non-numeric effect_time gives the default of 250. A number that is fractional,
    // negative or above 2147483647 gives 0, and 2147483647 itself is kept.
    row("effect time missing reads 250", jolt("{}"), effectTime, 250);
    row("effect time as string reads 250", jolt(R"({"effect_time": "300"})"), effectTime, 250);
    row("effect time fraction reads 0", jolt(R"({"effect_time": 250.5})"), effectTime, 0);
    row("effect time negative reads 0", jolt(R"({"effect_time": -5})"), effectTime, 0);
    row("effect time beyond int reads 0", jolt(R"({"effect_time": 3000000000})"), effectTime, 0);
    row("effect time whole", jolt(R"({"effect_time": 2147483647})"), effectTime, 2147483647);
    row("damper beyond float reads 0",
        withAileronRecord("smart_damper", R"({"dynamic_dampening": -1e39})"), damper, 0);
    // In [{"in": 1}, 7] the second element is not an object, so point 1 reads as in 0.
    row("curve point not an object reads zero",
        withAileronRecord("simple_spring", R"({"curve": [{"in": 1}, 7]})"), pointIn, 0);
    row("curve point in beyond float reads 0",
        withAileronRecord("simple_spring", R"({"curve": [{}, {"in": 1e39, "out": 1}]})"), pointIn,
        0);
    // 5 is kept while 6 is refused; negatives, fractions, strings and huge values also read 0.
    row("source kept", metadata(R"({"flight_data_source": 5})"), source, 5);
    row("source above the known ones reads 0", metadata(R"({"flight_data_source": 6})"), source, 0);
    row("source negative reads 0", metadata(R"({"flight_data_source": -1})"), source, 0);
    row("source fraction reads 0", metadata(R"({"flight_data_source": 2.5})"), source, 0);
    row("source as string reads 0", metadata(R"({"flight_data_source": "2"})"), source, 0);
    row("source huge reads 0", metadata(R"({"flight_data_source": 1e300})"), source, 0);
    // Without a metadata object the source is reset to 0 rather than left at the starting
    // profile's value.
    row("metadata missing gives source 0", QByteArray(R"({"effects": {}})"), source, 0);
    // A non-string module reads as empty, while a string is kept whole, here six characters.
    row("module as number reads empty", metadata(R"({"flight_module": 12})"), moduleLength, 0);
    row("module string kept", metadata(R"({"flight_module": "Yak-52"})"), moduleLength, 6);
}

void tst_EffectsProfileDocument::readerGivesDefaultsForWrongOrMissingValues()
{
    QFETCH(QByteArray, document);
    QFETCH(FieldReader, field);
    QFETCH(double, expected);
    // Confirms each row's document parses to an object, so a failure comes from the reader and not
    // from a typo in the test text.
    QVERIFY2(QJsonDocument::fromJson(document).isObject(), document.constData());
    // Reading starts from the full profile, so an expected default shows the reader wrote the
    // field instead of keeping the old value.
    QCOMPARE(field(read(document, fullProfile())), expected);
}

void tst_EffectsProfileDocument::springWithoutCurveKeepsItsCurve()
{
    const EffectsProfile before = fullProfile();
    // The record has no curve key. active is read, but the curve is left exactly as it was in the
    // starting profile.
    const EffectsProfile withoutCurve =
        read(withAileronRecord("simple_spring", R"({"active": true})"), before);
    QVERIFY(withoutCurve.effects.ailerons.simpleSpring.active);
    QCOMPARE(differences(withoutCurve.effects.ailerons.simpleSpring.curve,
                         before.effects.ailerons.simpleSpring.curve),
             QString());

    EffectsProfile unset;
    const EffectsProfile notAnArray =
        read(withAileronRecord("g_force_spring", R"({"curve": {"in": 1}})"), unset);
    QVERIFY(!notAnArray.effects.ailerons.gForceSpring.curve.initialized);
}

void tst_EffectsProfileDocument::shortCurveIsFilledWithZeroPoints()
{
    const EffectsProfile loaded = read(
        withAileronRecord("aoa_spring",
                          R"({"curve": [{"in": 1, "out": 2}, {"in": 3, "out": 4}, {"in": 5}]})"),
        fullProfile());
    const PointCurve &curve = loaded.effects.ailerons.aoaSpring.curve;
    // A short array still marks the curve initialized. The missing out of the third point reads
    // zero, and so does every later point.
    QVERIFY(curve.initialized);
    QCOMPARE(curve.points[0].in, 1.f);
    QCOMPARE(curve.points[1].out, 4.f);
    QCOMPARE(curve.points[2].in, 5.f);
    QCOMPARE(curve.points[2].out, 0.f);
    for (int i = 3; i < PointCurve::pointCount; ++i) {
        QCOMPARE(curve.points[i].in, 0.f);
        QCOMPARE(curve.points[i].out, 0.f);
    }
}

void tst_EffectsProfileDocument::missingAirspeedsRebuildTheAttenuationCurve()
{
    // Only the start airspeed is given. The end falls back to 1000, and the curve is rebuilt from
    // 250 and 1000 instead of being kept from the starting profile.
    const EffectsProfile loaded =
        read(withAileronRecord("airflow_spring", R"({"attenuation_start_airspeed": 250})"),
             fullProfile());
    const AirflowSpringSettings &airflow = loaded.effects.ailerons.airflowSpring;
    QCOMPARE(airflow.attenuationEndAirspeed, 1000.f);
    AirflowSpringSettings expected;
    expected.setAttenuationAirspeeds(250, 1000);
    QCOMPARE(differences(airflow.attenuationCurve, expected.attenuationCurve), QString());
}

void tst_EffectsProfileDocument::effectTimeIsWrittenFromItsLowWord()
{
    LandingJoltSettings jolt;
    // 2^32 + 5: only the low 32 bits, 5, are written.
    jolt.effectTime = (qint64(1) << 32) + 5;
    QCOMPARE(jolt.toJson().value("effect_time").toVariant(), QVariant(qint64(5)));
    // 0xFFFFFFFF fills the low word and is written as the signed 32-bit value -1.
    jolt.effectTime = 0xFFFFFFFFll;
    QCOMPARE(jolt.toJson().value("effect_time").toInteger(), qint64(-1));
    LandingJoltSettings back;
    // Reading that -1 back gives 0, since a negative effect_time reads 0.
    back.fromJson(jolt.toJson());
    QCOMPARE(back.effectTime, qint64(0));
}

void tst_EffectsProfileDocument::documentsWithoutAnObjectResetTheProfile_data()
{
    QTest::addColumn<QByteArray>("document");
    // Even an empty object resets everything, because every member is missing.
    QTest::newRow("empty object") << QByteArray("{}");
    QTest::newRow("empty file") << QByteArray();
    QTest::newRow("array") << QByteArray("[1, 2]");
    // The first 200 bytes of a written document stop partway through it, so it fails to parse.
    QTest::newRow("truncated") << EffectsProfileDocument::write(fullProfile()).left(200);
    QTest::newRow("not json") << QByteArray("\xff\xfe garbage", 10);
    // A valid object whose members have the wrong types is treated like an empty one.
    QTest::newRow("members of other types") << QByteArray(R"({"metadata": [], "effects": "none"})");
}

void tst_EffectsProfileDocument::documentsWithoutAnObjectResetTheProfile()
{
    QFETCH(QByteArray, document);
    const EffectsProfile loaded = read(document, fullProfile());
    // reset() on a full profile gives the state every such read must match, whatever the profile
    // held before.
    EffectsProfile reset = fullProfile();
    reset.reset();
    // Metadata is checked separately because differences() covers only the axes.
    QCOMPARE(loaded.metadata.flightDataSource, 0);
    QVERIFY(loaded.metadata.flightModule.isEmpty());
    QVERIFY(loaded.metadata.comment.isEmpty());
    for (int i = 0; i < EffectsSettings::axisCount; ++i) {
        const QString diff = differences(loaded.effects.axis(i), reset.effects.axis(i));
        QVERIFY2(diff.isEmpty(), qPrintable(QString("axis %1:%2").arg(i).arg(diff)));
    }
}

void tst_EffectsProfileDocument::profileFileIsReadOnlyUpToTheSizeLimit_data()
{
    using FileRead = EffectsProfileDocument::FileRead;
    QTest::addColumn<QString>("file");
    QTest::addColumn<FileRead>("outcome");
    QTest::newRow("full profile") << "full profile" << FileRead::Read;
    QTest::newRow("padded to the limit") << "padded to the limit" << FileRead::Read;
    QTest::newRow("one byte over the limit") << "one byte over the limit" << FileRead::TooLarge;
    QTest::newRow("missing file") << "missing file" << FileRead::CannotOpen;
    QTest::newRow("a folder") << "a folder" << FileRead::CannotOpen;
}

void tst_EffectsProfileDocument::profileFileIsReadOnlyUpToTheSizeLimit()
{
    using FileRead = EffectsProfileDocument::FileRead;
    QFETCH(QString, file);
    QFETCH(FileRead, outcome);
    // The temporary folder and everything in it are removed when dir goes out of scope.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath("profile.json");
    QByteArray bytes = EffectsProfileDocument::write(fullProfile());
    // Trailing white space keeps the document valid whatever its size.
    if (file == "padded to the limit")
        bytes.append(QByteArray(EffectsProfileDocument::maxFileSize - bytes.size(), ' '));
    if (file == "one byte over the limit")
        bytes.append(QByteArray(EffectsProfileDocument::maxFileSize + 1 - bytes.size(), ' '));
    if (file == "a folder") {
        // A folder at the file's path exists but cannot be opened as a file.
        QVERIFY(QDir(dir.path()).mkdir("profile.json"));
    } else if (file != "missing file") {
        // The QFile closes when this block ends, so the bytes are on disk before readFile runs.
        QFile written(path);
        QVERIFY(written.open(QIODevice::WriteOnly));
        QCOMPARE(written.write(bytes), bytes.size());
    }

    // A file that is refused leaves everything as it was, even what differs from the file.
    EffectsProfile loaded;
    loaded.reset();
    loaded.metadata.comment = "left from before";
    loaded.effects.rudder.smartDamper.active = true;
    loaded.effects.rudder.smartDamper.staticDampening = 12.5f;
    const EffectsProfile before = loaded;
    QString error;
    // The outcome must match the row. Read must replace the profile, while TooLarge and CannotOpen
    // must leave it exactly as before.
    QCOMPARE(EffectsProfileDocument::readFile(path, loaded, &error), outcome);
    // On a successful read, the comment and the rudder damper set above are overwritten with the
    // full profile's values.
    const EffectsProfile expected = outcome == FileRead::Read ? fullProfile() : before;
    QCOMPARE(loaded.metadata.comment, expected.metadata.comment);
    for (int i = 0; i < EffectsSettings::axisCount; ++i) {
        const QString diff = differences(loaded.effects.axis(i), expected.effects.axis(i));
        QVERIFY2(diff.isEmpty(), qPrintable(QString("axis %1:%2").arg(i).arg(diff)));
    }
    // Only CannotOpen fills the error text; TooLarge and Read leave it empty.
    QCOMPARE(error.isEmpty(), outcome != FileRead::CannotOpen);
}

QTEST_GUILESS_MAIN(tst_EffectsProfileDocument)
#include "tst_EffectsProfileDocument.moc"
