/*
 * Tests the simple effect page, which has one strength box and its slider. Fixture rows check that
 * each edit writes "total_effect_strength" and signals the expected number of times. The loading
 * test checks that a stored double shows truncated and clamped to 0 to 100 on both controls while
 * the record stays as loaded. A page with no record must ignore edits.
 */
#include "EffectPageFixture.h"
#include "SimpleEffectSettingsWidget.h"

#include <QSlider>
#include <QSpinBox>
#include <QtTest>

class tst_SimpleEffectSettingsWidget : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void editWritesItsFieldAndSignals_data();
    void editWritesItsFieldAndSignals();
    void loadingShowsTruncatedClampedValueAndKeepsRecord_data();
    void loadingShowsTruncatedClampedValueAndKeepsRecord();
    void pageWithoutRecordIgnoresEdits();

private:
    std::unique_ptr<EffectPageFixture> fixture;
};

void tst_SimpleEffectSettingsWidget::init()
{
    QTest::failOnWarning(QRegularExpression(QStringLiteral("No matching signal")));
    fixture = EffectPageFixture::createLoaded(QStringLiteral("SimpleEffectSettingsWidget"));
}

void tst_SimpleEffectSettingsWidget::editWritesItsFieldAndSignals_data()
{
    EffectPageFixture::addEditColumns();
    // The spin box tracks the keyboard: "55" changes it at "5" and at "55", and Enter in a
    // tracking spin box signals its value once more.
    QTest::newRow("typed") << "total_effect_strength" << 55 << "total_effect_strength" << 3;
    // A single digit gives one change, plus the one from Enter, two in all.
    QTest::newRow("typed zero") << "total_effect_strength" << 0 << "total_effect_strength" << 2;
    QTest::newRow("slider dragged") << "horizontalSlider" << 55 << "total_effect_strength" << 1;
    // Dragging to 100, the top of the range, still writes the field with a single signal.
    QTest::newRow("slider to the end") << "horizontalSlider" << 100 << "total_effect_strength" << 1;
}

void tst_SimpleEffectSettingsWidget::editWritesItsFieldAndSignals()
{
    fixture->verifyEditRow();
}

void tst_SimpleEffectSettingsWidget::loadingShowsTruncatedClampedValueAndKeepsRecord_data()
{
    QTest::addColumn<double>("stored");
    QTest::addColumn<int>("shown");
    QTest::newRow("fraction") << 57.9 << 57;
    QTest::newRow("above the range") << 150.0 << 100;
    QTest::newRow("below the range") << -20.0 << 0;
    // -0.5 truncates toward zero to 0, which already matches the range bottom.
    QTest::newRow("just below zero") << -0.5 << 0;
}

void tst_SimpleEffectSettingsWidget::loadingShowsTruncatedClampedValueAndKeepsRecord()
{
    QFETCH(double, stored);
    QFETCH(int, shown);
    const QJsonObject loaded = fixture->load({{QStringLiteral("total_effect_strength"), stored}});

    QCOMPARE(fixture->spinBox(QStringLiteral("total_effect_strength"))->value(), shown);
    QCOMPARE(fixture->slider(QStringLiteral("horizontalSlider"))->value(), shown);
    QCOMPARE(fixture->record(), loaded);
    QCOMPARE(fixture->changes().count(), 0);
}

void tst_SimpleEffectSettingsWidget::pageWithoutRecordIgnoresEdits()
{
    // Built without setSettings, the page has no record, so updateControls and a typed value must
    // then emit no settingsChanged.
    SimpleEffectSettingsWidget page;
    QSignalSpy changes(&page, &SimpleEffectSettingsWidget::settingsChanged);
    page.updateControls();
    typeValue(page.findChild<QSpinBox *>(QStringLiteral("total_effect_strength")), 40);
    QCOMPARE(changes.count(), 0);
}

QTEST_MAIN(tst_SimpleEffectSettingsWidget)
#include "tst_SimpleEffectSettingsWidget.moc"
