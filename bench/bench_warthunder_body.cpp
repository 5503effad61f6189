#include "LoopbackHttpAnswer.h"
#include "WarthunderStateParser.h"

#include <benchmark/benchmark.h>

// A /state answer as the game sends it in flight: some thirty members, three of them read.
static const QByteArray STATE_BODY = R"({"valid": true, "aileron, %": -3, "elevator, %": 12,
"rudder, %": 0, "flaps, %": 20, "gear, %": 0, "airbrake, %": 0, "H, m": 1523, "TAS, km/h": 402,
"IAS, km/h": 371, "M": 0.33, "AoA, deg": 3.4, "AoS, deg": -0.2, "Ny": 1.18, "Vy, m/s": 2.6,
"Wx, deg/s": 1, "Mfuel, kg": 210, "Mfuel0, kg": 300, "throttle 1, %": 100, "RPM throttle 1, %": 100,
"mixture 1, %": 100, "radiator 1, %": 45, "compressor stage 1": 1, "magneto 1": 3,
"power 1, hp": 1450.3, "RPM 1": 2700, "manifold pressure 1, atm": 1.42, "oil temp 1, C": 78,
"pitch 1, deg": 38.2, "thrust 1, kgs": 812, "efficiency 1, %": 81})";

static void BM_WarthunderBodyParse(benchmark::State &state)
{
    WarthunderTelemetry telemetry;
    for (auto _ : state) {
        WarthunderStateParser::parse(STATE_BODY, telemetry);
        benchmark::DoNotOptimize(telemetry);
    }
}
BENCHMARK(BM_WarthunderBodyParse);

// The whole answer on the wire, as the game's HTTP server frames it, read before the body is
// parsed.
static void BM_WarthunderAnswerRead(benchmark::State &state)
{
    const QByteArray wire = "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\n"
                            "Content-Length: " +
                            QByteArray::number(STATE_BODY.size()) +
                            "\r\nConnection: close\r\n\r\n" + STATE_BODY;
    for (auto _ : state) {
        LoopbackHttpAnswer answer;
        answer.feed(wire);
        benchmark::DoNotOptimize(answer.succeeded());
    }
}
BENCHMARK(BM_WarthunderAnswerRead);
