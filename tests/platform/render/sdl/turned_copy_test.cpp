// Pictures drawn turned straight into a surface: each pixel as a plain
// reference computes it (map back, sample between four pixels, blend over),
// nothing outside the turned box or the clip, an unturned copy as SDL's
// upright copy draws it, and no dark rim where a picture's edge fades out.

#include "platform/render/sdl/turned_copy.hpp"

#include "platform/render/sdl/direct_surface.hpp"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace rl {
namespace {

// Owns one 32-bit SDL surface. Copying is deleted because two owners would free the same surface
// twice.
struct Surface {
    explicit Surface(int w, int h, uint32_t format = SDL_PIXELFORMAT_ARGB8888)
        : s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, format)) {}
    ~Surface() { SDL_FreeSurface(s); }
    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;
    uint32_t& at(int x, int y) {
        // Rows are pitch bytes apart, which may be more than the width times four, so the step
        // down is made in bytes and only the step across in pixels.
        return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch)[x];
    }
    SDL_Surface* s;
};

// A background that shows any pixel written over it: every pixel differs.
void paintBackground(Surface& t) {
    // Since 3 and 5 share no factor with 256, red does not repeat within 256 columns nor green
    // within 256 rows: x = 86 gives 258 % 256 = 2, a value no earlier column has.
    for (int y = 0; y < t.s->h; ++y)
        for (int x = 0; x < t.s->w; ++x)
            t.at(x, y) = 0xff000000u | (static_cast<uint32_t>(x * 3 % 256) << 16) |
                         (static_cast<uint32_t>(y * 5 % 256) << 8) | static_cast<uint32_t>((x + y) % 256);
}

// Straight-alpha pixels with a top and a bottom, a left and a right: opaque
// quarters in four colours, a translucent band, and see-through pixels whose
// colour (bright magenta) must never show.
std::vector<uint32_t> sample(int w, int h) {
    std::vector<uint32_t> px(static_cast<size_t>(w) * static_cast<size_t>(h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint32_t p = x < w / 2 ? (y < h / 2 ? 0xffd02010u : 0xff20c040u) : (y < h / 2 ? 0xff2040e0u : 0xfff0f0f0u);
            // The later rules overwrite the earlier ones: the band replaces a row of the quarters
            // (row 7 of 23), and the see-through pixels then punch holes in both.
            if (y == h / 3) p = 0x80ffff00u;
            // Puts a hole at every eleventh pixel and moves the pattern two to the left with each
            // row: x = 0 and 11 in row 0, x = 9 and 20 in row 1.
            if ((x + 2 * y) % 11 == 0) p = 0x00ff00ffu;
            px[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)] = p;
        }
    return px;
}

struct Rgba {
    double r = 0, g = 0, b = 0, a = 0;
};

// The picture's pixel at (x, y), premultiplied, 0..1; nothing outside it.
Rgba premultiplied(const std::vector<uint32_t>& px, int w, int h, int x, int y) {
    // Outside counts as fully clear, so samples that straddle the picture's border fade out
    // instead of repeating its edge pixels.
    if (x < 0 || y < 0 || x >= w || y >= h) return {};
    const uint32_t p = px[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)];
    const double a = (p >> 24) / 255.0;
    // Multiplying by alpha before sampling is what hides the magenta: 0x00ff00ff becomes all zeros
    // and adds no colour to its neighbours.
    return {((p >> 16) & 0xff) / 255.0 * a, ((p >> 8) & 0xff) / 255.0 * a, (p & 0xff) / 255.0 * a, a};
}

