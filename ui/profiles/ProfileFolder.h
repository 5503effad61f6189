#pragma once

#include <QDir>
#include <QString>
#include <QStringList>

#include "EffectsProfileDocument.h"

class EffectsProfile;

// The profile files of one folder. Every name handed in must be a plain file name inside the
// folder, so nothing outside it is ever read, written or removed.
class ProfileFolder
{
public:
    explicit ProfileFolder(const QDir &folder);

    // The absolute folder "effect_profiles" under the working directory, created when missing.
    // When it cannot be made the returned folder does not exist: it lists nothing and removes
    // nothing.
    static QDir underCurrentDirectory();

    static bool isPlainFileName(const QString &fileName);

    // Regular files only (no folders, hidden files or links), by name in UTF-16 order.
    QStringList fileNames() const;
    // A regular file of that name is there (not a folder or a link).
    bool holdsFile(const QString &fileName) const;
    // Fills the profile from the file. A link, a FIFO or a folder, a file that cannot be opened and
    // one larger than a profile can be are not read and leave the profile as it was; for
    // CannotOpen, error says why.
    EffectsProfileDocument::FileRead load(const QString &fileName, EffectsProfile &profile,
                                          QString *error) const;
    // Replaces the file as a whole or leaves it as it was; on failure error says why.
    bool save(const QString &fileName, const EffectsProfile &profile, QString *error) const;
    bool remove(const QString &fileName) const;

private:
    // The file's path, or an empty text for a name that is not plain or names a link.
    QString filePath(const QString &fileName) const;

    QDir folder;
};
