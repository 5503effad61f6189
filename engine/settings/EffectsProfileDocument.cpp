#include "EffectsProfileDocument.h"

#include "EffectsProfile.h"

#include <QFile>
#include <QJsonDocument>

QByteArray EffectsProfileDocument::write(const EffectsProfile &profile)
{
    return QJsonDocument(profile.toJson()).toJson(QJsonDocument::Indented);
}

void EffectsProfileDocument::read(const QByteArray &bytes, EffectsProfile &profile)
{
    // A text that is not a JSON object gives an empty object, which resets the profile.
    profile.fromJson(QJsonDocument::fromJson(bytes).object());
}

bool EffectsProfileDocument::readFile(const QString &path, EffectsProfile &profile)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > maxFileSize) {
        profile.reset();
        return false;
    }
    // The size is read again by the bounded read: a file that grows meanwhile is still refused.
    const QByteArray bytes = file.read(maxFileSize + 1);
    if (bytes.size() > maxFileSize) {
        profile.reset();
        return false;
    }
    read(bytes, profile);
    return true;
}
