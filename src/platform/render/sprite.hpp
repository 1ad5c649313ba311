#pragma once
// A picture by name. The renderer resolves names to textures from the sprite
// library made at start-up; the game only passes names around.

#include <string>

namespace rl {

struct Sprite {
    std::string name;  // empty: no picture (a plain coloured rectangle)

    explicit operator bool() const { return !name.empty(); }
    friend bool operator==(const Sprite& a, const Sprite& b) { return a.name == b.name; }
};

}  // namespace rl
