#pragma once
// The game's sound clips, made at start-up by our own synthesis (the clips
// themselves are the other files of content/sound). A bank made
// without samples (headless or muted) still knows every clip's name and length,
// so that players time one-shot clips the same way either way.
//
// Players and the audio output keep pointers to these clips (the SDL output
// plays straight from their samples), so a bank stays where it was made: it
// neither copies nor moves, and it must outlive the audio output.

#include <array>
#include <string_view>

#include "platform/audio/sound_clip.hpp"

namespace rl {

struct SoundBank {
    // Lengths in seconds; each is a whole number of samples at 44.1 kHz.
    static constexpr double kCoinSeconds = 0.35;
    static constexpr double kDiamondSeconds = 0.6;
    static constexpr double kFuelSeconds = 0.7;
    static constexpr double kCrashSeconds = 0.9;
    static constexpr double kLowFuelSeconds = 1.2;
    static constexpr double kClickSeconds = 0.06;
    static constexpr double kLandingSeconds = 0.4;
    static constexpr double kBoosterSeconds = 1.1;
    // The loops of the vehicle: whole firing cycles of the engine, and a
    // scrape. Short, since they are made at every windowed start.
    static constexpr double kEngineSeconds = 0.4;
    static constexpr double kEngineFiringHz = 50.0;  // the engine's note as recorded
    static constexpr double kScrapeSeconds = 0.5;
    // Sixteen bars of four beats at 120 beats a minute; loops seamlessly.
    static constexpr double kMusicSeconds = 32.0;

    explicit SoundBank(bool renderSamples);
    SoundBank(const SoundBank&) = delete;
    SoundBank& operator=(const SoundBank&) = delete;

    SoundClip coin;     // "coin": bright two-note chime
    SoundClip diamond;  // "diamond": shimmering rising arpeggio
    SoundClip fuel;     // "fuel": gurgling glugs of a filling tank
    SoundClip crash;    // "crash": low thump, metal rattle and debris
    SoundClip lowFuel;  // "lowfuel": two-tone warning beeps
    SoundClip click;    // "click": soft button pop
    SoundClip music;    // "music": the looping background track
    SoundClip engine;   // "engine": a loop of the engine firing, its rate follows the wheels
    SoundClip landing;  // "landing": thud of tyres and springs on landing
    SoundClip scrape;   // "scrape": a loop of the body grinding along the ground
    SoundClip booster;  // "booster": ignition and roar of the booster's second

    std::array<const SoundClip*, 11> all() const {
        return {&coin, &diamond, &fuel, &crash, &lowFuel, &click, &music, &engine, &landing, &scrape, &booster};
    }
    // The clips made to play over and over, whose end runs on into their start.
    std::array<const SoundClip*, 3> loops() const { return {&music, &engine, &scrape}; }
    // The clip with this name, or null.
    const SoundClip* find(std::string_view name) const;
};

}  // namespace rl
