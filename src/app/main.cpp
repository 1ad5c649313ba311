// Ridgeline: a 2D physics driving game over endless hills.

#include <iostream>

#include "app/game.hpp"
#include "app/options.hpp"
#include "platform/render/memory_release.hpp"

int main(int argc, char** argv) {
    rl::mapLargeBlocksApart();
    rl::Options options;
    if (auto code = rl::parseOptions(argc, argv, options, std::cout, std::cerr)) return *code;
    return rl::runGame(options, std::cout, std::cerr);
}
