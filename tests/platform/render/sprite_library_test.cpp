#include "platform/render/sprite_library.hpp"

#include <gtest/gtest.h>

#include "platform/render/pixel_image.hpp"

namespace rl {
namespace {

SpriteLibrary plainLibrary() {
    SpriteLibrary lib;
    lib.add("card", [](PixelImage& img) { img.clear({0.5f, 0.5f, 0.5f, 1.0f}); });
    return lib;
}

TEST(SpriteLibrary, KeptPicturesStayWithinTheBudgetAsSizesComeAndGo) {
    SpriteLibrary lib = plainLibrary();
    // Each size as after a resize: 200x200 pixels are 160 KB, so a few dozen
    // fill the budget and 300 sizes would be far past it.
    for (int i = 0; i < 300; ++i) {
        lib.get("card", 200 + i, 200);
        EXPECT_LE(lib.cachedBytes(), SpriteLibrary::kCacheBudgetBytes) << i;
    }
    EXPECT_GT(lib.cachedBytes(), SpriteLibrary::kCacheBudgetBytes / 2);
    EXPECT_EQ(lib.generatedCount(), 300);
    // The latest sizes are still there; the first ones were made again.
    lib.get("card", 499, 200);
    EXPECT_EQ(lib.generatedCount(), 300);
    lib.get("card", 200, 200);
    EXPECT_EQ(lib.generatedCount(), 301);
}

TEST(SpriteLibrary, APictureInUseIsKeptOverOlderOnes) {
    SpriteLibrary lib = plainLibrary();
    for (int i = 0; i < 300; ++i) {
        lib.get("card", 200 + i, 200);
        lib.get("card", 100, 100);  // asked for all along
    }
    EXPECT_EQ(lib.generatedCount(), 301);
}

TEST(SpriteLibrary, APictureLargerThanTheBudgetIsMadeButNotKept) {
    SpriteLibrary lib = plainLibrary();
    lib.get("card", 300, 300);
    const size_t before = lib.cachedBytes();
    auto big = lib.get("card", 1536, 1536);  // 9 MiB
    ASSERT_NE(big, nullptr);
    EXPECT_EQ(big->width, 1536);
    EXPECT_EQ(lib.cachedBytes(), before);
}

}  // namespace
}  // namespace rl
