#pragma once
// The program after its command line: opens the store, the audio and the
// window (or none, headless), and runs the loop until a limit, a quit or an
// error. Returns the exit code.

#include <iosfwd>

#include "app/options.hpp"

namespace rl {

int runGame(const Options& options, std::ostream& err);

}  // namespace rl
