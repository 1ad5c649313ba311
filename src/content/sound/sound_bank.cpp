/*
 * Fills the bank once, in the constructor, either with clips that have only a name and length or
 * with clips converted from the synthesis functions. Lookup by name then works the same on both
 * kinds.
 */
#include "content/sound/sound_bank.hpp"

#include <string>
#include <utility>

#include "content/sound/crash_sound.hpp"
#include "content/sound/engine_sound.hpp"
#include "content/sound/music.hpp"
#include "content/sound/pickup_sounds.hpp"
#include "content/sound/signal_sounds.hpp"
#include "content/sound/vehicle_sounds.hpp"
#include "platform/audio/sound_synth.hpp"

namespace rl {

namespace {

using namespace synth;

// Leaves the clip's samples untouched. The length goes through framesFor and back: 0.35 s is 15435
// frames, which gives 0.35 s again.
SoundClip silentClip(std::string name, double seconds) {
    SoundClip clip;
    clip.name = std::move(name);
    // The same length a rendered clip would have: whole frames at 44.1 kHz.
    clip.seconds = static_cast<double>(framesFor(seconds)) / kRate;
    return clip;
}

}  // namespace

SoundBank::SoundBank(bool renderSamples) {
    // Returns before any synthesis runs. The names here must match those in the rendering branch
    // below, since find() compares them and callers would otherwise get null in one mode only.
    if (!renderSamples) {
        coin = silentClip("coin", kCoinSeconds);
        diamond = silentClip("diamond", kDiamondSeconds);
        fuel = silentClip("fuel", kFuelSeconds);
        crash = silentClip("crash", kCrashSeconds);
        lowFuel = silentClip("lowfuel", kLowFuelSeconds);
        click = silentClip("click", kClickSeconds);
        music = silentClip("music", kMusicSeconds);
        engine = silentClip("engine", kEngineSeconds);
        landing = silentClip("landing", kLandingSeconds);
        scrape = silentClip("scrape", kScrapeSeconds);
        booster = silentClip("booster", kBoosterSeconds);
        return;
    }
    coin = toClip("coin", sound::coinChime());
    diamond = toClip("diamond", sound::diamondSparkle());
    fuel = toClip("fuel", sound::fuelGlug());
    crash = toClip("crash", sound::crashThud());
    lowFuel = toClip("lowfuel", sound::lowFuelAlarm());
    click = toClip("click", sound::buttonClick());
    music = toClip("music", sound::backgroundMusic());
    engine = toClip("engine", sound::engineLoop());
    landing = toClip("landing", sound::landingThud());
    scrape = toClip("scrape", sound::scrapeLoop());
    booster = toClip("booster", sound::boosterRoar());
}

const SoundClip* SoundBank::find(std::string_view name) const {
    // An exact, case-sensitive match; the pointer returned is to the bank's own member, so it is
    // valid only while the bank lives.
    for (const SoundClip* c : all())
        if (c->name == name) return c;
    return nullptr;
}

}  // namespace rl
