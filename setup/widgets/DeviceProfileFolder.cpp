/*
 * Maps profile names to regular files of one folder, and reads, writes and removes them. Each
 * public call first refuses a name that isPlainFileName rejects. It then asks entry what stands at
 * the path, without following links, and goes on only for a regular file or, for save, a missing
 * one. load checks the record's size before decoding it, and save replaces the file through
 * QSaveFile.
 */
#include "DeviceProfileFolder.h"

#include "EffectSettingsTypeDef.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

DeviceProfileFolder::DeviceProfileFolder(const QDir &folder) : folder(folder) {}

bool DeviceProfileFolder::isPlainFileName(const QString &name)
{
    // Every name this rejects also gets a message from FullEffectSettingsWidget's stricter save
    // rules. The separator test adds the native one, which is the backslash on Windows.
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..") &&
           !name.contains(QLatin1Char('/')) && !name.contains(QDir::separator()) &&
           !name.contains(QChar(0));
}

QStringList DeviceProfileFolder::names() const
{
    // With no Hidden filter, dot-files are left out as hidden.
    return folder.entryList(QDir::Files | QDir::NoSymLinks, QDir::Name | QDir::IgnoreCase);
}

DeviceProfileFolder::Outcome DeviceProfileFolder::load(const QString &name,
                                                       EffectSettingsTypeDef *settings,
                                                       QString *error) const
{
    if (!isPlainFileName(name))
        return Outcome::NotAPlainName;
    const QString path = folder.absoluteFilePath(name);
    // A missing file is not refused here; the open below then fails and returns Failed with the
    // file's error text.
    if (entry(path) == Entry::Other)
        return Outcome::NotAProfileFile;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = file.errorString();
        return Outcome::Failed;
    }
    const qint64 size = qint64(EffectSettingsTypeDef::SIZE);
    // Reading one byte past the record catches a file that is too long. A file of exactly SIZE
    // bytes reads SIZE, a longer one reads SIZE + 1, and a shorter one reads fewer; the last two
    // give WrongSize.
    const QByteArray bytes = file.read(size + 1);
    if (bytes.size() != size)
        return Outcome::WrongSize;
    *settings = EffectSettingsTypeDef::decode(reinterpret_cast<const uint8_t *>(bytes.constData()),
                                              std::size_t(bytes.size()));
    return Outcome::Done;
}

DeviceProfileFolder::Outcome DeviceProfileFolder::save(const QString &name,
                                                       const EffectSettingsTypeDef &settings,
                                                       QString *error) const
{
    if (!isPlainFileName(name))
        return Outcome::NotAPlainName;
    const QString path = folder.absoluteFilePath(name);
    // QSaveFile would write through a link to its target.
    if (entry(path) == Entry::Other)
        return Outcome::NotAProfileFile;
    // A missing entry is allowed here, so save creates a new profile file.
    const auto bytes = settings.encode();
    const qint64 size = qint64(bytes.size());
    QSaveFile file(path);
    // The chain stops at the first failing step. Without commit, QSaveFile discards its temporary
    // file, so the old profile stays whole.
    if (file.open(QIODevice::WriteOnly) &&
        file.write(reinterpret_cast<const char *>(bytes.data()), size) == size && file.flush() &&
        file.commit())
        return Outcome::Done;
    *error = file.errorString();
    return Outcome::Failed;
}

void DeviceProfileFolder::remove(const QString &name) const
{
    if (!isPlainFileName(name))
        return;
    const QString path = folder.absoluteFilePath(name);
    // Missing entries and anything other than a regular file are left alone, and the result of
    // QFile::remove is not checked.
    if (entry(path) == Entry::RegularFile)
        QFile::remove(path);
}

// Looks at the entry itself, never at what a link points to, and opens nothing.
DeviceProfileFolder::Entry DeviceProfileFolder::entry(const QString &path) const
{
    const QFileInfo info(path);
    // Checked before exists, which follows links: a dangling link would otherwise read as Missing
    // and be written through.
    if (info.isSymLink())
        return Entry::Other;
    if (!info.exists())
        return Entry::Missing;
    return info.isFile() ? Entry::RegularFile : Entry::Other;
}
