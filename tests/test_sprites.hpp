#pragma once
// The game's pictures for tests that draw: one library, filled on first use.

#include "content/art/sprite_art.hpp"
#include "platform/render/sprite_library.hpp"

namespace rl::test {

inline SpriteLibrary& gameSprites() {
    static SpriteLibrary library;
    static const bool filled = (registerGameSprites(library), true);
    (void)filled;
    return library;
}

}  // namespace rl::test
