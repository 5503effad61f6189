// Saving and loading one full profile document: every record of every axis active, every spring
// curve set.
#include "EffectsProfile.h"
#include "EffectsProfileDocument.h"
#include "FullEffectsProfile.h"

#include <benchmark/benchmark.h>

namespace {

void saveFullProfile(benchmark::State &state)
{
    // The profile is built once, so only the write is timed.
    const EffectsProfile profile = fullEffectsProfile();
    std::size_t bytes = 0;
    for (auto _ : state) {
        const QByteArray document = EffectsProfileDocument::write(profile);
        // Every iteration writes the same profile, so the last size stands for all of them.
        bytes = std::size_t(document.size());
        benchmark::DoNotOptimize(document.constData());
    }
    state.counters["document_bytes"] = double(bytes);
}
BENCHMARK(saveFullProfile)->Unit(benchmark::kMicrosecond);

void loadFullProfile(benchmark::State &state)
{
    // The document is written once. Each iteration then reads it into a fresh profile, so no state
    // carries between reads.
    const QByteArray document = EffectsProfileDocument::write(fullEffectsProfile());
    for (auto _ : state) {
        EffectsProfile profile;
        EffectsProfileDocument::read(document, profile);
        benchmark::DoNotOptimize(&profile);
    }
}
BENCHMARK(loadFullProfile)->Unit(benchmark::kMicrosecond);

} // namespace
