#pragma once

#include <QtGlobal>

#include "GenericShakerSettings.h"

// A shake that starts at touchdown and fades out over the effect time.
struct LandingJoltSettings : GenericShakerSettings
{
    // Milliseconds.
    qint64 effectTime = 250;

    void reset();
};
