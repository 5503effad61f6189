#include "EffectsProfileDocument.h"

#include "EffectsProfile.h"

#include <QJsonDocument>

QByteArray EffectsProfileDocument::write(const EffectsProfile &profile)
{
    return QJsonDocument(profile.toJson()).toJson(QJsonDocument::Indented);
}

void EffectsProfileDocument::read(const QByteArray &bytes, EffectsProfile &profile)
{
    profile.fromJson(QJsonDocument::fromJson(bytes).object());
}
