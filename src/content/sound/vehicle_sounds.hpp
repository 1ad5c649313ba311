#pragma once
// What the vehicle's body makes heard besides its engine: the landing, the
// scrape of its underside on the ground and the booster.

#include "platform/audio/sound_synth.hpp"

namespace rl::sound {

// "landing": a heavy thud of tyres and springs, a clunk of the suspension
// reaching its stop and the crunch of gravel. Played louder the harder the
// landing.
synth::Stereo landingThud();
// "scrape": a seamless loop of metal grinding over stone, its grit uneven.
synth::Stereo scrapeLoop();
// "booster": a whump of ignition, then a rising roar for the booster's second.
synth::Stereo boosterRoar();

}  // namespace rl::sound
