#pragma once

#include <QDir>
#include <QString>
#include <QStringList>

struct EffectSettingsTypeDef;

// The device effect profiles of one folder: regular files named exactly as the profile, each
// holding one raw effect settings record. Links, FIFOs, devices and folders are neither listed,
// read nor written, so nothing outside the folder is touched and no open can block. Names handed
// in must be plain file names; the page checks them before.
class DeviceProfileFolder
{
public:
    enum class Outcome
    {
        Done,
        NotAProfileFile,
        WrongSize,
        Failed
    };

    explicit DeviceProfileFolder(const QDir &folder = QDir());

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
