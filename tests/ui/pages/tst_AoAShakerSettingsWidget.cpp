/*
 * Checks that each control on the angle-of-attack shaker page writes its record field and emits
 * settingsChanged the expected number of times, running every case through one EffectPageFixture.
 * QtTest runs init before each test function and data row, so each starts from a freshly created
 * and loaded page. The rows name a control, a value, a record field and the signal count to
 * expect.
 */
#include "EffectPageFixture.h"

#include <QtTest>

class tst_AoAShakerSettingsWidget : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void editWritesItsFieldAndSignals_data();
    void editWritesItsFieldAndSignals();
    void grabForLooking();

private:
    std::unique_ptr<EffectPageFixture> fixture;
};

void tst_AoAShakerSettingsWidget::init()
{
    QTest::failOnWarning(QRegularExpression(QStringLiteral("No matching signal")));
    fixture = EffectPageFixture::createLoaded(QStringLiteral("AoAShakerSettingsWidget"));
}

void tst_AoAShakerSettingsWidget::editWritesItsFieldAndSignals_data()
{
    EffectPageFixture::addEditColumns();
    // Typing "45" changes the box at "4" and at "45", and Enter adds one more signal, three in
    // all, while a slider drag gives one.
    QTest::newRow("strength typed")
        << "total_effect_strength" << 45 << "total_effect_strength" << 3;
    QTest::newRow("strength dragged") << "horizontalSlider_8" << 45 << "total_effect_strength" << 1;
    EffectPageFixture::addRangeEditRows(
        {"speed",
         {"min_effect_strength_speed", "max_effect_strength_speed",
          "speed_effect_strength_exponent"},
         {"horizontalSlider", "horizontalSlider_6", "horizontalSlider_10"}},
        200, 900);
    EffectPageFixture::addRangeEditRows(
        {"aoa",
         {"min_effect_strength_angle", "max_effect_strength_angle",
          "angle_effect_strength_exponent"},
         {"horizontalSlider_5", "horizontalSlider_7", "horizontalSlider_4"}},
        12, 80);
    EffectPageFixture::addRangeEditRows(
        {"frequency",
         {"min_effect_frequency", "max_effect_frequency", "frequency_exponent"},
         {"horizontalSlider_2", "horizontalSlider_3", "horizontalSlider_9"}},
        25, 90);
}

void tst_AoAShakerSettingsWidget::editWritesItsFieldAndSignals()
{
    fixture->verifyEditRow();
}

void tst_AoAShakerSettingsWidget::grabForLooking()
{
    // grabIfAsked receives the loaded page and its class name; this test asserts nothing.
    grabIfAsked(fixture->page(), QStringLiteral("AoAShakerSettingsWidget"));
}

QTEST_MAIN(tst_AoAShakerSettingsWidget)
#include "tst_AoAShakerSettingsWidget.moc"
