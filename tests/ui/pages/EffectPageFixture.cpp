/*
 * Builds, for each effect settings page class, a fixture that owns the page widget and a settings
 * record of the matching type, so page tests can load records and read them back as JSON.
 * TypedFixture binds a page type to a record type, and create picks one by class name with a
 * function that sets every number of that record. load and loadEveryNumber snapshot the record's
 * JSON, hand the record's address to the page and refresh its controls. verifyEditRow runs one row
 * of a shared data table: it sets a named spin box or slider and requires the record to differ
 * from its earlier JSON only at one path, with a given number of settingsChanged signals.
 */
#include "EffectPageFixture.h"

#include "AirflowSpringSettings.h"
#include "AirflowSpringSettingsWidget.h"
#include "AoAShakerSettings.h"
#include "AoAShakerSettingsWidget.h"
#include "CondorShakerSettings.h"
#include "CondorShakerSettingsWidget.h"
#include "DirectXSettings.h"
#include "DirectXSettingsWidget.h"
#include "GenericShakerSettings.h"
#include "GenericShakerSettingsWidget.h"
#include "LandingJoltSettings.h"
#include "LandingJoltSettingsWidget.h"
#include "SimpleEffectSettings.h"
#include "SimpleEffectSettingsWidget.h"
#include "SmartDampeningSettings.h"
#include "SmartDampeningSettingsWidget.h"

#include <QDir>
#include <QJsonDocument>
#include <QSlider>
#include <QSpinBox>
#include <QtTest>

namespace {

// The page is created in the constructor and handed to attach, which takes ownership and spies on
// settingsChanged; the record is a member, so the address the page is given stays put while the
// fixture lives.
template <typename Page, typename Record> class TypedFixture : public EffectPageFixture
{
public:
    using FillNumbers = std::function<void(Record &, float)>;

    explicit TypedFixture(FillNumbers fill) : fill(std::move(fill))
    {
        page = new Page;
        attach(page);
    }

    // The record's JSON as it is now, including whatever the page has written.
    QJsonObject record() const override { return settings.toJson(); }

    QJsonObject load(const QJsonObject &json) override
    {
        settings.fromJson(json);
        return handOver();
    }

    QJsonObject loadEveryNumber(float value) override
    {
        // fill is the record-specific setter passed to create.
        fill(settings, value);
        return handOver();
    }

private:
    QJsonObject handOver()
    {
        // The snapshot is taken before the page sees the record, so a test can tell what the page
        // wrote from what was loaded.
        const QJsonObject before = settings.toJson();
        // The page keeps the record's address and edits it in place; updateControls then shows its
        // values.
        page->setSettings(&settings);
        page->updateControls();
        return before;
    }

    FillNumbers fill;
    Page *page;
    Record settings;
};

template <typename Page, typename Record>
std::unique_ptr<EffectPageFixture> make(typename TypedFixture<Page, Record>::FillNumbers fill)
{
    // Returns the typed fixture behind the base pointer, so callers need not know either type.
    return std::make_unique<TypedFixture<Page, Record>>(std::move(fill));
}

void fillRange(EffectRange &range, float value)
{
    // Minimum, maximum and exponent all take the same value.
    range.min = range.max = range.exp = value;
}

void fillShaker(GenericShakerSettings &r, float value)
{
    // Shared by the shaker records; passing them as GenericShakerSettings& compiles only because
    // they derive from it.
    r.totalEffectStrength = value;
    fillRange(r.speed, value);
    fillRange(r.frequency, value);
}

} // namespace

