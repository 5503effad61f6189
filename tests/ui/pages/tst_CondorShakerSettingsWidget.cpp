/*
 * Tests the Condor shaker page, whose strength and frequency boxes are tied by no push rule,
 * through EffectPageFixture rows and two direct checks. Each row gives a control, a value, a
 * record path such as "frequency/min" and a signal count. Beyond those rows, the page must show a
 * stored full strength of 100 as 99 without touching the record, and it must accept a minimum
 * above the maximum.
 */
#include "EffectPageFixture.h"

#include <QSlider>
#include <QSpinBox>
#include <QtTest>

class tst_CondorShakerSettingsWidget : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void editWritesItsFieldAndSignals_data();
    void editWritesItsFieldAndSignals();
    void fullStrengthShownAsTopOfRangeAndKept();
    void minimumAboveMaximumAccepted();

private:
    std::unique_ptr<EffectPageFixture> fixture;
};

void tst_CondorShakerSettingsWidget::init()
{
    QTest::failOnWarning(QRegularExpression(QStringLiteral("No matching signal")));
    fixture = EffectPageFixture::createLoaded(QStringLiteral("CondorShakerSettingsWidget"));
}

void tst_CondorShakerSettingsWidget::editWritesItsFieldAndSignals_data()
{
    EffectPageFixture::addEditColumns();
    // No rule ties these boxes: every one tracks the keyboard, and Enter signals once more.
    QTest::newRow("strength typed")
        << "total_effect_strength" << 45 << "total_effect_strength" << 3;
    QTest::newRow("minimum typed") << "min_effect_frequency" << 25 << "frequency/min" << 3;
    QTest::newRow("maximum typed") << "max_effect_frequency" << 90 << "frequency/max" << 3;
    // The exponent rows use -45, so that box's range reaches below zero.
    QTest::newRow("exponent typed") << "frequency_exponent" << -45 << "frequency/exp" << 3;
    QTest::newRow("strength dragged") << "horizontalSlider" << 45 << "total_effect_strength" << 1;
    QTest::newRow("minimum dragged") << "horizontalSlider_4" << 25 << "frequency/min" << 1;
    QTest::newRow("maximum dragged") << "horizontalSlider_5" << 90 << "frequency/max" << 1;
    QTest::newRow("exponent dragged") << "horizontalSlider_9" << -45 << "frequency/exp" << 1;
}

void tst_CondorShakerSettingsWidget::editWritesItsFieldAndSignals()
{
    fixture->verifyEditRow();
}

void tst_CondorShakerSettingsWidget::fullStrengthShownAsTopOfRangeAndKept()
{
    // Clearing first means the count checked below covers only this load.
    fixture->changes().clear();
    const QJsonObject loaded = fixture->load({{QStringLiteral("total_effect_strength"), 100}});

    // Loading 100 shows 99 on both the box and the slider, so 99 is the top of their range, while
    // the record keeps 100 and nothing signals.
    QCOMPARE(fixture->spinBox(QStringLiteral("total_effect_strength"))->value(), 99);
    QCOMPARE(fixture->slider(QStringLiteral("horizontalSlider"))->value(), 99);
    QCOMPARE(fixture->record(), loaded);
    QCOMPARE(fixture->changes().count(), 0);
}

void tst_CondorShakerSettingsWidget::minimumAboveMaximumAccepted()
{
    typeValue(fixture->spinBox(QStringLiteral("min_effect_frequency")), 80);

    // The maximum box still shows 50 and the record keeps 50.5, so typing a minimum of 80 pushes
    // nothing and the loaded maximum is only shown truncated.
    QCOMPARE(fixture->spinBox(QStringLiteral("max_effect_frequency"))->value(), 50);
    QCOMPARE(numberAt(fixture->record(), QStringLiteral("frequency/min")), 80);
    QCOMPARE(numberAt(fixture->record(), QStringLiteral("frequency/max")), 50.5);
}

QTEST_MAIN(tst_CondorShakerSettingsWidget)
#include "tst_CondorShakerSettingsWidget.moc"