// What the turned copy should leave at (x, y) over `under`; `touched` says
// whether any of the picture reaches it.
uint32_t reference(const std::vector<uint32_t>& px, int sw, int sh, const TurnedPlacement& at, int x, int y,
                   uint32_t under, bool alpha, bool& touched) {
    const double rad = at.degrees * 3.14159265358979323846 / 180.0;
    // Measures from the centre of the placed box to the centre of the pixel, as the picture turns
    // about its middle.
    const double dx = x + 0.5 - (at.x + at.w * 0.5), dy = y + 0.5 - (at.y + at.h * 0.5);
    // Turns the offset back by the angle to get from the surface to the picture. With y pointing
    // down, positive degrees turn the picture clockwise on screen.
    double lx = dx * std::cos(rad) + dy * std::sin(rad), ly = -dx * std::sin(rad) + dy * std::cos(rad);
    // The flip is undone after the turn, in the picture's own axes, which amounts to flipping
    // first and turning afterwards.
    if (at.flipVertical) ly = -ly;
    // Scales from the placed size to source pixels. The last half makes whole numbers fall on
    // pixel centres: 37 pixels placed unturned at x = 40 give u = 0 for surface column 40.
    const double u = (lx / at.w + 0.5) * sw - 0.5, v = (ly / at.h + 0.5) * sh - 0.5;
    // A plain cast would round towards zero and go wrong left of the picture: u = -0.3 must give
    // iu = -1 and fu = 0.7, not 0 and -0.3.
    const int iu = static_cast<int>(std::floor(u)), iv = static_cast<int>(std::floor(v));
    const double fu = u - iu, fv = v - iv;
    Rgba s;
    // Weights for the four pixels around the sample point, in the order of du and dv. They add up
    // to 1.
    const double wts[4] = {(1 - fu) * (1 - fv), fu * (1 - fv), (1 - fu) * fv, fu * fv};
    const int du[4] = {0, 1, 0, 1}, dv[4] = {0, 0, 1, 1};
    for (int k = 0; k < 4; ++k) {
        const Rgba p = premultiplied(px, sw, sh, iu + du[k], iv + dv[k]);
        s.r += p.r * wts[k], s.g += p.g * wts[k], s.b += p.b * wts[k], s.a += p.a * wts[k];
    }
    const double ma = at.a / 255.0;
    // The colours are premultiplied, so the placement's alpha has to scale them as well as the
    // alpha itself.
    s = {s.r * at.r / 255.0 * ma, s.g * at.g / 255.0 * ma, s.b * at.b / 255.0 * ma, s.a * ma};
    touched = s.a > 0.0 || s.r + s.g + s.b > 0.0;
    auto channel = [&](int shift, double add) {
        const double d = ((under >> shift) & 0xff) / 255.0;
        // Added pictures leave what lies under them in full, and the sum is clamped below.
        // Otherwise the surface keeps only the share the picture's alpha leaves over.
        const double out = at.additive ? d + add : add + d * (1.0 - s.a);
        return static_cast<uint32_t>(std::lround(std::clamp(out, 0.0, 1.0) * 255.0)) << shift;
    };
    // Alpha is blended only for a surface that has it and a picture that is not added. In the
    // other cases the top byte must come through unchanged.
    const uint32_t top = alpha && !at.additive ? channel(24, s.a) : under & 0xff000000u;
    return top | channel(16, s.r) | channel(8, s.g) | channel(0, s.b);
}

int worstChannel(uint32_t a, uint32_t b) {
    int worst = 0;
    for (int shift = 0; shift < 32; shift += 8)
        worst =
            std::max(worst, std::abs(static_cast<int>((a >> shift) & 0xff) - static_cast<int>((b >> shift) & 0xff)));
    return worst;
}

