/*
 * Measures how long each telemetry source takes to parse one datagram of its simulator's format.
 * parseDatagram builds a source of the given type and calls parse on the same bytes each
 * iteration. The DCS datagram is a line of semicolon-separated fields and the Condor2 datagram is
 * CRLF-separated key=value lines; both are constants. The Shturmovik datagram is binary and is
 * assembled once by il2Datagram from records made by il2Record, before timing starts.
 */
#include "TelemetrySourceCondor2.h"
#include "TelemetrySourceDCS.h"
#include "TelemetrySourceShturmovik.h"

#include <QtEndian>
#include <benchmark/benchmark.h>

namespace {

// Each benchmark parses one datagram of the kind its simulator sends, again and again.
template <typename Source> void parseDatagram(benchmark::State &state, const QByteArray &datagram)
{
    Source source(nullptr, 0);
    for (auto _ : state) {
        source.parse(datagram);
        // ClobberMemory forces the parser's writes to memory, so they are not optimised away.
        benchmark::ClobberMemory();
    }
}

QByteArray il2Record(quint16 id, std::initializer_list<float> values)
{
    // A record is a 2-byte little-endian id, one count byte, then count little-endian floats; for
    // example, il2Record(0, {1850, 1850}) is 3 + 8 = 11 bytes.
    QByteArray bytes(3 + 4 * int(values.size()), '\0');
    qToLittleEndian<quint16>(id, bytes.data());
    bytes[2] = char(values.size());
    int offset = 3;
    for (float value : values) {
        qToLittleEndian<float>(value, bytes.data() + offset);
        offset += 4;
    }
    return bytes;
}

QByteArray il2Datagram()
{
    const QList<QByteArray> records{
        il2Record(0, {1850, 1850}),
        il2Record(1, {98000, 99000}),
        il2Record(4, {1, 1, 1}),
        il2Record(5, {0, 0, 0}),
        il2Record(6, {112.5f}),
        il2Record(7, {0.07f}),
        il2Record(8, {0.1f, 0.2f, 0.3f}),
        il2Record(9, {1, 2}),
        il2Record(10, {1520.4f}),
        il2Record(11, {0.2f}),
        il2Record(12, {0}),
    };
    // Ten zero bytes, then one byte holding the record count (11 here), then the records back to
    // back.
    QByteArray datagram(10, '\0');
    datagram += char(records.size());
    for (const QByteArray &record : records)
        datagram += record;
    return datagram;
}

const QByteArray DCS_DATAGRAM("F-16C_50;452.73;-3.218;6.492;1.487;0;0.25;0.5;87.5;0");

const QByteArray CONDOR2_DATAGRAM =
    "time=14.5386\r\nairspeed=25.3\r\naltitude=812.4\r\nvario=1.25\r\nevario=1.31\r\n"
    "nettovario=0.42\r\nintegrator=0.87\r\ncompass=271.3\r\nslipball=0.02\r\nturnrate=3.1\r\n"
    "yawstringangle=-0.8\r\nradiofrequency=123.5\r\nyaw=4.71\r\npitch=0.05\r\nbank=-0.12\r\n"
    "quaternionx=0.01\r\nquaterniony=0.02\r\nquaternionz=0.7\r\nquaternionw=0.71\r\nax=0.1\r\n"
    "ay=-0.2\r\naz=9.9\r\nvx=24.9\r\nvy=1.2\r\nvz=-1.3\r\nrollrate=0.03\r\npitchrate=-0.01\r\n"
    "yawrate=0.05\r\ngforce=1.12\r\nheight=812.4\r\nwheelheight=811.2\r\n"
    "turbulencestrength=0.35\r\nsurfaceroughness=0\r\n";

void parseDcsDatagram(benchmark::State &state)
{
    parseDatagram<TelemetrySourceDCS>(state, DCS_DATAGRAM);
}
BENCHMARK(parseDcsDatagram);

void parseIl2Datagram(benchmark::State &state)
{
    // The datagram is built as an argument before parseDatagram enters its timed loop.
    parseDatagram<TelemetrySourceShturmovik>(state, il2Datagram());
}
BENCHMARK(parseIl2Datagram);

void parseCondor2Datagram(benchmark::State &state)
{
    parseDatagram<TelemetrySourceCondor2>(state, CONDOR2_DATAGRAM);
}
BENCHMARK(parseCondor2Datagram);

} // namespace
