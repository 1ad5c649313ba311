#pragma once
// What the scene builders need besides the engine: the clips made at start-up.
// Sprites are passed by name and need nothing here.

namespace rl {

struct SoundBank;

struct GameAssets {
    const SoundBank* sounds = nullptr;
};

}  // namespace rl
