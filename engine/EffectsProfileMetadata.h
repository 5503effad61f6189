#pragma once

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
};
