/*
 * Owns one source per simulator, forwards their records, landings and activity changes as its own
 * signals, and polls them on a timer. While no source is current, every one is polled each tick;
 * once one announces itself, only that one is polled until a source reports the end of telemetry.
 * start must be called for any polling to happen.
 */
#include "TelemetryThread.h"

#include "TelemetrySourceCondor2.h"
#include "TelemetrySourceDCS.h"
#include "TelemetrySourceMSFS.h"
#include "TelemetrySourceShturmovik.h"
#include "TelemetrySourceWarthunder.h"

#include <QTimer>

TelemetryThread::TelemetryThread(QObject *parent) : QObject(parent), pollTimer(new QTimer(this))
{
    auto *msfs = new TelemetrySourceMSFS(this);
    auto *dcs = new TelemetrySourceDCS(this, DCS_PORT);
    auto *il2 = new TelemetrySourceShturmovik(this, IL2_PORT);
    auto *warthunder = new TelemetrySourceWarthunder(this);
    auto *condor2 = new TelemetrySourceCondor2(this, CONDOR2_PORT);
    // onTimeout uses the current source id as an index into this list, so the order must follow
    // the ids; position 0 holds no source.
    sources = {nullptr, msfs, dcs, il2, warthunder, condor2};

    connect(msfs, &TelemetrySourceMSFS::telemetryChanged, this,
            &TelemetryThread::msfsTelemetryChanged);
    connect(dcs, &TelemetrySourceDCS::telemetryChanged, this,
            &TelemetryThread::dcsTelemetryChanged);
    connect(il2, &TelemetrySourceShturmovik::telemetryChanged, this,
            &TelemetryThread::shturmovikTelemetryChanged);
    connect(warthunder, &TelemetrySourceWarthunder::telemetryChanged, this,
            &TelemetryThread::warthunderTelemetryChanged);
    connect(condor2, &TelemetrySourceCondor2::telemetryChanged, this,
            &TelemetryThread::condor2TelemetryChanged);

    for (TelemetrySource *source : sources) {
        // Position 0 is empty, so each loop skips null entries.
        if (source)
            connect(source, &TelemetrySource::landed, this, &TelemetryThread::landed);
    }
    for (TelemetrySource *source : sources) {
        if (source)
            followActivity(source);
    }
    connect(pollTimer, &QTimer::timeout, this, &TelemetryThread::onTimeout);
}

void TelemetryThread::followActivity(TelemetrySource *source)
{
    connect(source, &TelemetrySource::telemetryEnded, this, [this] {
        // Back to no source, so the next tick polls them all again.
        currentSource = Telemetry::TELEMETRY_SOURCE_NONE;
        emit telemetryEnded();
    });
    connect(source, &TelemetrySource::telemetrySourceChanged, this,
            [this](Telemetry::Source source, const QString &aircraftName) {
                // Remembered so that later ticks poll only this source.
                currentSource = source;
                emit telemetrySourceChanged(source, aircraftName);
            });
}

void TelemetryThread::start()
{
    pollTimer->start(POLL_INTERVAL_MS);
}

// While no source is current every source is polled, even one that becomes current during the
// tick; the last of them to become current wins.
void TelemetryThread::onTimeout()
{
    const int current = currentSource;
    if (current != Telemetry::TELEMETRY_SOURCE_NONE) {
        if (sources[current])
            sources[current]->poll();
        return;
    }
    for (TelemetrySource *source : sources) {
        if (source)
            source->poll();
    }
}

// Keeps the meta-object in this file, so that executables without the thread need no SimConnect.
#include "moc_TelemetryThread.cpp"
