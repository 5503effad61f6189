/*
 * Tests GainValidator in two ways: validate() on text in the middle of an edit, under the C locale
 * or a German one, and the static value() on finished text. validate() returns Invalid for text
 * that cannot become an ASCII number, such as a non-ASCII digit or a stray space. It returns
 * Intermediate for text that could still become one but is not yet in the locale's form. value()
 * reads either comma or point as the decimal separator and returns 0 for anything it cannot turn
 * into a finite float.
 */
#include "GainValidator.h"

#include <QtTest>

class tst_GainValidator : public QObject
{
    Q_OBJECT

private slots:
    void stateWhileTyping_data();
    void stateWhileTyping();
    void valueOfText_data();
    void valueOfText();
};

void tst_GainValidator::stateWhileTyping_data()
{
    QTest::addColumn<bool>("german");
    QTest::addColumn<QString>("input");
    QTest::addColumn<QValidator::State>("state");

    const auto acceptable = QValidator::Acceptable;
    const auto intermediate = QValidator::Intermediate;
    const auto invalid = QValidator::Invalid;
    // 25 rows for each language give 50.
    for (bool german : {false, true}) {
        const char *language = german ? "German" : "English";
        const auto row = [&](const char *name, const QString &input, QValidator::State state) {
            QTest::addRow("%s, %s", language, name) << german << input << state;
        };
        row("empty", "", intermediate);
        row("minus", "-", intermediate);
        row("plus", "+", intermediate);
        row("separator alone", ",", intermediate);
        row("ends in a comma", "1,", intermediate);
        row("ends in e", "1e", intermediate);
        row("ends in e minus", "1e-", intermediate);
        // 1e39 is well-formed ASCII but above the float maximum of about 3.4e38, so it may be
        // typed but is never finished.
        row("overflow", "1e39", intermediate);
        row("point", "1.5", german ? intermediate : acceptable);
        row("comma", "1,5", german ? acceptable : intermediate);
        row("whole number", "12345", acceptable);
        // "1.50" reads as 1.5, but the page writes 1.5 without the zero, so in English this text
        // still counts as unfinished.
        row("trailing zero", "1.50", intermediate);
        row("exponent", "1e+07", acceptable);
        row("Arabic decimal separator", QString::fromUtf8("1٫5"), invalid);
        row("Arabic-Indic digit", QString::fromUtf8("١"), invalid);
        row("minus sign", QString::fromUtf8("−1"), invalid);
        row("two separators", "1.000,5", invalid);
        row("group separator", "1'000", invalid);
        row("space inside", "1 000", invalid);
        row("leading space", " 1", invalid);
        row("exponent alone", "e5", invalid);
        row("second exponent", "1e5e", invalid);
        row("hexadecimal", "0x10", invalid);
        row("infinity", "inf", invalid);
        row("not a number", "nan", invalid);
    }
}

// Only what can still become a number in ASCII may be typed; only the number written as the
// interface language writes it is finished, anything else is rewritten when editing ends.
void tst_GainValidator::stateWhileTyping()
{
    QFETCH(bool, german);
    QFETCH(QString, input);
    QFETCH(QValidator::State, state);
    GainValidator validator;
    validator.setLocale(german ? QLocale(QLocale::German, QLocale::Germany) : QLocale::c());
    // The cursor sits at the end, as after typing. validate takes the text and the position by
    // reference, so local copies are passed.
    int position = int(input.size());

    QCOMPARE(validator.validate(input, position), state);
}

void tst_GainValidator::valueOfText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<float>("value");

    QTest::newRow("point") << "1.5" << 1.5f;
    QTest::newRow("comma") << "1,5" << 1.5f;
    // A comma is always a decimal separator here, never a group separator, so "1,000" is one.
    QTest::newRow("comma read as decimal, not grouping") << "1,000" << 1.0f;
    QTest::newRow("German exponent") << "1,5E-07" << 1.5e-7f;
    QTest::newRow("leading separator") << ",25" << 0.25f;
    QTest::newRow("largest float") << "3.40282e+38" << 3.40282e38f;
    // Values above the float range give 0, not infinity.
    QTest::newRow("overflow") << "1e39" << 0.0f;
    QTest::newRow("Arabic decimal separator") << QString::fromUtf8("1٫5") << 0.0f;
    QTest::newRow("Arabic-Indic digit") << QString::fromUtf8("١") << 0.0f;
    QTest::newRow("minus sign") << QString::fromUtf8("−1") << 0.0f;
    QTest::newRow("two separators") << "1.000,5" << 0.0f;
    // value() does not trim its input, so surrounding spaces alone make the text unreadable.
    QTest::newRow("surrounding spaces") << " 1.5 " << 0.0f;
    QTest::newRow("empty") << "" << 0.0f;
    QTest::newRow("not a number") << "nan" << 0.0f;
}

void tst_GainValidator::valueOfText()
{
    QFETCH(QString, text);
    QFETCH(float, value);

    QCOMPARE(GainValidator::value(text), value);
}

QTEST_GUILESS_MAIN(tst_GainValidator)
#include "tst_GainValidator.moc"
