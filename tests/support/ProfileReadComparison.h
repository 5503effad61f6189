#pragma once

#include <QByteArray>
#include <QString>

// Reads one text as a profile twice, through EffectsProfileDocument::read and through Qt's JSON
// document with EffectsProfile::fromJson, both into the same profile set away from every
// default, and tells how the two results differ.
class ProfileReadComparison
{
public:
    // Empty when both reads leave the profile alike in every field, otherwise where the two
    // descriptions of the profile first differ.
    static QString difference(const QByteArray &document);
};
