#pragma once

#include <QJsonObject>

#include <QString>

// What a profile is for: the simulator, the aircraft it is matched with, and a note.
struct EffectsProfileMetadata
{
    // A Telemetry::Source value.
    int flightDataSource = 0;
    // Matched against the aircraft name the simulator reports.
    QString flightModule;
    QString comment;

    void reset();

    // JSON form of the profile documents; the reader fills the record and never fails.
    QJsonObject toJson() const;
    void fromJson(const QJsonObject &json);
};
