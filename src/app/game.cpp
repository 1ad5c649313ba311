// Temporary: the full loop lands once the window and audio output exist.
#include "app/game.hpp"

#include <ostream>

namespace rl {
int runGame(const Options&, std::ostream& err) {
    err << "ridgeline: not built yet\n";
    return 1;
}
}  // namespace rl
