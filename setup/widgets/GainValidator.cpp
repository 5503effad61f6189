#include "GainValidator.h"

#include <QLocale>
#include <cfloat>
#include <cmath>

namespace {

QString withDecimalPoint(QString text)
{
    return text.replace(QLatin1Char(','), QLatin1Char('.'));
}

// QString::toFloat reads the C locale only; an overflow is no number.
bool readsAsFiniteFloat(const QString &text, float *gain)
{
    bool ok = false;
    *gain = text.toFloat(&ok);
    return ok && std::isfinite(*gain);
}

} // namespace

GainValidator::GainValidator(QObject *parent)
    : QValidator(parent), cLocaleNumber(-FLT_MAX, FLT_MAX, 1000)
{
    QLocale c = QLocale::c();
    c.setNumberOptions(QLocale::RejectGroupSeparator);
    cLocaleNumber.setLocale(c);
}

QValidator::State GainValidator::validate(QString &input, int &position) const
{
    QString number = withDecimalPoint(input);
    const State state = cLocaleNumber.validate(number, position);
    float gain = 0.0f;
    if (state != Acceptable || !readsAsFiniteFloat(number, &gain))
        return state == Invalid ? Invalid : Intermediate;
    // A comma is taken, and turned into the point the field shows once editing ends.
    return number == input ? Acceptable : Intermediate;
}

void GainValidator::fixup(QString &input) const
{
    const QString number = withDecimalPoint(input);
    float gain = 0.0f;
    input = readsAsFiniteFloat(number, &gain) ? number : text(0.0f);
}

QString GainValidator::text(float gain)
{
    return QString::number(gain, 'g', 6);
}

float GainValidator::value(const QString &text)
{
    float gain = 0.0f;
    return readsAsFiniteFloat(withDecimalPoint(text), &gain) ? gain : 0.0f;
}
