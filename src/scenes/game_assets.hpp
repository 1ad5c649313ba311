#pragma once
// What the scene builders need besides the engine: the clips made at start-up.
// Sprites are passed by name and need nothing here.

namespace rl {

struct SoundBank;

struct GameAssets {
    const SoundBank* sounds = nullptr;
    // A world nobody sees or hears (the ghost's, which drives a kept run
    // again beside the player's; a headless game with no screenshot to
    // take): what only shows leaves out what costs a frame to draw (the
    // struts, the far scenery, the dust, sparks, flame and crash burst, the
    // coins' flight), and nothing of how the run plays or of what its screen
    // shows and answers (a stop panel still comes in as it does when seen).
    bool unseen = false;
};

}  // namespace rl
