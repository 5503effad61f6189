#pragma once

#include "JsonFields.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QLatin1String>
#include <QString>

// Receives the fields of a settings record and collects them in a JSON object. Shares the field
// lists with IndentedJsonOut, so the objects and the profile text always hold the same keys.
class JsonObjectOut
{
public:
    QJsonObject json;

    void number(QLatin1String key, float value) { json.insert(key, JsonFields::number(value)); }
    void integer(QLatin1String key, qint64 value) { json.insert(key, value); }
    void boolean(QLatin1String key, bool value) { json.insert(key, value); }
    void string(QLatin1String key, const QString &value) { json.insert(key, value); }

    template <typename Fill> void object(QLatin1String key, Fill &&fill)
    {
        JsonObjectOut child;
        fill(child);
        json.insert(key, child.json);
    }

    template <typename Fill> void objectArray(QLatin1String key, int count, Fill &&fill)
    {
        json.insert(key, objectArray(count, fill));
    }

    template <typename Fill> static QJsonArray objectArray(int count, Fill &&fill)
    {
        QJsonArray array;
        for (int i = 0; i < count; ++i) {
            JsonObjectOut element;
            fill(i, element);
            array.append(element.json);
        }
        return array;
    }
};
