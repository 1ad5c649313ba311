// The span fill fills exactly the pixels SDL's software renderer fills for
// the same triangles, with the same colours, over the same picture.

#include "platform/render/sdl/span_fill.hpp"

#include "platform/render/sdl/direct_surface.hpp"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace rl {
namespace {

// Both surfaces share this size, and the shapes in triangles() are placed to suit it: the random
// corners range 40 pixels past each side, while the fan and the strip have fixed coordinates that
// fit inside 160 by 120. A smaller size would push part of them off the surface.
constexpr int kW = 160, kH = 120;

// Two surfaces of one format that start with the same pixels, one for each renderer. The struct
// owns both and frees them when it goes, so it is used in place and not copied.
struct Surfaces {
    SDL_Surface* bySdl;
    SDL_Surface* ours;
    explicit Surfaces(Uint32 format, std::mt19937& rng) {
        bySdl = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, format);
        ours = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, format);
        // A busy picture underneath, so that a blend shows every byte.
        for (int y = 0; y < kH; ++y) {
            auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(bySdl->pixels) + y * bySdl->pitch);
            // All 32 bits are random, the alpha or unused byte included, and firstDifference()
            // compares whole words, so a fill that treats that byte otherwise than SDL shows up
            // too.
            for (int x = 0; x < kW; ++x) row[x] = static_cast<uint32_t>(rng());
        }
        // Copied row by row, 160 * 4 = 640 bytes each, because a row's pitch may be longer than
        // its pixels and belongs to its own surface.
        for (int y = 0; y < kH; ++y)
            std::memcpy(static_cast<uint8_t*>(ours->pixels) + y * ours->pitch,
                        static_cast<uint8_t*>(bySdl->pixels) + y * bySdl->pitch, kW * 4);
    }
    ~Surfaces() {
        SDL_FreeSurface(bySdl);
        SDL_FreeSurface(ours);
    }
    // The first pixel that differs, or empty.
    std::string firstDifference() const {
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                const auto a =
                    reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(bySdl->pixels) + y * bySdl->pitch)[x];
                const auto b =
                    reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(ours->pixels) + y * ours->pitch)[x];
                if (a != b) {
                    char s[96];
                    std::snprintf(s, sizeof s, "at %d,%d SDL 0x%08x, ours 0x%08x", x, y, a, b);
                    return s;
                }
            }
        return {};
    }
};

