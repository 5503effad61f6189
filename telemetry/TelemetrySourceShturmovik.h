#pragma once

#include "TelemetrySourceUdp.h"

#include <array>

// IL-2 Sturmovik: byte-packed little-endian datagrams carrying a list of records, each an
// identifier with a few float values. The latest values of every known identifier are kept
// from datagram to datagram and the record is derived from all of them after each datagram.
class TelemetrySourceShturmovik : public TelemetrySourceUdp
{
    Q_OBJECT

public:
    TelemetrySourceShturmovik(QObject *parent, quint16 port);

    // Public so that one datagram can be parsed without a socket (fuzzing, benchmarks).
    void parse(const QByteArray &datagram) override;

signals:
    void telemetryChanged(ShturmovikTelemetry telemetry);

protected:
    QString aircraftName(const QByteArray &datagram) override;
    Telemetry::Source sourceId() override;
    void startupTick(float seconds) override;
    void emitTelemetry() override;
    void emitEmptyTelemetry() override;

private:
    static constexpr int MAX_VALUES = 4;
    static constexpr int CLIMB_RING_SIZE = 25;
    using Values = std::array<float, MAX_VALUES>;

    // A list identifier's values; the slots past the count hold 0.
    struct ValueList
    {
        Values values{};
        int count = 0;
        float mean() const;
    };

    bool readRecord(QByteArrayView datagram, qsizetype &offset);
    void store(quint16 id, const Values &values, int count);
    void storeClimbValue(float value);
    void deriveTelemetry();
    float thrust() const;
    float climbRate() const;

    ShturmovikTelemetry telemetry;
    ShturmovikTelemetry emptyTelemetry;

    ValueList engineFactorsA;
    ValueList engineFactorsB;
    ValueList gearValues;
    ValueList groundContactValues;
    float airspeedMs = 0;
    float aoaRadians = 0;
    std::array<float, 3> record8{};
    std::array<float, 2> record9{};
    float previousClimbValue = 0;
    std::array<float, CLIMB_RING_SIZE> climbDifferences{};
    int climbPosition = 0;
    float flapsFraction = 0;
    float airbrakeFraction = 0;
};
