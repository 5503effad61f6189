#pragma once

#include <QDir>
#include <QString>
#include <QStringList>

struct EffectSettingsTypeDef;

// The device effect profiles of one folder: regular files named exactly as the profile, each
// holding one raw effect settings record. Links, FIFOs, devices and folders are neither listed,
// read nor written, and a name that is not a plain file name is refused, so nothing outside the
// folder is touched and no open can block.
class DeviceProfileFolder
{
public:
    enum class Outcome
    {
        Done,
        NotAPlainName,
        NotAProfileFile,
        WrongSize,
        Failed
    };

    explicit DeviceProfileFolder(const QDir &folder = QDir());

    // A name that stays inside the folder: not empty, not "." or "..", with no separator and no
    // NUL. Any other name, spaces and control characters included, is a file of the folder.
    static bool isPlainFileName(const QString &name);

    // Regular files only, hidden ones left out, by name ignoring case.
    QStringList names() const;
    // On Failed, error says why.
    Outcome load(const QString &name, EffectSettingsTypeDef *settings, QString *error) const;
    // Replaces the file as a whole or leaves it as it was; a name where something other than a
    // regular file stands is refused and left alone. On Failed, error says why.
    Outcome save(const QString &name, const EffectSettingsTypeDef &settings, QString *error) const;
    // Removes a regular file only.
    void remove(const QString &name) const;

private:
    enum class Entry
    {
        Missing,
        RegularFile,
        Other
    };

    Entry entry(const QString &path) const;

    QDir folder;
};
