#pragma once
// The pickups' sounds: the coin's chime, the diamond's sparkle and the
// fuel can's glugs.

#include "platform/audio/sound_synth.hpp"

namespace rl::sound {

// "coin": two quick bell notes a fourth apart (B5, E6).
synth::Stereo coinChime();
// "diamond": a rising E major-seven arpeggio of glassy tones with sparkles.
synth::Stereo diamondSparkle();
// "fuel": glugs whose pitch climbs as the tank fills.
synth::Stereo fuelGlug();

}  // namespace rl::sound
