#pragma once

#include <QLocale>
#include <QValidator>

// What a gain field takes: a finite float written in ASCII, with an optional sign, digits with at
// most one decimal separator (a point or a comma, whatever the interface language) and an
// optional exponent. Anything else is refused while typing and reads as 0. When editing ends, the
// field shows the number that will be written, in the notation of the validator's locale (the
// interface language's), so it never shows one value while the device gets another.
class GainValidator : public QValidator
{
    Q_OBJECT

public:
    explicit GainValidator(QObject *parent = nullptr);

    State validate(QString &input, int &position) const override;
    void fixup(QString &input) const override;

    // The form a gain is shown in: six significant digits, no group separators, and the decimal
    // comma where the locale writes one.
    static QString text(float gain, const QLocale &locale);
    // What a field's text writes: text that is no finite number of the form above writes 0.
    static float value(const QString &text);
};
