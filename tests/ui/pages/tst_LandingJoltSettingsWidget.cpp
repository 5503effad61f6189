/*
 * Tests the landing jolt page, which adds an effect duration box whose value is stored as a 64-bit
 * whole number. Fixture rows cover each box and slider writing its field. The other tests build
 * the page directly around a LandingJoltSettings record. They check that setSettings shows a
 * duration clamped into the box range without changing the record or signalling, and that typing
 * stores an integer.
 */
#include "EffectPageFixture.h"
#include "LandingJoltSettings.h"
#include "LandingJoltSettingsWidget.h"

#include <QSpinBox>
#include <QtTest>

class tst_LandingJoltSettingsWidget : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void editWritesItsFieldAndSignals_data();
    void editWritesItsFieldAndSignals();
    void effectTimeShownWithinRange_data();
    void effectTimeShownWithinRange();
    void effectTimeStoredAsWholeNumber();

private:
    std::unique_ptr<EffectPageFixture> fixture;
};

void tst_LandingJoltSettingsWidget::init()
{
    QTest::failOnWarning(QRegularExpression(QStringLiteral("No matching signal")));
    fixture = EffectPageFixture::createLoaded(QStringLiteral("LandingJoltSettingsWidget"));
}

void tst_LandingJoltSettingsWidget::editWritesItsFieldAndSignals_data()
{
    EffectPageFixture::addEditColumns();
    QTest::newRow("strength typed")
        << "total_effect_strength" << 45 << "total_effect_strength" << 3;
    QTest::newRow("strength dragged") << "horizontalSlider" << 45 << "total_effect_strength" << 1;
    // Typing "400" changes the box at "4", "40" and "400", and Enter signals once more, giving
    // four.
    QTest::newRow("duration typed") << "effect_time" << 400 << "effect_time" << 4;
    QTest::newRow("duration dragged") << "horizontalSlider_6" << 400 << "effect_time" << 1;
    EffectPageFixture::addRangeEditRows(
        {"speed",
         {"min_effect_strength_speed", "max_effect_strength_speed",
          "speed_effect_strength_exponent"},
         {"horizontalSlider_3", "horizontalSlider_2", "horizontalSlider_10"}},
        200, 900);
    EffectPageFixture::addRangeEditRows(
        {"frequency",
         {"min_effect_frequency", "max_effect_frequency", "frequency_exponent"},
         {"horizontalSlider_9", "horizontalSlider_12", "horizontalSlider_13"}},
        25, 90);
}

void tst_LandingJoltSettingsWidget::editWritesItsFieldAndSignals()
{
    fixture->verifyEditRow();
}

void tst_LandingJoltSettingsWidget::effectTimeShownWithinRange_data()
{
    QTest::addColumn<qint64>("stored");
    QTest::addColumn<int>("shown");
    QTest::newRow("inside") << qint64(250) << 250;
    // These rows imply a box range of 0 to 1000: 5000 shows 1000 and -5 shows 0.
    QTest::newRow("above the range") << qint64(5000) << 1000;
    // Its low 32 bits alone would read as 250.
    QTest::newRow("beyond 32 bits") << (qint64(1) << 32) + 250 << 1000;
    QTest::newRow("negative") << qint64(-5) << 0;
}

void tst_LandingJoltSettingsWidget::effectTimeShownWithinRange()
{
    QFETCH(qint64, stored);
    QFETCH(int, shown);
    LandingJoltSettingsWidget page;
    QSignalSpy changes(&page, &LandingJoltSettingsWidget::settingsChanged);
    LandingJoltSettings settings;
    settings.effectTime = stored;

    // Unlike the DirectX page, setSettings here puts the value on the box at once, with no call to
    // updateControls.
    page.setSettings(&settings);

    QCOMPARE(page.findChild<QSpinBox *>(QStringLiteral("effect_time"))->value(), shown);
    // The stored duration must stay exactly as given, even when the box shows a clamped value.
    QCOMPARE(settings.effectTime, stored);
    QCOMPARE(changes.count(), 0);
}

void tst_LandingJoltSettingsWidget::effectTimeStoredAsWholeNumber()
{
    LandingJoltSettingsWidget page;
    LandingJoltSettings settings;
    page.setSettings(&settings);

    typeValue(page.findChild<QSpinBox *>(QStringLiteral("effect_time")), 400);

    // setSettings on a default record is enough for edits to reach it; no updateControls call
    // comes first.
    QCOMPARE(settings.effectTime, qint64(400));
}

QTEST_MAIN(tst_LandingJoltSettingsWidget)
#include "tst_LandingJoltSettingsWidget.moc"
