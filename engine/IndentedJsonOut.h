#pragma once

#include <QByteArray>
#include <QLatin1String>
#include <QString>
#include <string>

// Receives the fields of a settings record and writes them straight into indented JSON text,
// byte for byte as QJsonDocument writes the same object in its indented form: four spaces per
// level, one key per line. Qt keeps the keys of an object sorted, so the fields must arrive in
// ascending key order; writing the text directly saves building the object tree first.
class IndentedJsonOut
{
public:
    IndentedJsonOut(std::string &text, int depth) : text(text), depth(depth) {}

    void number(QLatin1String key, float value);
    void integer(QLatin1String key, qint64 value);
    void boolean(QLatin1String key, bool value);
    void string(QLatin1String key, const QString &value);

    template <typename Fill> void object(QLatin1String key, Fill &&fill)
    {
        writeKey(key);
        writeObject(depth, fill);
    }

    template <typename Fill> void objectArray(QLatin1String key, int count, Fill &&fill)
    {
        writeKey(key);
        text += "[\n";
        for (int i = 0; i < count; ++i) {
            if (i > 0)
                text += ",\n";
            indent(depth + 1);
            writeObject(depth + 1, [&](IndentedJsonOut &element) { fill(i, element); });
        }
        if (count > 0)
            text += '\n';
        indent(depth);
        text += ']';
    }

    // The document around one top-level object, closed by a line break.
    template <typename Fill> static QByteArray document(Fill &&fill)
    {
        std::string text;
        text.reserve(64 * 1024);
        IndentedJsonOut top(text, 0);
        top.writeObject(0, fill);
        text += '\n';
        return QByteArray(text.data(), qsizetype(text.size()));
    }

private:
    template <typename Fill> void writeObject(int level, Fill &&fill)
    {
        text += "{\n";
        IndentedJsonOut members(text, level + 1);
        fill(members);
        if (!members.first)
            text += '\n';
        indent(level);
        text += '}';
    }

    void writeKey(QLatin1String key);
    void indent(int level);
    void append(const QByteArray &bytes);

    std::string &text;
    int depth;
    bool first = true;
#ifndef QT_NO_DEBUG
    QLatin1String lastKey;
#endif
};
