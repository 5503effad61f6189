#include "EffectsProfileDocument.h"

#include "EffectRecordFields.h"
#include "EffectsProfile.h"
#include "IndentedJsonOut.h"

#include <QJsonDocument>

QByteArray EffectsProfileDocument::write(const EffectsProfile &profile)
{
    return IndentedJsonOut::document(
        [&](IndentedJsonOut &fields) { EffectRecordFields::write(profile, fields); });
}

void EffectsProfileDocument::read(const QByteArray &bytes, EffectsProfile &profile)
{
    profile.fromJson(QJsonDocument::fromJson(bytes).object());
}
