// Start-up cost of painting the sprites and synthesising the sounds.

#include <benchmark/benchmark.h>

#include <string>

#include "content/art/Sprites.h"
#include "content/audio/Synth.h"

namespace {

// Each run makes the full set of sprites at one size, 64 or 128, taken from the Arg calls below.
void BM_MakeEverySprite(benchmark::State& state) {
    const int size = static_cast<int>(state.range(0));
    const auto names = Art::SpriteNames();
    for (auto _ : state) {
        for (const std::string& name : names) {
            benchmark::DoNotOptimize(Art::MakeSprite(name, size));
        }
    }
    // Items are single sprites, so the rate is per sprite while the reported time covers the whole
    // set.
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(names.size()));
}
BENCHMARK(BM_MakeEverySprite)->Arg(64)->Arg(128)->Unit(benchmark::kMillisecond);

void BM_MakeEverySound(benchmark::State& state) {
    const auto names = Synth::SoundNames();
    for (auto _ : state) {
        // DoNotOptimize makes the result count as used, so the compiler cannot drop the work being
        // timed.
        for (const std::string& name : names) benchmark::DoNotOptimize(Synth::MakeSound(name));
    }
}
BENCHMARK(BM_MakeEverySound)->Unit(benchmark::kMillisecond);

void BM_MakePianoOctave(benchmark::State& state) {
    for (auto _ : state) {
        // The upper bound is left out, so one iteration makes the twelve notes 60 to 71.
        for (int note = 60; note < 72; ++note)
            benchmark::DoNotOptimize(Synth::MakeNote(note, 1.5f));
    }
}
BENCHMARK(BM_MakePianoOctave)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
