#pragma once

#include <QDoubleValidator>
#include <QValidator>

// What a gain field takes: a finite float with a point or a comma as its decimal separator,
// whatever the interface language. When editing ends, text that is not already such a number in
// the C locale is replaced by the number that will be written, so the field never shows one value
// while the device gets another.
class GainValidator : public QValidator
{
    Q_OBJECT

public:
    explicit GainValidator(QObject *parent = nullptr);

    State validate(QString &input, int &position) const override;
    void fixup(QString &input) const override;

    // The form a gain read from the device is shown in.
    static QString text(float gain);
    // What a field's text writes: text that is no finite number writes 0.
    static float value(const QString &text);

private:
    QDoubleValidator cLocaleNumber;
};
