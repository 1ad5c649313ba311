#pragma once
// Short signals: the low-fuel warning and the button click.

#include "platform/audio/sound_synth.hpp"

namespace rl::sound {

// "lowfuel": four beeps, high-low-high-low (A5, E5).
synth::Stereo lowFuelAlarm();
// "click": a short soft pop with a faint tick on top.
synth::Stereo buttonClick();

}  // namespace rl::sound
