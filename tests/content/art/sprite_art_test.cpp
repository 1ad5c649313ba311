#include "content/art/sprite_art.hpp"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/render/sprite_library.hpp"

namespace rl {
namespace {

// Share of pixels that are at least half opaque.
float coverage(const Bitmap& b) {
    int n = 0;
    for (uint32_t p : b.pixels) n += (p >> 24) >= 128 ? 1 : 0;
    return static_cast<float>(n) / static_cast<float>(b.pixels.size());
}

TEST(SpriteArt, EveryPictureIsDrawnAtItsSize) {
    SpriteLibrary lib;
    registerGameSprites(lib);
    ASSERT_FALSE(gameSpriteNames().empty());
    for (const std::string& name : gameSpriteNames()) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(lib.has(name));
        auto b = lib.get(name, 96, 64);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->width, 96);
        EXPECT_EQ(b->height, 64);
        // Stars are scattered points by design; everything else is a solid picture.
        EXPECT_GT(coverage(*b), name == "moon_stars" ? 0.002f : 0.02f) << "nearly empty";
    }
}

// The families each list their own pictures: a name listed twice would have
// the later picture silently replace the earlier one in the library.
TEST(SpriteArt, EveryNameIsListedOnce) {
    SpriteLibrary lib;
    registerGameSprites(lib);
    std::set<std::string> seen;
    for (const std::string& name : gameSpriteNames()) EXPECT_TRUE(seen.insert(name).second) << name;
    EXPECT_EQ(lib.names().size(), gameSpriteNames().size());
}

TEST(SpriteArt, TheNamesTheGameUsesAreThere) {
    SpriteLibrary lib;
    registerGameSprites(lib);
    for (const char* n : {"coin",         "diamond",         "fuel_can",     "lock",        "pause",
                          "play",         "settings",        "sound_on",     "sound_off",   "music_on",
                          "music_off",    "arrow_left",      "arrow_right",  "pedal_gas",   "pedal_brake",
                          "button",       "button_pressed",  "round_button", "title",       "splash_background",
                          "fuel_gauge",   "fuel_gauge_fill", "speedometer",  "needle",      "bg_hills",
                          "bg_mountains", "bg_dunes",        "bg_meadow",    "bg_basecamp", "bg_rocks",
                          "bg_snow",      "stage_moon",      "vehicle_jeep", "wheel"})
        EXPECT_TRUE(lib.has(n)) << n;
}

TEST(SpriteArt, BackgroundsCoverTheirPictureAndStagePicturesLeaveTheSkyClear) {
    SpriteLibrary lib;
    registerGameSprites(lib);
    EXPECT_GT(coverage(*lib.get("splash_background", 128, 72)), 0.99f);
    for (const char* n : {"bg_hills", "bg_meadow", "bg_mountains", "bg_basecamp", "bg_dunes", "bg_rocks", "bg_snow",
                          "tint_hills_far", "tint_hills_near"}) {
        auto b = lib.get(n, 128, 64);
        EXPECT_EQ(b->pixels[5] >> 24, 0u) << n << ": the top edge is sky";
        EXPECT_GT(b->pixels[b->pixels.size() - 5] >> 24, 200u) << n << ": the bottom edge is ground";
    }
}

TEST(SpriteArt, HugeRequestsAreMadeSmallerKeepingTheirShape) {
    SpriteLibrary lib;
    registerGameSprites(lib);
    auto b = lib.get("bg_hills", 4440, 1110);
    EXPECT_EQ(b->width, SpriteLibrary::kMaxSide);
    EXPECT_EQ(b->height, SpriteLibrary::kMaxSide / 4);
    // And the same request again is the same picture, not a new one.
    const int made = lib.generatedCount();
    EXPECT_EQ(lib.get("bg_hills", 4440, 1110), b);
    EXPECT_EQ(lib.generatedCount(), made);
}

}  // namespace
}  // namespace rl
