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

EffectsProfileDocument::FileRead
EffectsProfileDocument::readFile(const QString &path, EffectsProfile &profile, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = file.errorString();
        return FileRead::CannotOpen;
    }
    if (file.size() > maxFileSize)
        return FileRead::TooLarge;
    // The size is read again by the bounded read: a file that grows meanwhile is still refused.
    const QByteArray bytes = file.read(maxFileSize + 1);
    if (bytes.size() > maxFileSize)
        return FileRead::TooLarge;
    read(bytes, profile);
    return FileRead::Read;
}