TEST(TurnedCopy, EachPixelIsThePictureMappedBackSampledAndBlendedOver) {
    // Both sizes are odd, so the box at (40, 30) has its centre at (58.5, 41.5), a pixel centre,
    // and a quarter turn still maps pixels onto pixels.
    constexpr int kW = 37, kH = 23;
    const std::vector<uint32_t> px = sample(kW, kH);
    const TurnedPicture pic(px.data(), kW, kH);
    struct Case {
        const char* what;
        TurnedPlacement at;
        PixelRect clip;
        uint32_t format = SDL_PIXELFORMAT_ARGB8888;
    };
    const PixelRect all{0, 0, 120, 90};
    const Case cases[] = {
        {"unturned, on whole pixels", {40, 30, kW, kH, 0}, all},
        {"unturned, between pixels", {40.3f, 30.6f, kW, kH, 0}, all},
        {"a quarter turn", {40, 30, kW, kH, 90}, all},
        {"a half turn", {40.5f, 30.25f, kW, kH, 180}, all},
        {"30 degrees", {41.2f, 29.7f, kW, kH, 30}, all},
        {"-47 degrees", {38.8f, 31.1f, kW, kH, -47}, all},
        {"flipped", {40, 30, kW, kH, 0, true}, all},
        {"flipped and turned", {40.4f, 30.1f, kW, kH, 123, true}, all},
        {"scaled up and turned", {30.5f, 20.5f, kW * 1.6f, kH * 1.4f, 17}, all},
        {"partly off the clip", {40.2f, 30.3f, kW, kH, 30}, {50, 35, 30, 60}},
        {"partly off the surface's edge", {-12.6f, 70.2f, kW, kH, -47}, all},
        {"tinted and translucent", {40.2f, 30.3f, kW, kH, 30, false, 200, 120, 40, 140}, all},
        {"added, tinted", {40.2f, 30.3f, kW, kH, -30, false, 255, 180, 90, 200, true}, all},
        {"into a surface without alpha",
         {40.2f, 30.3f, kW, kH, 30, false, 255, 255, 255, 160},
         all,
         SDL_PIXELFORMAT_RGB888},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Surface t(120, 90, c.format);
        paintBackground(t);
        // The copy blends in place, so the background is saved first, both as input to the
        // reference and to spot pixels that should not have changed.
        std::vector<uint32_t> before(static_cast<size_t>(120 * 90));
        for (int y = 0; y < 90; ++y)
            for (int x = 0; x < 120; ++x) before[static_cast<size_t>(y * 120 + x)] = t.at(x, y);
        ASSERT_TRUE(drawsStraightInto(t.s));
        turnedCopy(t.s, c.clip, pic, c.at);
        int worst = 0, strays = 0, drawn = 0;
        for (int y = 0; y < 90; ++y)
            for (int x = 0; x < 120; ++x) {
                const uint32_t under = before[static_cast<size_t>(y * 120 + x)], got = t.at(x, y);
                // The clip's right and bottom edges are exclusive: the one starting at 50 with
                // width 30 covers columns 50 to 79.
                const bool inClip =
                    x >= c.clip.x && x < c.clip.x + c.clip.w && y >= c.clip.y && y < c.clip.y + c.clip.h;
                bool touched = false;
                const uint32_t want =
                    reference(px, kW, kH, c.at, x, y, under, c.format == SDL_PIXELFORMAT_ARGB8888, touched);
                // No tolerance applies here: a pixel outside the clip or out of the picture's
                // reach must keep its exact value.
                if (!inClip || !touched) {
                    strays += got != under;
                    continue;
                }
                ++drawn;
                worst = std::max(worst, worstChannel(got, want));
            }
        EXPECT_EQ(strays, 0) << "pixels changed outside the turned box or the clip";
        EXPECT_LE(worst, 3);
        // drawn counts the pixels the reference expects to be touched, so this keeps a badly
        // placed case from passing without comparing anything.
        EXPECT_GT(drawn, 100);
    }
}

