/*
 * Tests the AirflowSpringSettingsWidget page through EffectPageFixture. Each control must write
 * only its own field with the expected number of change signals, dragging the start airspeed past
 * the end pushes the end along, an airspeed edit rebuilds the attenuation curve, and loading a
 * record shows whole numbers in the controls without writing back. init gives every test a freshly
 * loaded fixture whose change spy is already cleared.
 */
#include "AirflowSpringSettings.h"
#include "AirflowSpringSettingsWidget.h"
#include "EffectPageFixture.h"

#include <QSlider>
#include <QSpinBox>
#include <QtTest>

class tst_AirflowSpringSettingsWidget : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void editWritesItsFieldAndSignals_data();
    void editWritesItsFieldAndSignals();
    void startSliderDragPushesEnd();
    void airspeedEditRebuildsAttenuationCurve();
    void loadingShowsTruncatedValuesAndKeepsRecord();
    void grabForLooking();

private:
    std::unique_ptr<EffectPageFixture> fixture;
};

void tst_AirflowSpringSettingsWidget::init()
{
    // Qt's connect-by-name warning for a slot with no matching signal fails the test.
    QTest::failOnWarning(QRegularExpression(QStringLiteral("No matching signal")));
    // The loaded record's numbers carry a half, so a field the page rewrites by mistake shows up
    // in the comparison.
    fixture = EffectPageFixture::createLoaded(QStringLiteral("AirflowSpringSettingsWidget"));
}

void tst_AirflowSpringSettingsWidget::editWritesItsFieldAndSignals_data()
{
    EffectPageFixture::addEditColumns();
    // Boxes without a rule track the keyboard: each typed digit that changes the value is a
    // change, and Enter signals once more. The airspeed boxes apply the typed value whole.
    QTest::newRow("strength") << "total_effect_strength" << 45 << "total_effect_strength" << 3;
    QTest::newRow("speed force") << "airspeed_force_spinner" << 45 << "airspeed_force" << 3;
    QTest::newRow("thrust force") << "thrust_force_spinner" << 45 << "thrust_force" << 3;
    QTest::newRow("attenuation") << "attenuation_strength" << 45 << "attenuation_strength" << 3;
    QTest::newRow("local aoa") << "local_aoa_influence_strength" << 45
                               << "local_aoa_influence_strength" << 3;
    // The airspeed boxes apply the whole typed value once: one signal.
    QTest::newRow("start airspeed")
        << "attenuation_start_airspeed_spinner" << 150 << "attenuation_start_airspeed" << 1;
    QTest::newRow("end airspeed") << "attenuation_end_airspeed_spinner" << 900
                                  << "attenuation_end_airspeed" << 1;
    // Each slider drag signals once.
    QTest::newRow("strength slider") << "horizontalSlider" << 45 << "total_effect_strength" << 1;
    QTest::newRow("speed force slider") << "airspeed_force_slider" << 45 << "airspeed_force" << 1;
    QTest::newRow("thrust force slider") << "thrust_force_slider" << 45 << "thrust_force" << 1;
    QTest::newRow("attenuation slider")
        << "horizontalSlider_2" << 45 << "attenuation_strength" << 1;
    QTest::newRow("local aoa slider")
        << "horizontalSlider_4" << 45 << "local_aoa_influence_strength" << 1;
    QTest::newRow("start airspeed slider")
        << "attenuation_start_airspeed_slider" << 150 << "attenuation_start_airspeed" << 1;
    QTest::newRow("end airspeed slider")
        << "attenuation_end_airspeed_slider" << 900 << "attenuation_end_airspeed" << 1;
}

void tst_AirflowSpringSettingsWidget::editWritesItsFieldAndSignals()
{
    // Sets the row's control, then compares the record and the signal count.
    fixture->verifyEditRow();
}

void tst_AirflowSpringSettingsWidget::startSliderDragPushesEnd()
{
    fixture->changes().clear();
    // The start, loaded at 200, is dragged to 400, close to the end loaded at 500.
    dragSlider(fixture->slider(QStringLiteral("attenuation_start_airspeed_slider")), 400);

    QCOMPARE(fixture->spinBox(QStringLiteral("attenuation_start_airspeed_spinner"))->value(), 400);
    // The end moves from 500 to 800, in both its box and its slider.
    QCOMPARE(fixture->spinBox(QStringLiteral("attenuation_end_airspeed_spinner"))->value(), 800);
    QCOMPARE(fixture->slider(QStringLiteral("attenuation_end_airspeed_slider"))->value(), 800);
    QCOMPARE(numberAt(fixture->record(), QStringLiteral("attenuation_start_airspeed")), 400);
    QCOMPARE(numberAt(fixture->record(), QStringLiteral("attenuation_end_airspeed")), 800);
    // Two change signals in all.
    QCOMPARE(fixture->changes().count(), 2);
}

void tst_AirflowSpringSettingsWidget::airspeedEditRebuildsAttenuationCurve()
{
    // A page and record of its own, outside the fixture, with the airspeeds set to 200 and 500.
    AirflowSpringSettingsWidget page;
    AirflowSpringSettings settings;
    settings.setAttenuationAirspeeds(200, 500);
    page.setSettings(&settings);

    typeValue(page.findChild<QSpinBox *>(QStringLiteral("attenuation_start_airspeed_spinner")),
              300);

    AirflowSpringSettings expected;
    // The page's curve must match one built from 300 and 600, point for point.
    expected.setAttenuationAirspeeds(300, 600);
    for (int i = 0; i < PointCurve::pointCount; ++i) {
        QCOMPARE(settings.attenuationCurve.points[i].in, expected.attenuationCurve.points[i].in);
        QCOMPARE(settings.attenuationCurve.points[i].out, expected.attenuationCurve.points[i].out);
    }
}

void tst_AirflowSpringSettingsWidget::loadingShowsTruncatedValuesAndKeepsRecord()
{
    fixture->changes().clear();
    // load returns the record's JSON right after reading it, before the page sees it.
    const QJsonObject loaded = fixture->load(
        QJsonDocument::fromJson(R"({"airspeed_force": 37.9, "attenuation_start_airspeed": 120.7,
            "attenuation_end_airspeed": 700.2})")
            .object());

    // 37.9 shows as 37, not 38: the controls truncate rather than round, as with 120.7 and 700.2
    // below.
    QCOMPARE(fixture->spinBox(QStringLiteral("airspeed_force_spinner"))->value(), 37);
    QCOMPARE(fixture->slider(QStringLiteral("airspeed_force_slider"))->value(), 37);
    QCOMPARE(fixture->spinBox(QStringLiteral("attenuation_start_airspeed_spinner"))->value(), 120);
    QCOMPARE(fixture->spinBox(QStringLiteral("attenuation_end_airspeed_spinner"))->value(), 700);
    // Showing the record writes nothing back and raises no signal.
    QCOMPARE(fixture->record(), loaded);
    QCOMPARE(fixture->changes().count(), 0);
}

void tst_AirflowSpringSettingsWidget::grabForLooking()
{
    // Saves a picture only when VORKAST_GRAB_DIR is set; otherwise the test passes without doing
    // anything.
    grabIfAsked(fixture->page(), QStringLiteral("AirflowSpringSettingsWidget"));
}

QTEST_MAIN(tst_AirflowSpringSettingsWidget)
#include "tst_AirflowSpringSettingsWidget.moc"