// SDL draws each triangle in a geometry call of its own: in one call it would
// fill two that make an upright rectangle as that rectangle.
void drawBySdl(SDL_Surface* s, const SDL_Rect* clip, const std::vector<SDL_Vertex>& v, bool blended) {
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(s);
    ASSERT_NE(r, nullptr) << SDL_GetError();
    SDL_RenderSetClipRect(r, clip);
    // Geometry without a texture takes its blend mode from the draw blend mode, so this setting
    // governs the triangles below.
    SDL_SetRenderDrawBlendMode(r, blended ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    // Written as i + 2 < size so that an empty list draws nothing, where size() - 2 would wrap
    // round. Corners left over after the last whole triangle are skipped.
    for (size_t i = 0; i + 2 < v.size(); i += 3) SDL_RenderGeometry(r, nullptr, &v[i], 3, nullptr, 0);
    // The renderer may queue its draw calls. Presenting carries them out, so the pixels are in the
    // surface before the renderer is destroyed.
    SDL_RenderPresent(r);
    SDL_DestroyRenderer(r);
}

// Corners are used in order, so the indices just count 0, 1, 2 and so on. The two assertions are
// the conditions for using the fill at all. A failed one returns from this helper only, and the
// test still goes on to compare.
void drawOurs(SDL_Surface* s, const SDL_Rect* clip, const std::vector<SDL_Vertex>& v, bool blended) {
    std::vector<int> idx(v.size());
    for (size_t i = 0; i < idx.size(); ++i) idx[i] = static_cast<int>(i);
    ASSERT_TRUE(drawsStraightInto(s));
    ASSERT_TRUE(eachOfOneColour(v.data(), idx.data(), static_cast<int>(idx.size())));
    // A null clip means the whole surface, to match what a null clip rectangle means to SDL.
    fillTriangles(s, clip != nullptr ? *clip : SDL_Rect{0, 0, s->w, s->h}, v.data(), idx.data(),
                  static_cast<int>(idx.size()), blended);
}

SDL_Vertex at(float x, float y, SDL_Color c) { return {{x, y}, c, {0, 0}}; }

// Triangles of every kind: anywhere on and off the surface, at fractions of
// a pixel, of both turns, slivers, and fans sharing edges (a pixel on a
// shared edge filled twice would show where they are translucent).
std::vector<SDL_Vertex> triangles(std::mt19937& rng, Uint8 alpha) {
    std::uniform_real_distribution<float> px(-40.0f, kW + 40.0f), py(-40.0f, kH + 40.0f), near(-6.0f, 6.0f);
    // Drawn as int and narrowed afterwards, since the standard distribution does not accept 8-bit
    // types.
    std::uniform_int_distribution<int> byte(0, 255);
    std::vector<SDL_Vertex> v;
    auto colour = [&] {
        return SDL_Color{static_cast<Uint8>(byte(rng)), static_cast<Uint8>(byte(rng)), static_cast<Uint8>(byte(rng)),
                         alpha};
    };
    for (int i = 0; i < 40; ++i) {
        const SDL_Color c = colour();
        // The order in which the two arguments draw from rng is up to the compiler, so the scene
        // may vary between builds. Both renderers get the same finished list, so the comparison
        // holds either way.
        v.push_back(at(px(rng), py(rng), c));
        v.push_back(at(px(rng), py(rng), c));
        v.push_back(at(px(rng), py(rng), c));
    }
    for (int i = 0; i < 20; ++i) {
        const SDL_Color c = colour();
        const float x = px(rng), y = py(rng);
        v.push_back(at(x, y, c));
        // Slivers: the second corner lies 60 pixels down and at most 6 aside, the third within 0.6
        // aside and 6 up or down of the first. Many are narrower than a pixel over much of their
        // length.
        v.push_back(at(x + near(rng), y + 60.0f, c));
        v.push_back(at(x + near(rng) * 0.1f, y + near(rng), c));
    }
    // A fan of slices round a centre, and a strip of columns like the ground's.
    const SDL_Color fan = colour(), strip = colour();
    for (int k = 0; k < 12; ++k) {
        // Twelve steps of 0.5236 radians make a full turn. The end angle of slice k is computed
        // just as the start angle of slice k + 1, so neighbours share exactly the same corner.
        const float a0 = k * 0.5236f, a1 = (k + 1) * 0.5236f;
        v.push_back(at(80.3f, 60.7f, fan));
        v.push_back(at(80.3f + 50.0f * std::cos(a0), 60.7f + 50.0f * std::sin(a0), fan));
        v.push_back(at(80.3f + 50.0f * std::cos(a1), 60.7f + 50.0f * std::sin(a1), fan));
    }
    for (int k = 0; k < 16; ++k) {
        // Column 0 runs from x 0 to 9.7 with its top falling from y 70 to about 75.8. Its two
        // triangles share the diagonal from the top right to the bottom left corner.
        const float xa = k * 9.7f, xb = xa + 9.7f, ya = 70.0f + 9.0f * std::sin(k * 0.7f),
                    yb = 70.0f + 9.0f * std::sin((k + 1) * 0.7f);
        v.push_back(at(xa, ya, strip));
        v.push_back(at(xb, yb, strip));
        v.push_back(at(xa, 118.4f, strip));
        v.push_back(at(xb, yb, strip));
        v.push_back(at(xb, 118.4f, strip));
        v.push_back(at(xa, 118.4f, strip));
    }
    return v;
}

TEST(SpanFill, FillsThePixelsSdlFillsWithItsColours) {
    struct Case {
        const char* name;
        Uint32 format;
        bool blended;
        Uint8 alpha;
        bool clipped;
    };
    const Case cases[] = {
        {"copied into a window's format", SDL_PIXELFORMAT_RGB888, false, 255, false},
        {"copied into one with alpha", SDL_PIXELFORMAT_ARGB8888, false, 255, false},
        {"copied, clipped", SDL_PIXELFORMAT_RGB888, false, 255, true},
        {"copied with a clear colour", SDL_PIXELFORMAT_ARGB8888, false, 90, false},
        {"blended, opaque", SDL_PIXELFORMAT_RGB888, true, 255, false},
        {"blended, translucent", SDL_PIXELFORMAT_RGB888, true, 128, false},
        {"blended, faint, with alpha", SDL_PIXELFORMAT_ARGB8888, true, 7, false},
        {"blended, all but opaque, clipped", SDL_PIXELFORMAT_ARGB8888, true, 254, true},
        {"blended, clear", SDL_PIXELFORMAT_RGB888, true, 0, false},
    };
    // One generator with a fixed seed runs through all the cases, so a failure can be repeated,
    // yet each case has its own picture and triangles. Adding or moving a case changes the scenes
    // of those after it.
    std::mt19937 rng(7);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Surfaces s(c.format, rng);
        const std::vector<SDL_Vertex> v = triangles(rng, c.alpha);
        // Covers x 13 to 113 and y 9 to 85, so the fan and the strip both cross its edges.
        const SDL_Rect clip{13, 9, 101, 77};
        drawBySdl(s.bySdl, c.clipped ? &clip : nullptr, v, c.blended);
        drawOurs(s.ours, c.clipped ? &clip : nullptr, v, c.blended);
        // Comparing with the empty string puts the position and both pixel values into the failure
        // message.
        EXPECT_EQ(s.firstDifference(), "");
    }
}

TEST(SpanFill, LeavesToSdlWhatItCannotFill) {
    // Also 32 bits a pixel, but with red and blue in each other's place, so depth alone cannot
    // decide the answer.
    SDL_Surface* bgr = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ABGR8888);
    SDL_Surface* small = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 16, SDL_PIXELFORMAT_RGB565);
    EXPECT_FALSE(drawsStraightInto(bgr));
    EXPECT_FALSE(drawsStraightInto(small));
    EXPECT_FALSE(drawsStraightInto(nullptr));
    SDL_FreeSurface(bgr);
    SDL_FreeSurface(small);
    // A shaded triangle, its corners of different colours.
    const SDL_Vertex v[3] = {at(0, 0, {255, 0, 0, 255}), at(4, 0, {255, 0, 0, 255}), at(0, 4, {0, 0, 255, 255})};
    const int idx[3] = {0, 1, 2};
    // Only the last corner differs, so a check that stopped after the first two would wrongly
    // accept this triangle.
    EXPECT_FALSE(eachOfOneColour(v, idx, 3));
}

}  // namespace
}  // namespace rl
