#pragma once
// The program after its command line: opens the store, the audio and the
// window (or none, headless), and runs the loop until a limit, a quit or an
// error. Returns the exit code.

#include <cstdint>
#include <functional>
#include <iosfwd>

#include "app/options.hpp"

namespace rl {

class Engine;

// `beforeFrame` is called at the top of every pass of the loop, before the
// window's events are read, with the number of the next logic frame: a test
// drives the windowed loop through it, pushing window events (SDL_PushEvent)
// where the report says the buttons are. `afterFrame` is called after each
// logic frame with its number (a test hashes the run's state there).
using FrameHook = std::function<void(Engine& engine, uint64_t frame)>;

// What the player asked to see (the benchmark's figures) goes to `out`,
// messages to `err`.
int runGame(const Options& options, std::ostream& out, std::ostream& err, const FrameHook& beforeFrame = {},
            const FrameHook& afterFrame = {});

}  // namespace rl
