/*
 * Tells a plain file from a link or special entry without opening it.
 */
#include "RegularFile.h"

#include <QFileInfo>

bool isRegularFile(const QString &path)
{
    const QFileInfo info(path);
    return !info.isSymLink() && info.isFile();
}
