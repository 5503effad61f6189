#include "EffectsProfileDocument.h"

#include "EffectRecordFields.h"
#include "EffectRecordReader.h"
#include "EffectsProfile.h"
#include "IndentedJsonOut.h"
#include "JsonTree.h"
#include "JsonTreeArray.h"
#include "JsonTreeObject.h"

#include <QFile>
#include <QJsonDocument>

QByteArray EffectsProfileDocument::write(const EffectsProfile &profile)
{
    return IndentedJsonOut::document(
        [&](IndentedJsonOut &fields) { EffectRecordFields::write(profile, fields); });
}

void EffectsProfileDocument::read(const QByteArray &bytes, EffectsProfile &profile)
{
    // Qt's parser spends most of a load building its document; the tree takes the usual texts
    // in a fraction of that and leaves every other text to Qt, with the same result.
    JsonTree tree;
    if (tree.parse(bytes))
        EffectRecordReader::read(profile, tree.root());
    else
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
