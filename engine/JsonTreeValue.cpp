/*
 * Turns a string node's bytes into a QString and wraps array and object nodes. Escapes are decoded
 * only when the parser marked the string as escaped; any other kind gives a null string or an
 * empty array or object.
 */
#include "JsonTreeValue.h"

#include "JsonTreeArray.h"
#include "JsonTreeObject.h"

#include <algorithm>

namespace {

// escape points at the backslash; the default case covers quote, backslash and slash, each
// standing for itself.
char16_t escapedUnit(const char *escape)
{
    switch (escape[1]) {
    case 'b':
        return u'\b';
    case 'f':
        return u'\f';
    case 'n':
        return u'\n';
    case 'r':
        return u'\r';
    case 't':
        return u'\t';
    case 'u':
        // Surrogates were declined by the parser, so this single UTF-16 unit is a whole character.
        return char16_t(QByteArray(escape + 2, 4).toUShort(nullptr, 16));
    default:
        return char16_t(escape[1]);
    }
}

// The parser let through only valid escapes and UTF-8, so the text decodes without checks.
QString decode(const char *text, uint32_t length)
{
    QString decoded;
    const char *end = text + length;
    while (text < end) {
        // Each run of plain bytes up to the next backslash is decoded as UTF-8, then the escape's
        // one unit is appended.
        const char *escape = std::find(text, end, '\\');
        decoded += QString::fromUtf8(text, escape - text);
        if (escape == end)
            break;
        decoded += QChar(escapedUnit(escape));
        text = escape + (escape[1] == 'u' ? 6 : 2);
    }
    return decoded;
}

} // namespace

QString JsonTreeValue::toString() const
{
    if (!isString())
        return QString();
    const JsonTreeNode &node = tree->node(index);
    const char *text = tree->text() + node.textStart;
    // Without escapes, the bytes decode in one step.
    if (!node.escaped)
        return QString::fromUtf8(text, node.textLength);
    return decode(text, node.textLength);
}

JsonTreeArray JsonTreeValue::toArray() const
{
    return JsonTreeArray(tree, isArray() ? index : JsonTreeNode::none);
}

JsonTreeObject JsonTreeValue::toObject() const
{
    return JsonTreeObject(tree, isObject() ? index : JsonTreeNode::none);
}