std::unique_ptr<EffectPageFixture> EffectPageFixture::create(const QString &pageClass)
{
    if (pageClass == QLatin1String("SimpleEffectSettingsWidget"))
        return make<SimpleEffectSettingsWidget, SimpleEffectSettings>(
            [](SimpleEffectSettings &r, float v) { r.totalEffectStrength = v; });
    if (pageClass == QLatin1String("AirflowSpringSettingsWidget"))
        return make<AirflowSpringSettingsWidget, AirflowSpringSettings>(
            [](AirflowSpringSettings &r, float v) {
                r.totalEffectStrength = r.airspeedForce = r.thrustForce = v;
                r.attenuationStrength = r.localAoaInfluenceStrength = v;
                // The two attenuation airspeeds go through setAttenuationAirspeeds rather than
                // being assigned as fields.
                r.setAttenuationAirspeeds(v, v);
            });
    if (pageClass == QLatin1String("AoAShakerSettingsWidget"))
        return make<AoAShakerSettingsWidget, AoAShakerSettings>([](AoAShakerSettings &r, float v) {
            fillShaker(r, v);
            fillRange(r.aoa, v);
        });
    if (pageClass == QLatin1String("GenericShakerSettingsWidget"))
        return make<GenericShakerSettingsWidget, GenericShakerSettings>(fillShaker);
    if (pageClass == QLatin1String("LandingJoltSettingsWidget"))
        return make<LandingJoltSettingsWidget, LandingJoltSettings>(
            [](LandingJoltSettings &r, float v) { fillShaker(r, v); });
    if (pageClass == QLatin1String("DirectXSettingsWidget"))
        return make<DirectXSettingsWidget, DirectXSettings>([](DirectXSettings &r, float v) {
            r.totalEffectStrength = r.force = r.periodic = r.trimmer = v;
        });
    if (pageClass == QLatin1String("CondorShakerSettingsWidget"))
        return make<CondorShakerSettingsWidget, CondorShakerSettings>(
            [](CondorShakerSettings &r, float v) {
                r.totalEffectStrength = v;
                fillRange(r.frequency, v);
            });
    if (pageClass == QLatin1String("SmartDampeningSettingsWidget"))
        return make<SmartDampeningSettingsWidget, SmartDampeningSettings>(
            [](SmartDampeningSettings &r, float v) {
                r.totalEffectStrength = r.staticDampening = r.dynamicDampening = v;
            });
    // A name not listed above gives null.
    return nullptr;
}

std::unique_ptr<EffectPageFixture> EffectPageFixture::createLoaded(const QString &pageClass)
{
    // The keys of every page's record; each record reads its own and passes over the rest.
    static const char halves[] = R"({"total_effect_strength": 80.5,
        "airspeed_force": 60.5, "thrust_force": 30.5, "attenuation_strength": 70.5,
        "local_aoa_influence_strength": 20.5, "attenuation_start_airspeed": 200,
        "attenuation_end_airspeed": 500,
        "speed": {"min": 100.5, "max": 600.5, "exp": 10.5},
        "aoa": {"min": 5.5, "max": 20.5, "exp": -20.5},
        "frequency": {"min": 10.5, "max": 50.5, "exp": 30.5}, "effect_time": 250,
        "force": 60.5, "periodic": 30.5, "trimmer": 20.5,
        "static_dampening": 60.5, "dynamic_dampening": 30.5})";
    auto fixture = create(pageClass);
    // Each record reads the keys it knows from the JSON and passes over the rest.
    fixture->load(QJsonDocument::fromJson(halves).object());
    // Clears any signals that loading raised, so each test counts only its own edits.
    fixture->changes().clear();
    return fixture;
}

QStringList EffectPageFixture::pageClasses()
{
    // The same names create() checks, so a test can run one row per page class.
    return {QStringLiteral("SimpleEffectSettingsWidget"),
            QStringLiteral("AirflowSpringSettingsWidget"),
            QStringLiteral("AoAShakerSettingsWidget"),
            QStringLiteral("GenericShakerSettingsWidget"),
            QStringLiteral("LandingJoltSettingsWidget"),
            QStringLiteral("DirectXSettingsWidget"),
            QStringLiteral("CondorShakerSettingsWidget"),
            QStringLiteral("SmartDampeningSettingsWidget")};
}

void EffectPageFixture::addEditColumns()
{
    // Each row holds a control name, the value to set, the record path it must write and the
    // expected signal count.
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("changes");
}

