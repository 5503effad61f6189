/*
 * Writes the scalar members and the key lines of the indented text. Each value method first writes
 * its key line, then the value in the form Qt's writer gives it.
 */
#include "IndentedJsonOut.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QLocale>
#include <cmath>

void IndentedJsonOut::number(QLatin1String key, float value)
{
    writeKey(key);
    // Widened to double and written with the shortest digits that read back as that double, as Qt
    // writes the double it stores: 0.1f gives 0.10000000149011612.
    const double wide = value;
    // Qt writes a non-finite number as null.
    if (std::isfinite(wide))
        append(QByteArray::number(wide, 'g', QLocale::FloatingPointShortest));
    else
        text += "null";
}

void IndentedJsonOut::integer(QLatin1String key, qint64 value)
{
    writeKey(key);
    append(QByteArray::number(value));
}

void IndentedJsonOut::boolean(QLatin1String key, bool value)
{
    writeKey(key);
    text += value ? "true" : "false";
}

void IndentedJsonOut::string(QLatin1String key, const QString &value)
{
    writeKey(key);
    // Qt's own escaping, taken from its compact form of a one-element array: ["..."].
    const QByteArray array = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
    // Drops the first and last bytes, the brackets, leaving the quoted and escaped string.
    text.append(array.constData() + 1, std::size_t(array.size() - 2));
}

void IndentedJsonOut::writeKey(QLatin1String key)
{
#ifndef QT_NO_DEBUG
    Q_ASSERT_X(first || lastKey < key, "IndentedJsonOut", "keys must arrive in ascending order");
    lastKey = key;
#endif
    // Each member but the first ends the line before it with a comma.
    if (!first)
        text += ",\n";
    first = false;
    indent(depth);
    text += '"';
    text.append(key.data(), key.size());
    text += "\": ";
}

void IndentedJsonOut::append(const QByteArray &bytes)
{
    text.append(bytes.constData(), std::size_t(bytes.size()));
}

void IndentedJsonOut::indent(int level)
{
    // Four spaces per level: level 2 gives eight.
    text.append(std::size_t(4 * level), ' ');
}
