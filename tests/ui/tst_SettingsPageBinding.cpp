/*
 * Checks the binding between stored effect settings and their pages. displayValue must turn any
 * float into an int inside a spin box range. Loading any number into every page must leave the
 * stored record as it was loaded, emit no changes and keep every spin box in range. Each page's
 * own meta-object methods must match a given list, with the signal first. Every test function
 * fails on a "No matching signal" warning, the text that QMetaObject::connectSlotsByName prints
 * for a slot name it cannot connect.
 */
#include "EffectPageFixture.h"
#include "SettingsPageBinding.h"

#include <QJsonDocument>
#include <QMetaMethod>
#include <QSpinBox>
#include <QtTest>

#include <limits>

class tst_SettingsPageBinding : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void recordValueShownWithinRange_data();
    void recordValueShownWithinRange();
    void everyPageLoadsAnyNumberWithinRangeSilently_data();
    void everyPageLoadsAnyNumberWithinRangeSilently();
    void pageMetaObjectHasItsSignalAndNamedSlotsInOrder_data();
    void pageMetaObjectHasItsSignalAndNamedSlotsInOrder();
};

void tst_SettingsPageBinding::init()
{
    // Installed before each test function, so a page whose on_-named slot matches no child signal
    // fails the row that builds it.
    QTest::failOnWarning(QRegularExpression(QStringLiteral("No matching signal")));
}

void tst_SettingsPageBinding::recordValueShownWithinRange_data()
{
    QTest::addColumn<float>("value");
    QTest::addColumn<int>("minimum");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<int>("shown");
    const float inf = std::numeric_limits<float>::infinity();
    // Fractions are truncated toward zero and then clamped. For example, -0.5 truncates to 0,
    // which already equals the minimum of 0.
    QTest::newRow("fraction truncated") << 57.9f << 0 << 100 << 57;
    QTest::newRow("negative fraction toward zero") << -57.9f << -100 << 100 << -57;
    QTest::newRow("just below a zero minimum") << -0.5f << 0 << 100 << 0;
    QTest::newRow("above the range") << 150.0f << 0 << 100 << 100;
    QTest::newRow("far beyond int") << 1e10f << 0 << 1000 << 1000;
    // Values beyond the int range clamp to the nearer end without overflowing. For example, 3e9 in
    // the full int range gives INT_MAX.
    QTest::newRow("lowest float") << -3e38f << -100 << 100 << -100;
    // NaN and both infinities are expected at the range minimum: -100 here, and 0 in the two
    // infinity rows.
    QTest::newRow("not a number") << std::numeric_limits<float>::quiet_NaN() << -100 << 100 << -100;
    QTest::newRow("infinity") << inf << 0 << 100 << 0;
    QTest::newRow("minus infinity") << -inf << 0 << 100 << 0;
    QTest::newRow("whole int range")
        << 3e9f << std::numeric_limits<int>::min() << std::numeric_limits<int>::max()
        << std::numeric_limits<int>::max();
}

void tst_SettingsPageBinding::recordValueShownWithinRange()
{
    QFETCH(float, value);
    QFETCH(int, minimum);
    QFETCH(int, maximum);
    QFETCH(int, shown);
    QCOMPARE(SettingsPageBinding::displayValue(value, minimum, maximum), shown);
}

namespace {

QStringList allPages()
{
    // Every test that walks all pages gets one row per name listed here.
    return {QStringLiteral("SimpleEffectSettingsWidget")};
}

// The text writes a non-finite number as null, so a stored NaN compares equal to itself.
QByteArray text(const QJsonObject &record)
{
    return QJsonDocument(record).toJson();
}

} // namespace

void tst_SettingsPageBinding::everyPageLoadsAnyNumberWithinRangeSilently_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<float>("value");
    // Values chosen to stress displayValue: a fraction, a number beyond int, one near the float
    // minimum, and NaN.
    const std::pair<const char *, float> values[] = {
        {"fraction", 37.5f},
        {"1e10", 1e10f},
        {"-3e38", -3e38f},
        {"NaN", std::numeric_limits<float>::quiet_NaN()},
    };
    for (const QString &page : allPages()) {
        for (const auto &[name, value] : values)
            QTest::addRow("%s %s", qPrintable(page), name) << page << value;
    }
}

void tst_SettingsPageBinding::everyPageLoadsAnyNumberWithinRangeSilently()
{
    QFETCH(QString, page);
    QFETCH(float, value);
    const auto fixture = EffectPageFixture::create(page);
    // Loading zeros first gives a known starting state. Clearing afterwards counts only the
    // changes caused by the load under test.
    fixture->loadEveryNumber(0);
    fixture->changes().clear();

    const QJsonObject loaded = fixture->loadEveryNumber(value);

    // The record must keep exactly the values loaded, even those a spin box could not show.
    QCOMPARE(text(fixture->record()), text(loaded));
    QCOMPARE(fixture->changes().count(), 0);
    // Spin boxes clamp on their own, so this mainly guards against a page that widens its own
    // range.
    for (const QSpinBox *box : fixture->page()->findChildren<QSpinBox *>()) {
        QVERIFY2(box->value() >= box->minimum() && box->value() <= box->maximum(),
                 qPrintable(box->objectName()));
    }
}

void tst_SettingsPageBinding::pageMetaObjectHasItsSignalAndNamedSlotsInOrder_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QStringList>("methods");
    QTest::newRow("simple effect")
        << "SimpleEffectSettingsWidget" << QStringList{"settingsChanged()"};
}

void tst_SettingsPageBinding::pageMetaObjectHasItsSignalAndNamedSlotsInOrder()
{
    QFETCH(QString, page);
    QFETCH(QStringList, methods);
    const auto fixture = EffectPageFixture::create(page);
    const QMetaObject *meta = fixture->page()->metaObject();
    QStringList own;
    // Starting at methodOffset skips the methods the page inherits, leaving only those its own
    // class declares, in declaration order.
    for (int i = meta->methodOffset(); i < meta->methodCount(); ++i)
        own << QString::fromLatin1(meta->method(i).methodSignature());
    QCOMPARE(own, methods);
    // The signal must come first, before any slot.
    QCOMPARE(meta->method(meta->methodOffset()).methodType(), QMetaMethod::Signal);
}

QTEST_MAIN(tst_SettingsPageBinding)
#include "tst_SettingsPageBinding.moc"