void EffectPageFixture::addRangeEditRows(const RangeControls &range, int min, int max)
{
    const char *const ends[] = {"min", "max", "exp"};
    const int values[] = {min, max, -45};
    // Minimum and maximum apply a typed value whole; the exponent tracks the keyboard ("-4",
    // "-45") and Enter signals once more.
    const int typedChanges[] = {1, 1, 3};
    // Each end gets two rows, typed into its box and dragged on its slider; with field "speed" the
    // rows are "speed/min typed", "speed/min dragged" and so on.
    for (int i = 0; i < 3; ++i) {
        const QString field = QLatin1String(range.field) + QLatin1Char('/') + ends[i];
        QTest::addRow("%s typed", qPrintable(field))
            << QString::fromLatin1(range.boxes[i]) << values[i] << field << typedChanges[i];
        // A slider drag signals once whatever the end.
        QTest::addRow("%s dragged", qPrintable(field))
            << QString::fromLatin1(range.sliders[i]) << values[i] << field << 1;
    }
}

void EffectPageFixture::verifyEditRow()
{
    QFETCH(QString, control);
    QFETCH(int, value);
    QFETCH(QString, field);
    QFETCH(int, changes);
    // The baseline is taken before the spy is cleared, so the comparison covers only this row's
    // edit.
    const QJsonObject before = record();
    spy->clear();

    // A spin box of that name is tried first, then a slider; a name matching neither fails the
    // row.
    if (QSpinBox *box = spinBox(control))
        typeValue(box, value);
    else if (QSlider *bar = slider(control))
        dragSlider(bar, value);
    else
        QFAIL(qPrintable(QStringLiteral("no control ") + control));

    // The whole record is compared with the baseline with only the row's field replaced, so a
    // write to any other field fails; for "speed/max" and 500, only speed.max may change.
    QCOMPARE(record(), withNumberAt(before, field, value));
    QCOMPARE(spy->count(), changes);
}

void EffectPageFixture::attach(QWidget *page)
{
    // Resetting deletes any page attached earlier.
    widget.reset(page);
    // The string form of SIGNAL is used because only a QWidget pointer is known here.
    spy = std::make_unique<QSignalSpy>(page, SIGNAL(settingsChanged()));
    page->show();
}

QSpinBox *EffectPageFixture::spinBox(const QString &name) const
{
    return widget->findChild<QSpinBox *>(name);
}

QSlider *EffectPageFixture::slider(const QString &name) const
{
    return widget->findChild<QSlider *>(name);
}

void typeValue(QSpinBox *box, int value)
{
    box->setFocus();
    // Selecting all first makes the typed digits replace the old text, and Enter confirms them.
    box->selectAll();
    QTest::keyClicks(box, QString::number(value));
    QTest::keyClick(box, Qt::Key_Enter);
}

void dragSlider(QSlider *slider, int value)
{
    // The position is set while the slider is held down and then released, as a mouse drag does,
    // rather than through setValue.
    slider->setSliderDown(true);
    slider->setSliderPosition(value);
    slider->setSliderDown(false);
}

double numberAt(const QJsonObject &record, const QString &path)
{
    const QStringList keys = path.split(QLatin1Char('/'));
    QJsonObject object = record;
    // Walks every key but the last through nested objects; a missing key gives an empty object.
    for (int i = 0; i < keys.size() - 1; ++i)
        object = object.value(keys[i]).toObject();
    // A missing final value gives NaN, which compares unequal to any number.
    return object.value(keys.last()).toDouble(qQNaN());
}

QJsonObject withNumberAt(QJsonObject record, const QString &path, double value)
{
    // Recurses at the first slash: "speed/min" inserts min into a copy of the speed object, then
    // puts that object back; a missing key starts from an empty object.
    const int slash = path.indexOf(QLatin1Char('/'));
    if (slash < 0) {
        // The record is taken by value, so the caller's object stays as it was.
        record.insert(path, value);
        return record;
    }
    const QString key = path.left(slash);
    record.insert(key, withNumberAt(record.value(key).toObject(), path.mid(slash + 1), value));
    return record;
}

void grabIfAsked(QWidget *widget, const QString &name)
{
    const QString folder = qEnvironmentVariable("VORKAST_GRAB_DIR");
    if (folder.isEmpty())
        return;
    // mkpath creates the folder and its parents; if saving fails, QVERIFY fails the current test
    // and returns from this helper.
    QDir().mkpath(folder);
    QVERIFY(widget->grab().save(QDir(folder).filePath(name + QLatin1String(".png"))));
}
