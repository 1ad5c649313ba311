#pragma once
// The engine: one short loop of a small four-stroke firing at
// SoundBank::kEngineFiringHz, played faster or slower to follow the wheels.

#include "platform/audio/sound_synth.hpp"

namespace rl::sound {

// "engine": a seamless loop of whole firing cycles. Every cycle is an exhaust
// pulse ringing the pipe and the body, a little different from the last (as a
// real engine never fires twice alike), over a low rumble. Nothing much above
// 5 kHz, so that played 4 times as fast it still does not alias.
synth::Stereo engineLoop();

}  // namespace rl::sound
