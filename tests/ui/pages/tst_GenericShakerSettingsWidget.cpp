/*
 * Tests the generic shaker page through EffectPageFixture rows. The strength box and its slider,
 * then the speed and frequency trios of minimum, maximum and exponent boxes with their sliders,
 * must each write their record field and emit settingsChanged as often as the row expects.
 */
#include "EffectPageFixture.h"

#include <QtTest>

class tst_GenericShakerSettingsWidget : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void editWritesItsFieldAndSignals_data();
    void editWritesItsFieldAndSignals();

private:
    std::unique_ptr<EffectPageFixture> fixture;
};

void tst_GenericShakerSettingsWidget::init()
{
    QTest::failOnWarning(QRegularExpression(QStringLiteral("No matching signal")));
    fixture = EffectPageFixture::createLoaded(QStringLiteral("GenericShakerSettingsWidget"));
}

void tst_GenericShakerSettingsWidget::editWritesItsFieldAndSignals_data()
{
    EffectPageFixture::addEditColumns();
    QTest::newRow("strength typed")
        << "total_effect_strength" << 45 << "total_effect_strength" << 3;
    // Here the strength slider is plain horizontalSlider, unlike the AoA page's
    // horizontalSlider_8, so slider names must be checked page by page.
    QTest::newRow("strength dragged") << "horizontalSlider" << 45 << "total_effect_strength" << 1;
    EffectPageFixture::addRangeEditRows(
        {"speed",
         {"min_effect_strength_speed", "max_effect_strength_speed",
          "speed_effect_strength_exponent"},
         {"horizontalSlider_3", "horizontalSlider_2", "horizontalSlider_10"}},
        200, 900);
    EffectPageFixture::addRangeEditRows(
        {"frequency",
         {"min_effect_frequency", "max_effect_frequency", "frequency_exponent"},
         {"horizontalSlider_4", "horizontalSlider_5", "horizontalSlider_9"}},
        25, 90);
}

void tst_GenericShakerSettingsWidget::editWritesItsFieldAndSignals()
{
    fixture->verifyEditRow();
}

QTEST_MAIN(tst_GenericShakerSettingsWidget)
#include "tst_GenericShakerSettingsWidget.moc"
