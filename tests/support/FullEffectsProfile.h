#pragma once

#include "EffectsProfile.h"

// A profile with every effect of every axis active, every spring curve set and every field away
// from its default: the largest document the program writes (about 40 KB).
EffectsProfile fullEffectsProfile(int flightDataSource = 2,
                                  const QString &flightModule = QStringLiteral("F-16C_50"),
                                  const QString &comment = QStringLiteral("every effect"));
