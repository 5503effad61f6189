/*
 * Reads, writes, lists and removes profile files in one folder, refusing any name that is not
 * plain and any path that is a link. Every method goes through isPlainFileName, directly or
 * through filePath. load also checks the entry's kind just before reading. save writes through
 * QSaveFile, so the old file is replaced only after the whole document has been written.
 */
#include "ProfileFolder.h"

#include "EffectsProfile.h"
#include "EffectsProfileDocument.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>

ProfileFolder::ProfileFolder(const QDir &folder) : folder(folder) {}

QDir ProfileFolder::underCurrentDirectory()
{
    const QString name = QStringLiteral("effect_profiles");
    QDir current = QDir::current();
    // A failed mkdir, or a folder that is already there, is ignored; the returned path is used
    // either way.
    current.mkdir(name);
    return QDir(current.absoluteFilePath(name));
}

bool ProfileFolder::isPlainFileName(const QString &fileName)
{
    // Names with a slash or a backslash, such as ../a.json, are refused, and a NUL character would
    // cut the name short for the operating system.
    return !fileName.isEmpty() && fileName != QLatin1String(".") &&
           fileName != QLatin1String("..") && !fileName.contains(QLatin1Char('/')) &&
           !fileName.contains(QLatin1Char('\\')) && !fileName.contains(QChar(0));
}

QStringList ProfileFolder::fileNames() const
{
    if (!folder.exists())
        return {};
    // Without QDir::Hidden, hidden files are left out; the list is sorted afterward, so Unsorted
    // avoids a second sort.
    QStringList names = folder.entryList(QDir::Files | QDir::NoSymLinks, QDir::Unsorted);
    std::sort(names.begin(), names.end());
    return names;
}

bool ProfileFolder::holdsFile(const QString &fileName) const
{
    const QString path = filePath(fileName);
    return !path.isEmpty() && QFileInfo(path).isFile();
}

EffectsProfileDocument::FileRead ProfileFolder::load(const QString &fileName,
                                                     EffectsProfile &profile, QString *error) const
{
    if (!isPlainFileName(fileName)) {
        *error = QStringLiteral("\"%1\" is no plain file name in the profile folder").arg(fileName);
        return EffectsProfileDocument::FileRead::CannotOpen;
    }
    const QString path = folder.absoluteFilePath(fileName);
    // Looked at again here, since the file may have been replaced after listing: a link could lead
    // out of the folder, and opening a FIFO would wait for a writer for good.
    const QFileInfo entry(path);
    if (entry.isSymLink()) {
        *error = QStringLiteral("it is a link, and links are never followed");
        return EffectsProfileDocument::FileRead::CannotOpen;
    }
    // A missing file is not refused here; readFile gets the path.
    if (entry.exists() && !entry.isFile()) {
        *error = QStringLiteral("it is not a regular file");
        return EffectsProfileDocument::FileRead::CannotOpen;
    }
    return EffectsProfileDocument::readFile(path, profile, error);
}

bool ProfileFolder::save(const QString &fileName, const EffectsProfile &profile,
                         QString *error) const
{
    const QString path = filePath(fileName);
    if (path.isEmpty()) {
        *error = QStringLiteral("\"%1\" is no plain file name in the profile folder").arg(fileName);
        return false;
    }
    const QByteArray document = EffectsProfileDocument::write(profile);
    // Unbuffered, so that write() reports what reached the file: commit() alone can report
    // success after a short write.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        *error = file.errorString();
        return false;
    }
    if (file.write(document) != document.size()) {
        *error = file.error() == QFileDevice::NoError
                     ? QStringLiteral("only part of the profile could be written")
                     : file.errorString();
        // The temporary file is dropped, so the old file stays untouched.
        file.cancelWriting();
        return false;
    }
    if (!file.commit()) {
        *error = file.errorString();
        return false;
    }
    return true;
}

bool ProfileFolder::remove(const QString &fileName) const
{
    if (!isPlainFileName(fileName))
        return false;
    // A missing folder removes nothing and returns false.
    return folder.exists() && QFile::remove(folder.absoluteFilePath(fileName));
}

QString ProfileFolder::filePath(const QString &fileName) const
{
    if (!isPlainFileName(fileName))
        return {};
    const QString path = folder.absoluteFilePath(fileName);
    // A link could lead out of the folder.
    if (QFileInfo(path).isSymLink())
        return {};
    return path;
}
