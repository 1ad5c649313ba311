/*
 * Writes small bitmaps as PNG files and checks both outcomes. On success the file is read back
 * through SDL_image and compared pixel by pixel; on failure writePng must return false, give a
 * reason that names the cause, and leave no file behind. Both tests work in a scratch folder that
 * they delete at the end.
 */
#include "platform/render/sdl/png_file.hpp"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/render/sdl/png_encoder.hpp"
#include "platform/render/sprite_library.hpp"

namespace rl {
namespace {

namespace fs = std::filesystem;

// The process id in the folder's name keeps test runs going on at the same time apart. Each call
// creates the folder if it is missing, so it can be used again after a test has removed it.
fs::path scratch(const char* name) {
    const fs::path dir = fs::temp_directory_path() / ("ridgeline-png-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    return dir / name;
}

TEST(PngFile, WritesThePictureAsItIs) {
    // Pixels are 0xAARRGGBB, row by row: (x, y) is at y * 3 + x, so the half-transparent white is
    // at (0, 1) and the clear pixel at (1, 1).
    Bitmap b{3, 2, {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0x80FFFFFF, 0x00000000, 0xFF123456}};
    const fs::path file = scratch("p.png");
    std::string why;
    PngEncoder encoder;
    ASSERT_TRUE(writePng(b, file, encoder, why)) << why;
    SDL_Surface* loaded = IMG_Load(file.string().c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    // The loaded surface's format depends on the file, so it is converted to the bitmap's layout
    // before comparing.
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(argb, nullptr);
    EXPECT_EQ(argb->w, 3);
    EXPECT_EQ(argb->h, 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) {
            // Rows are found by the pitch in bytes, which may be more than the width times 4.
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

TEST(PngFile, SaysWhyWhenItCannotWriteAndLeavesNoFile) {
    const Bitmap dot{1, 1, {0xFFFFFFFF}};
    struct Case {
        const char* what;
        Bitmap picture;
        fs::path file;
        std::string imageLibrary;
        std::vector<std::string> said;  // what the reason must name
    };
    // Each case breaks one thing only. The scratch folder exists and can take files, so the last
    // two fail for the missing picture or the missing library, not for the path.
    const Case cases[] = {
        {"no folder", dot, "/nonexistent-folder/p.png", PngEncoder::kSoname, {"/nonexistent-folder/p.png"}},
        {"no picture", Bitmap{}, scratch("empty.png"), PngEncoder::kSoname, {"empty"}},
        {"no SDL2_image",
         dot,
         scratch("unencoded.png"),
         "libridgeline-no-such-image.so.0",
         {"cannot encode", "unencoded.png", "libridgeline-no-such-image.so.0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A library that cannot be loaded must not fail here: the error is expected from writePng,
        // through why.
        PngEncoder encoder(c.imageLibrary);
        std::string why;
        EXPECT_FALSE(writePng(c.picture, c.file, encoder, why));
        for (const std::string& s : c.said) EXPECT_NE(why.find(s), std::string::npos) << why;
        EXPECT_FALSE(fs::exists(c.file));
    }
    // The name x is only a means to get at the folder; no such file is made.
    fs::remove_all(scratch("x").parent_path());
}

}  // namespace
}  // namespace rl
