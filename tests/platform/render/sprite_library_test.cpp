#include "platform/render/sprite_library.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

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

// A picture whose pixels tell its size and name apart, painted ahead on the
// worker threads or on demand: the same pixels either way, each made once.
TEST(SpriteLibrary, PicturesPaintedAheadAreThePicturesPaintedOnDemand) {
    auto library = [] {
        SpriteLibrary lib;
        lib.add("ramp", [](PixelImage& img) {
            const float w = img.w(), h = img.h();
            img.fill(shape::ellipse({w / 2, h / 2}, w / 2, h / 2), [w, h](float x, float y) {
                return Rgba{x / w, y / h, 0.5f, 1};
            });
        });
        lib.add("card", [](PixelImage& img) { img.clear({0.2f, 0.7f, 0.4f, 0.8f}); });
        return lib;
    };
    SpriteLibrary ahead = library();
    SpriteLibrary onDemand = library();
    const std::vector<SpriteRequest> wanted{
        {"ramp", 300, 200},  {"card", 64, 64}, {"ramp", 900, 640},  // painted in bands
        {"ramp", 300, 200},                                         // asked twice, made once
        {"nothing", 10, 10},                                        // no such picture
        {"card", 5000, 100},                                        // clamped as get() clamps it
    };
    ahead.paintAhead(wanted);
    for (const SpriteRequest& r : wanted) {
        SCOPED_TRACE(r.name + " " + std::to_string(r.width));
        auto a = ahead.get(r.name, r.width, r.height);
        auto b = onDemand.get(r.name, r.width, r.height);
        ASSERT_EQ(a == nullptr, b == nullptr);
        if (a == nullptr) continue;
        EXPECT_EQ(a->width, b->width);
        EXPECT_EQ(a->height, b->height);
        EXPECT_TRUE(a->pixels == b->pixels);
    }
    EXPECT_EQ(ahead.generatedCount(), 4);
    EXPECT_EQ(onDemand.generatedCount(), 4);
}

// The library may go, be cleared or be given new pictures while pictures are
// still being painted ahead: it waits for them, and a picture asked for after
// a new painter came is the new one.
TEST(SpriteLibrary, PaintingAheadEndsCleanlyWhateverComesNext) {
    std::atomic<int> painted{0};
    auto slow = [&painted](PixelImage& img) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        img.clear({1, 0, 0, 1});
        ++painted;
    };
    std::vector<SpriteRequest> many;
    for (int i = 0; i < 20; ++i) many.push_back({"slow", 10 + i, 10});
    {
        SpriteLibrary lib;
        lib.add("slow", slow);
        lib.paintAhead(many);
    }  // gone while painting
    SpriteLibrary lib;
    lib.add("slow", slow);
    lib.paintAhead(many);
    lib.clearCache();
    lib.paintAhead(many);
    lib.add("slow", [](PixelImage& img) { img.clear({0, 0, 1, 1}); });
    auto b = lib.get("slow", 10, 10);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->pixels.front(), 0xff0000ffu);
    // A second round keeps what the first painted: each picture painted once.
    std::atomic<int> calls{0};
    lib.add("counted", [&calls](PixelImage& img) {
        img.clear({0, 1, 0, 1});
        ++calls;
    });
    lib.paintAhead({{"counted", 40, 40}});
    lib.paintAhead({{"counted", 41, 41}});
    lib.get("counted", 40, 40);
    lib.get("counted", 41, 41);
    EXPECT_EQ(calls.load(), 2);
}

}  // namespace
}  // namespace rl
