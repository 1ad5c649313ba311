#include "platform/render/sdl/png_file.hpp"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/render/sprite_library.hpp"

namespace rl {
namespace {

namespace fs = std::filesystem;

fs::path scratch(const char* name) {
    const fs::path dir = fs::temp_directory_path() / ("ridgeline-png-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    return dir / name;
}

TEST(PngFile, WritesThePictureAsItIs) {
    Bitmap b{3, 2, {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0x80FFFFFF, 0x00000000, 0xFF123456}};
    const fs::path file = scratch("p.png");
    std::string why;
    ASSERT_TRUE(writePng(b, file, why)) << why;
    SDL_Surface* loaded = IMG_Load(file.string().c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(argb, nullptr);
    EXPECT_EQ(argb->w, 3);
    EXPECT_EQ(argb->h, 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) {
            const auto* row =
                reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(argb->pixels) + y * argb->pitch);
            const uint32_t want = b.pixels[static_cast<size_t>(y * 3 + x)];
            // A fully clear pixel has no colour to keep.
            if ((want >> 24) == 0)
                EXPECT_EQ(row[x] >> 24, 0u);
            else
                EXPECT_EQ(row[x], want) << x << "," << y;
        }
    SDL_FreeSurface(argb);
    fs::remove_all(file.parent_path());
}

TEST(PngFile, SaysWhyWhenItCannotWrite) {
    const Bitmap b{1, 1, {0xFFFFFFFF}};
    std::string why;
    EXPECT_FALSE(writePng(b, "/nonexistent-folder/p.png", why));
    EXPECT_NE(why.find("/nonexistent-folder/p.png"), std::string::npos) << why;
    EXPECT_FALSE(writePng(Bitmap{}, scratch("empty.png"), why));
    EXPECT_NE(why.find("empty"), std::string::npos) << why;
    fs::remove_all(scratch("x").parent_path());
}

}  // namespace
}  // namespace rl
