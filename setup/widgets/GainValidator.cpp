#include "GainValidator.h"

#include <QRegularExpression>
#include <cmath>

namespace {

// Character classes are spelt out: \d would also take other scripts' digits.
const QRegularExpression &wholeNumber()
{
    static const QRegularExpression pattern(QRegularExpression::anchoredPattern(
        QStringLiteral("[+-]?([0-9]+([.,][0-9]*)?|[.,][0-9]+)([eE][+-]?[0-9]+)?")));
    return pattern;
}

// A number still being typed: "", "-", "1,", ",", "1e", "1e-" and every whole number.
const QRegularExpression &numberInProgress()
{
    static const QRegularExpression pattern(QRegularExpression::anchoredPattern(QStringLiteral(
        "[+-]?([0-9]*[.,]?[0-9]*|([0-9]+([.,][0-9]*)?|[.,][0-9]+)[eE][+-]?[0-9]*)")));
    return pattern;
}

// Only ASCII is left once the pattern matched, which the C locale reads; an overflow is no
// number.
bool readsAsFiniteFloat(const QString &text, float *gain)
{
    if (!wholeNumber().match(text).hasMatch())
        return false;
    bool ok = false;
    *gain = QLocale::c().toFloat(QString(text).replace(QLatin1Char(','), QLatin1Char('.')), &ok);
    return ok && std::isfinite(*gain);
}

} // namespace

GainValidator::GainValidator(QObject *parent) : QValidator(parent) {}

QValidator::State GainValidator::validate(QString &input, int &) const
{
    float gain = 0.0f;
    if (readsAsFiniteFloat(input, &gain))
        return input == text(gain, locale()) ? Acceptable : Intermediate;
    return numberInProgress().match(input).hasMatch() ? Intermediate : Invalid;
}

void GainValidator::fixup(QString &input) const
{
    input = text(value(input), locale());
}

// Only the decimal separator is taken from the locale: its digits, signs and exponent may lie
// outside what value() reads.
QString GainValidator::text(float gain, const QLocale &locale)
{
    QString number = QString::number(gain, 'g', 6);
    if (locale.decimalPoint() == QLatin1String(","))
        number.replace(QLatin1Char('.'), QLatin1Char(','));
    return number;
}

float GainValidator::value(const QString &text)
{
    float gain = 0.0f;
    return readsAsFiniteFloat(text, &gain) ? gain : 0.0f;
}
