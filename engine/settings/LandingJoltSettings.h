#pragma once

#include <QtGlobal>

#include "GenericShakerSettings.h"

// A shake that starts at touchdown and fades out over the effect time.
struct LandingJoltSettings : GenericShakerSettings
{
    // Milliseconds.
    qint64 effectTime = 250;

    void reset();

    // JSON form of the profile documents; the reader fills the record and never fails.
    QJsonObject toJson() const;
    void fromJson(const QJsonObject &json);
};