// At no turn and on whole pixels, the copy is the one SDL's software
// renderer makes of the picture upright (the same blend, within rounding).
TEST(TurnedCopy, AnUnturnedCopyIsTheUprightCopy) {
    constexpr int kW = 29, kH = 17;
    const std::vector<uint32_t> px = sample(kW, kH);
    const TurnedPicture pic(px.data(), kW, kH);
    // Tries the tinted picture once with the placement fully opaque and once with the whole of it
    // translucent.
    for (const uint8_t alpha : {uint8_t{255}, uint8_t{150}}) {
        SCOPED_TRACE(static_cast<int>(alpha));
        Surface mine(80, 60), sdls(80, 60);
        paintBackground(mine);
        paintBackground(sdls);
        turnedCopy(mine.s, {0, 0, 80, 60}, pic, {20, 15, kW, kH, 0, false, 255, 200, 100, alpha});

        SDL_Renderer* r = SDL_CreateSoftwareRenderer(sdls.s);
        ASSERT_NE(r, nullptr);
        SDL_Texture* tex = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, kW, kH);
        // The last argument is the length of a source row in bytes, four for each pixel.
        SDL_UpdateTexture(tex, nullptr, px.data(), kW * 4);
        SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
        SDL_SetTextureColorMod(tex, 255, 200, 100);
        SDL_SetTextureAlphaMod(tex, alpha);
        const SDL_Rect dst{20, 15, kW, kH};
        SDL_RenderCopy(r, tex, nullptr, &dst);
        // SDL may queue render commands, so presenting makes sure the copy has reached the surface
        // before its pixels are read.
        SDL_RenderPresent(r);
        SDL_DestroyTexture(tex);
        SDL_DestroyRenderer(r);

        int worst = 0;
        for (int y = 0; y < 60; ++y)
            for (int x = 0; x < 80; ++x) worst = std::max(worst, worstChannel(mine.at(x, y), sdls.at(x, y)));
        EXPECT_LE(worst, 2);
    }
}

// A white picture over white stays white however it is turned: its edge
// fades to see-through, never through the black its clear pixels hold.
TEST(TurnedCopy, AnEdgeFadesOutWithNoDarkRim) {
    constexpr int kS = 24;
    // Clear pixels that hold black are the hard case: averaging colours without weighting by alpha
    // would pull that black into the edge. A half-covered edge over white would come out at 0.25 +
    // 0.5 = 0.75, whereas premultiplied it is 0.5 + 0.5 = 1.
    std::vector<uint32_t> px(static_cast<size_t>(kS * kS), 0x00000000u);
    for (int y = 4; y < kS - 4; ++y)
        for (int x = 4; x < kS - 4; ++x) px[static_cast<size_t>(y * kS + x)] = 0xffffffffu;
    const TurnedPicture pic(px.data(), kS, kS);
    for (const float degrees : {0.0f, 30.0f, -47.0f, 90.0f}) {
        SCOPED_TRACE(degrees);
        Surface t(60, 60);
        SDL_FillRect(t.s, nullptr, 0xffffffffu);
        // The fractional position puts the edge between pixels even at 0 and 90 degrees, so every
        // angle has partly covered pixels to get right.
        turnedCopy(t.s, {0, 0, 60, 60}, pic, {17.3f, 18.6f, kS, kS, degrees});
        int darkened = 0;
        for (int y = 0; y < 60; ++y)
            for (int x = 0; x < 60; ++x) darkened += t.at(x, y) != 0xffffffffu;
        EXPECT_EQ(darkened, 0);
    }
}

// A vehicle flung to where its place is no number, or far off, draws nothing.
TEST(TurnedCopy, APlaceThatIsNoNumberOrFarOffDrawsNothing) {
    const std::vector<uint32_t> px = sample(16, 16);
    const TurnedPicture pic(px.data(), 16, 16);
    const float nan = std::nanf(""), inf = std::numeric_limits<float>::infinity();
    // The cases are a position, an angle and a width that are not finite, then a finite place
    // beyond the range of a 32-bit int, where a plain conversion to int would be undefined.
    for (const TurnedPlacement at : {TurnedPlacement{nan, 10, 16, 16, 30}, TurnedPlacement{10, 10, 16, 16, nan},
                                     TurnedPlacement{10, 10, inf, 16, 30}, TurnedPlacement{-3e9f, 4e9f, 16, 16, 30}}) {
        Surface t(40, 40), untouched(40, 40);
        paintBackground(t);
        // Painted the same way as the target, so any difference between the two was written by the
        // copy.
        paintBackground(untouched);
        turnedCopy(t.s, {0, 0, 40, 40}, pic, at);
        int changed = 0;
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 40; ++x) changed += t.at(x, y) != untouched.at(x, y);
        EXPECT_EQ(changed, 0);
    }
}

}  // namespace
}  // namespace rl
