/*
 * Checks which effect types supportedEffectsForSource offers for each telemetry source, comparing
 * whole sets of numeric type values. It also checks that source values past the known ones fall
 * back to the set for no source. Finally it checks that three stored-only types are never offered
 * by any source.
 */
#include "SupportedEffects.h"

#include <QtTest>

class tst_SupportedEffects : public QObject
{
    Q_OBJECT

private slots:
    void eachSourceOffersItsEffects_data();
    void eachSourceOffersItsEffects();
    void unknownSourceOffersTheSetOfNoSource();
    void storedOnlyEffectsAreNeverOffered();
};

namespace {

using Effects = QSet<EffectsProfile::EffectType>;

// Builds a set from raw type values to keep the rows short; duplicates collapse.
Effects effects(std::initializer_list<unsigned> types)
{
    Effects set;
    for (unsigned type : types)
        set.insert(EffectsProfile::EffectType(type));
    return set;
}

} // namespace

void tst_SupportedEffects::eachSourceOffersItsEffects_data()
{
    QTest::addColumn<int>("source");
    QTest::addColumn<Effects>("expected");
    // Types 10 and 11 are absent even from the fullest set.
    const Effects all = effects({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 12, 13, 14});
    QTest::newRow("none") << int(Telemetry::TELEMETRY_SOURCE_NONE) << all;
    // Against the full set, TELEMETRY_SOURCE_MSFS lacks type 3, TELEMETRY_SOURCE_WARTHUNDER lacks
    // 4 and 9, and TELEMETRY_SOURCE_CONDOR lacks 4, 6, 8 and 9.
    QTest::newRow("MSFS without DirectX") << int(Telemetry::TELEMETRY_SOURCE_MSFS)
                                          << effects({0, 1, 2, 4, 5, 6, 7, 8, 9, 12, 13, 14});
    QTest::newRow("DCS") << int(Telemetry::TELEMETRY_SOURCE_DCS) << all;
    QTest::newRow("IL-2") << int(Telemetry::TELEMETRY_SOURCE_IL2) << all;
    QTest::newRow("War Thunder without landing jolt and rolling")
        << int(Telemetry::TELEMETRY_SOURCE_WARTHUNDER)
        << effects({0, 1, 2, 3, 5, 6, 7, 8, 12, 13, 14});
    QTest::newRow("Condor 2 without jolt, gear, airbrakes and rolling")
        << int(Telemetry::TELEMETRY_SOURCE_CONDOR) << effects({0, 1, 2, 3, 5, 7, 12, 13, 14});
}

void tst_SupportedEffects::eachSourceOffersItsEffects()
{
    QFETCH(int, source);
    QFETCH(Effects, expected);
    const Effects actual = supportedEffectsForSource(Telemetry::Source(source));
    // On failure the message counts the missing and extra types; subtract changes the set it is
    // called on, hence the copies.
    QVERIFY2(actual == expected,
             qPrintable(QString("source %1 offers %2 types, missing %3, extra %4")
                            .arg(source)
                            .arg(actual.size())
                            .arg(Effects(expected).subtract(actual).size())
                            .arg(Effects(actual).subtract(expected).size())));
}

void tst_SupportedEffects::unknownSourceOffersTheSetOfNoSource()
{
    const Effects none = supportedEffectsForSource(Telemetry::TELEMETRY_SOURCE_NONE);
    // Values 6 and 7 lie past the sources 0 to 5 walked in the last slot and must get the set for
    // no source.
    QCOMPARE(supportedEffectsForSource(Telemetry::Source(6)), none);
    QCOMPARE(supportedEffectsForSource(Telemetry::Source(7)), none);
}

void tst_SupportedEffects::storedOnlyEffectsAreNeverOffered()
{
    for (int source = 0; source < 6; ++source) {
        const Effects set = supportedEffectsForSource(Telemetry::Source(source));
        QVERIFY(!set.contains(EffectsProfile::EFFECT_TYPE_IL2_SHAKING));
        QVERIFY(!set.contains(EffectsProfile::EFFECT_TYPE_CONDOR_SHAKER));
        QVERIFY(!set.contains(EffectsProfile::EFFECT_TYPE_NATURAL_AIRFLOW_V2));
    }
}

QTEST_GUILESS_MAIN(tst_SupportedEffects)
#include "tst_SupportedEffects.moc"
