/*
 * Tests the DirectX effect page, where each strength box and slider writes its record field and
 * emits settingsChanged the expected number of times. The spring, periodic and trimmer controls
 * map to the fields "force", "periodic" and "trimmer". A second test drives the page directly to
 * show that setSettings only swaps the record, and that updateControls is what copies it onto the
 * controls.
 */
#include "DirectXSettings.h"
#include "DirectXSettingsWidget.h"
#include "EffectPageFixture.h"

#include <QSpinBox>
#include <QtTest>

class tst_DirectXSettingsWidget : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void editWritesItsFieldAndSignals_data();
    void editWritesItsFieldAndSignals();
    void newRecordShownAtNextRefreshOnly();

private:
    std::unique_ptr<EffectPageFixture> fixture;
};

void tst_DirectXSettingsWidget::init()
{
    QTest::failOnWarning(QRegularExpression(QStringLiteral("No matching signal")));
    fixture = EffectPageFixture::createLoaded(QStringLiteral("DirectXSettingsWidget"));
}

void tst_DirectXSettingsWidget::editWritesItsFieldAndSignals_data()
{
    EffectPageFixture::addEditColumns();
    // Each typed digit that changes the value is a change, and Enter signals once more.
    QTest::newRow("strength typed")
        << "total_effect_strength" << 45 << "total_effect_strength" << 3;
    QTest::newRow("spring typed") << "spring_effect_strength" << 45 << "force" << 3;
    QTest::newRow("periodic typed") << "periodic_effect_strength" << 45 << "periodic" << 3;
    QTest::newRow("trimmer typed") << "trimmer_effect_strength" << 45 << "trimmer" << 3;
    QTest::newRow("strength dragged") << "horizontalSlider" << 45 << "total_effect_strength" << 1;
    QTest::newRow("spring dragged") << "horizontalSlider_2" << 45 << "force" << 1;
    QTest::newRow("periodic dragged") << "horizontalSlider_5" << 45 << "periodic" << 1;
    QTest::newRow("trimmer dragged") << "horizontalSlider_4" << 45 << "trimmer" << 1;
}

void tst_DirectXSettingsWidget::editWritesItsFieldAndSignals()
{
    fixture->verifyEditRow();
}

void tst_DirectXSettingsWidget::newRecordShownAtNextRefreshOnly()
{
    DirectXSettingsWidget page;
    QSignalSpy changes(&page, &DirectXSettingsWidget::settingsChanged);
    auto *trimmer = page.findChild<QSpinBox *>(QStringLiteral("trimmer_effect_strength"));
    DirectXSettings first;
    first.trimmer = 10;
    DirectXSettings second;
    second.trimmer = 70;
    // setSettings alone leaves the trimmer box at its starting 0; only the refresh on the next
    // line shows 10.
    page.setSettings(&first);
    QCOMPARE(trimmer->value(), 0);
    page.updateControls();
    QCOMPARE(trimmer->value(), 10);

    // Swapping in the second record changes nothing on screen until updateControls runs again,
    // when 70 appears.
    page.setSettings(&second);
    QCOMPARE(trimmer->value(), 10);
    page.updateControls();
    QCOMPARE(trimmer->value(), 70);
    // Neither refresh emits settingsChanged, and first keeps its 10, so showing the second record
    // wrote nothing back into the first.
    QCOMPARE(changes.count(), 0);
    QCOMPARE(first.trimmer, 10.0f);
}

QTEST_MAIN(tst_DirectXSettingsWidget)
#include "tst_DirectXSettingsWidget.moc"
