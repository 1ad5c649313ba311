// Start-up cost of the game's sounds. Goals: every clip synthesised in a few
// hundred milliseconds at most (Release), the vehicle's four (engine, scrape,
// landing, booster) in under ten milliseconds of that; the headless bank, which only names
// the clips and their lengths, in well under a millisecond, so that a headless
// start reaches its first frame within 60 ms.

#include <benchmark/benchmark.h>

#include "content/sound/engine_sound.hpp"
#include "content/sound/sound_bank.hpp"
#include "content/sound/vehicle_sounds.hpp"

namespace {

void BM_SoundBankRendered(benchmark::State& state) {
    for (auto _ : state) {
        rl::SoundBank bank(true);
        benchmark::DoNotOptimize(bank.music.samples.data());
    }
}
BENCHMARK(BM_SoundBankRendered)->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(3);

void BM_VehicleSounds(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(rl::sound::engineLoop().left.data());
        benchmark::DoNotOptimize(rl::sound::scrapeLoop().left.data());
        benchmark::DoNotOptimize(rl::sound::landingThud().left.data());
        benchmark::DoNotOptimize(rl::sound::boosterRoar().left.data());
    }
}
BENCHMARK(BM_VehicleSounds)->Unit(benchmark::kMillisecond)->Repetitions(5);

void BM_SoundBankSilent(benchmark::State& state) {
    for (auto _ : state) {
        rl::SoundBank bank(false);
        benchmark::DoNotOptimize(bank.music.seconds);
    }
}
BENCHMARK(BM_SoundBankSilent)->Unit(benchmark::kMicrosecond);

}  // namespace
