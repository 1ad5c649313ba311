#pragma once
// The game's pictures for tests that draw: one library, filled on first use.

#include "platform/render/sprite_library.hpp"
#include "scenes/sprite_art.hpp"

namespace rl::test {

inline SpriteLibrary& gameSprites() {
    static SpriteLibrary library;
    static const bool filled = (registerGameSprites(library), true);
    (void)filled;
    return library;
}

}  // namespace rl::test
