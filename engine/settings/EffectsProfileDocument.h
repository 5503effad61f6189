#pragma once

#include <QByteArray>
#include <QString>

class EffectsProfile;

// The file form of a profile: its JSON object as indented UTF-8 text.
class EffectsProfileDocument
{
public:
    static QByteArray write(const EffectsProfile &profile);
    // Fills the profile from file bytes; bytes that hold no JSON object reset it.
    static void read(const QByteArray &bytes, EffectsProfile &profile);

    // A full profile is about 40 KB; anything past this is not a profile and is never read whole.
    static constexpr qint64 maxFileSize = 1024 * 1024;

    enum class FileRead
    {
        Read,
        TooLarge,
        CannotOpen
    };
    // Fills the profile from a file. A file that cannot be opened, or is larger than maxFileSize,
    // is refused unread and leaves the profile as it was; for CannotOpen, error says why.
    static FileRead readFile(const QString &path, EffectsProfile &profile, QString *error);
};
