/*
 * Builds, by page class name, a fixture that shows one effect settings page bound to its own
 * settings record and spies on the page's settingsChanged signal. It also provides free helpers
 * that type into spin boxes, drag sliders, read and write numbers in nested JSON by
 * slash-separated path, and save screenshots on request. load and loadEveryNumber first change the
 * record, then hand it to the page and refresh the controls. Both return the JSON from before the
 * handover, so a test can see whether the page rewrote anything.
 */
#include "EffectPageFixture.h"

#include "SimpleEffectSettings.h"
#include "SimpleEffectSettingsWidget.h"

#include <QDir>
#include <QSlider>
#include <QSpinBox>
#include <QtTest>

namespace {

template <typename Page, typename Record> class TypedFixture : public EffectPageFixture
{
public:
    using FillNumbers = std::function<void(Record &, float)>;

    // The page is created without a parent; attach hands it to widget, which owns it from then on.
    explicit TypedFixture(FillNumbers fill) : fill(std::move(fill))
    {
        page = new Page;
        attach(page);
    }

    QJsonObject record() const override { return settings.toJson(); }

    QJsonObject load(const QJsonObject &json) override
    {
        settings.fromJson(json);
        return handOver();
    }

    QJsonObject loadEveryNumber(float value) override
    {
        // fill sets the record's numbers to value; for the simple page this is totalEffectStrength
        // alone.
        fill(settings, value);
        return handOver();
    }

private:
    QJsonObject handOver()
    {
        // The snapshot is taken before the page sees the record, so any change made by setSettings
        // or updateControls shows as a difference.
        const QJsonObject before = settings.toJson();
        // The page keeps a pointer to this fixture's record, so edits made on the page land in
        // settings, which record() then reports.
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
    return std::make_unique<TypedFixture<Page, Record>>(std::move(fill));
}

} // namespace

std::unique_ptr<EffectPageFixture> EffectPageFixture::create(const QString &pageClass)
{
    // Only this class name is known; any other gives nullptr, which the caller has to check.
    if (pageClass == QLatin1String("SimpleEffectSettingsWidget"))
        return make<SimpleEffectSettingsWidget, SimpleEffectSettings>(
            [](SimpleEffectSettings &r, float v) { r.totalEffectStrength = v; });
    return nullptr;
}

void EffectPageFixture::attach(QWidget *page)
{
    widget.reset(page);
    // The string-based SIGNAL form works on a plain QWidget without knowing the page's type.
    spy = std::make_unique<QSignalSpy>(page, SIGNAL(settingsChanged()));
    // Shown, so that focus and key clicks reach the controls.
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
    // Selecting everything first makes the typed digits replace the old value instead of adding to
    // it; Enter commits it.
    box->selectAll();
    QTest::keyClicks(box, QString::number(value));
    QTest::keyClick(box, Qt::Key_Enter);
}

void dragSlider(QSlider *slider, int value)
{
    // Holding the slider down around the move gives a press, a move and a release, as a hand drag
    // would.
    slider->setSliderDown(true);
    slider->setSliderPosition(value);
    slider->setSliderDown(false);
}

// With "a/b/c" the loop steps through objects a and b, then reads c; a missing key or a non-number
// gives NaN, which fails any comparison.
double numberAt(const QJsonObject &record, const QString &path)
{
    const QStringList keys = path.split(QLatin1Char('/'));
    QJsonObject object = record;
    for (int i = 0; i < keys.size() - 1; ++i)
        object = object.value(keys[i]).toObject();
    return object.value(keys.last()).toDouble(qQNaN());
}

// Recursive: "spring/gain" on {} gives {"spring": {"gain": value}}, creating any object that is
// missing; the record is taken by value, so the caller's copy stays as it was.
QJsonObject withNumberAt(QJsonObject record, const QString &path, double value)
{
    const int slash = path.indexOf(QLatin1Char('/'));
    if (slash < 0) {
        record.insert(path, value);
        return record;
    }
    const QString key = path.left(slash);
    record.insert(key, withNumberAt(record.value(key).toObject(), path.mid(slash + 1), value));
    return record;
}

void grabIfAsked(QWidget *widget, const QString &name)
{
    // Screenshots are saved only when this environment variable names a folder.
    const QString folder = qEnvironmentVariable("VORKAST_GRAB_DIR");
    if (folder.isEmpty())
        return;
    // mkpath creates the folder and any missing parents.
    QDir().mkpath(folder);
    QVERIFY(widget->grab().save(QDir(folder).filePath(name + QLatin1String(".png"))));
}
