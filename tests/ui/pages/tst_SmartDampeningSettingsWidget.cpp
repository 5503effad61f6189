/*
 * Checks the smart dampening page through EffectPageFixture, which builds the page and binds it to
 * a loaded record in init. The edit test passes each table row to the fixture's shared check. The
 * slider test loads a value beyond the slider's range and then types a smaller one.
 */
#include "EffectPageFixture.h"

#include <QSlider>
#include <QSpinBox>
#include <QtTest>

class tst_SmartDampeningSettingsWidget : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void editWritesItsFieldAndSignals_data();
    void editWritesItsFieldAndSignals();
    void sliderGrowsWithSpinBoxAndKeepsLargerMaximum_data();
    void sliderGrowsWithSpinBoxAndKeepsLargerMaximum();

private:
    std::unique_ptr<EffectPageFixture> fixture;
};

void tst_SmartDampeningSettingsWidget::init()
{
    QTest::failOnWarning(QRegularExpression(QStringLiteral("No matching signal")));
    fixture = EffectPageFixture::createLoaded(QStringLiteral("SmartDampeningSettingsWidget"));
}

void tst_SmartDampeningSettingsWidget::editWritesItsFieldAndSignals_data()
{
    // Columns in the order the rows fill them: control name, value to set, record field, expected
    // signal count.
    EffectPageFixture::addEditColumns();
    // Each typed digit that changes the value is a change, and Enter signals once more.
    QTest::newRow("strength typed")
        << "total_effect_strength" << 45 << "total_effect_strength" << 3;
    QTest::newRow("static typed") << "static_dampening_spinner" << 45 << "static_dampening" << 3;
    // Typing 450 passes through 4, 45 and 450 before Enter, which makes four signals, and it lies
    // beyond the slider's starting maximum of 100.
    QTest::newRow("static above 100")
        << "static_dampening_spinner" << 450 << "static_dampening" << 4;
    QTest::newRow("dynamic typed") << "dynamic_dampening_spinner" << 45 << "dynamic_dampening" << 3;
    // A dragged slider signals once.
    QTest::newRow("strength dragged") << "horizontalSlider" << 45 << "total_effect_strength" << 1;
    QTest::newRow("static dragged") << "static_dampening_slider" << 80 << "static_dampening" << 1;
    QTest::newRow("dynamic dragged")
        << "dynamic_dampening_slider" << 80 << "dynamic_dampening" << 1;
}

void tst_SmartDampeningSettingsWidget::editWritesItsFieldAndSignals()
{
    fixture->verifyEditRow();
}

void tst_SmartDampeningSettingsWidget::sliderGrowsWithSpinBoxAndKeepsLargerMaximum_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("static") << "static";
    QTest::newRow("dynamic") << "dynamic";
}

void tst_SmartDampeningSettingsWidget::sliderGrowsWithSpinBoxAndKeepsLargerMaximum()
{
    QFETCH(QString, kind);
    const QString field = kind + QLatin1String("_dampening");
    QSpinBox *box = fixture->spinBox(field + QLatin1String("_spinner"));
    QSlider *slider = fixture->slider(field + QLatin1String("_slider"));
    // The slider's range starts out ending at 100.
    QCOMPARE(slider->maximum(), 100);

    // Loading 300 raises the slider's maximum to match the box.
    fixture->load({{field, 300}});
    QCOMPARE(box->value(), 300);
    QCOMPARE(slider->maximum(), 300);
    QCOMPARE(slider->value(), 300);

    // Typing a smaller value moves the slider but keeps the raised maximum, and the record gets
    // 50.
    typeValue(box, 50);
    QCOMPARE(slider->value(), 50);
    QCOMPARE(slider->maximum(), 300);
    QCOMPARE(numberAt(fixture->record(), field), 50);
}

QTEST_MAIN(tst_SmartDampeningSettingsWidget)
#include "tst_SmartDampeningSettingsWidget.moc"
