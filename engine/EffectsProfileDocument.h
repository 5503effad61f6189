#pragma once

#include <QByteArray>

class EffectsProfile;

// The file form of a profile: its JSON object as indented UTF-8 text.
class EffectsProfileDocument
{
public:
    static QByteArray write(const EffectsProfile &profile);
    // Fills the profile from file bytes; bytes that hold no JSON object reset it.
    static void read(const QByteArray &bytes, EffectsProfile &profile);
};
