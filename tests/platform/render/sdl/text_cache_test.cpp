#include "platform/render/sdl/text_cache.hpp"

#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/core/log.hpp"

namespace rl {
namespace {

struct TextCacheFixture : ::testing::Test {
    Log log{false};
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    ~TextCacheFixture() override {
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
};

TEST_F(TextCacheFixture, SameTextIsRasterisedOnce) {
    TextCache cache(renderer, log);
    const auto* a = cache.get("COINS 50000", 32, {1, 1, 1, 1}, true, TextAlign::Center);
    const auto* b = cache.get("COINS 50000", 32, {1, 1, 1, 1}, true, TextAlign::Center);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a, b);
    EXPECT_EQ(cache.rasterisations(), 1);
    EXPECT_GT(a->width, 100);
    EXPECT_GT(a->height, 20);
}

TEST_F(TextCacheFixture, ChangedTextSizeOrColourIsRasterisedAgain) {
    TextCache cache(renderer, log);
    cache.get("12", 32, {1, 1, 1, 1}, true, TextAlign::Center);
    cache.get("13", 32, {1, 1, 1, 1}, true, TextAlign::Center);
    EXPECT_EQ(cache.rasterisations(), 2);
    cache.get("13", 40, {1, 1, 1, 1}, true, TextAlign::Center);
    cache.get("13", 40, {1, 0, 0, 1}, true, TextAlign::Center);
    EXPECT_EQ(cache.rasterisations(), 4);
    // Alpha is applied when drawing: a fading label is not rasterised again.
    cache.get("13", 40, {1, 0, 0, 0.3f}, true, TextAlign::Center);
    EXPECT_EQ(cache.rasterisations(), 4);
}

TEST_F(TextCacheFixture, EmptyTextDrawsNothing) {
    TextCache cache(renderer, log);
    EXPECT_EQ(cache.get("", 32, {1, 1, 1, 1}, true, TextAlign::Center), nullptr);
    EXPECT_EQ(cache.rasterisations(), 0);
}

TEST_F(TextCacheFixture, ClosingNewlineAddsNoLineButInnerNewlinesDo) {
    TextCache cache(renderer, log);
    const int one = cache.get("DEATH", 32, {1, 1, 1, 1}, true, TextAlign::Center)->height;
    EXPECT_EQ(cache.get("DEATH\n", 32, {1, 1, 1, 1}, true, TextAlign::Center)->height, one);
    EXPECT_GT(cache.get("WATCH AD\nFOR FUEL", 32, {1, 1, 1, 1}, true, TextAlign::Center)->height, one * 3 / 2);
}

TEST_F(TextCacheFixture, UnusedPicturesAreDroppedAfterAWhile) {
    TextCache cache(renderer, log);
    cache.get("1 M", 32, {1, 1, 1, 1}, true, TextAlign::Left);
    for (int i = 0; i < TextCache::kKeepFrames + 61; ++i) {
        cache.get("KEPT", 32, {1, 1, 1, 1}, true, TextAlign::Left);
        cache.endFrame();
    }
    EXPECT_EQ(cache.size(), 1u);
}

}  // namespace
}  // namespace rl
