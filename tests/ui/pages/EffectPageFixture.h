#pragma once

#include <QJsonObject>
#include <QSignalSpy>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>

class QSlider;
class QSpinBox;

// One effect settings page, shown, with a record of its own that the test loads and reads back
// through the record's JSON form, so a test sees every field the page may have touched.
class EffectPageFixture
{
public:
    virtual ~EffectPageFixture() = default;

    QWidget *page() const { return widget.get(); }
    QSignalSpy &changes() { return *spy; }
    QSpinBox *spinBox(const QString &name) const;
    QSlider *slider(const QString &name) const;

    // The record as it is stored now.
    virtual QJsonObject record() const = 0;
    // Reads the record from json, then hands it to the page the way the effect list does;
    // returns the record as read, before the page saw it.
    virtual QJsonObject load(const QJsonObject &json) = 0;
    // Sets every number of the record to value, then hands it to the page; returns the record
    // as set, before the page saw it.
    virtual QJsonObject loadEveryNumber(float value) = 0;

    // The edit table every page test has: a control (spin box or slider) set to a value must
    // write exactly the record field at a path and signal a number of changes.
    static void addEditColumns();
    // Runs the current row of that table against this page.
    void verifyEditRow();

    // The three rows of an effect range: spin boxes and sliders of minimum, maximum, exponent.
    struct RangeControls
    {
        const char *field;
        const char *boxes[3];
        const char *sliders[3];
    };
    // Adds rows for each control of the range: minimum and maximum set to min and max (inside
    // the loaded pair, so nothing is pushed) and the exponent to -45.
    static void addRangeEditRows(const RangeControls &range, int min, int max);

    // A page of the named class; null for a name it does not know.
    static std::unique_ptr<EffectPageFixture> create(const QString &pageClass);
    // A page of the named class with a record whose numbers all have a fraction of one half,
    // so that a field the page rewrites by mistake shows; no change signalled yet.
    static std::unique_ptr<EffectPageFixture> createLoaded(const QString &pageClass);
    // Every page class create() knows.
    static QStringList pageClasses();

protected:
    void attach(QWidget *page);

private:
    std::unique_ptr<QWidget> widget;
    std::unique_ptr<QSignalSpy> spy;
};

// A pilot's entries: a value typed over the whole spin box text and confirmed with Enter, and a
// slider dragged to a position.
void typeValue(QSpinBox *box, int value);
void dragSlider(QSlider *slider, int value);

// The number at a path such as "speed/min" of a record's JSON form.
double numberAt(const QJsonObject &record, const QString &path);
QJsonObject withNumberAt(QJsonObject record, const QString &path, double value);

// Saves a picture of widget as <name>.png when VORKAST_GRAB_DIR names a folder.
void grabIfAsked(QWidget *widget, const QString &name);
