// Drawing through the software renderer: how much the renderer keeps, and
// scaled copies cut to the canvas drawing the picture they drew whole.

#include "platform/render/sdl/renderer.hpp"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <tuple>

#include "platform/render/camera.hpp"
#include "platform/render/pixel_image.hpp"
#include "platform/render/polygon_shape.hpp"
#include "platform/render/sprite_library.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/ui_image.hpp"
#include "platform/ui/ui_panel.hpp"
#include "platform/ui/ui_text.hpp"
#include "test_engine.hpp"
#include "test_sprites.hpp"

namespace rl {
namespace {

// Plain cards, quick to make at any size.
SpriteLibrary& cards() {
    static SpriteLibrary lib;
    static const bool filled = [] {
        for (int i = 0; i < 8; ++i)
            lib.add("card" + std::to_string(i), [](PixelImage& img) { img.clear({0.4f, 0.5f, 0.6f, 1.0f}); });
        return true;
    }();
    (void)filled;
    return lib;
}

struct Target {
    explicit Target(int w = 1280, int h = 720)
        : surface(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888)),
          renderer(SDL_CreateSoftwareRenderer(surface)) {}
    SDL_Surface* surface;
    SDL_Renderer* renderer;
    ~Target() {
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
};

// A canvas with one picture and one label, whose sizes the test changes as a
// window resize changes every size on screen.
struct Resizing {
    test::TestEngine t;
    UiImage* image = nullptr;
    UiText* label = nullptr;
    Resizing() {
        t.load("S", [this](Scene& s) {
            SceneObject& canvas = s.addRoot("Canvas");
            canvas.add<Canvas>();
            SceneObject& o = canvas.addChild("Picture");
            o.setLocalPosition({640, 360, 0});
            image = &o.add<UiImage>();
            image->sprite = {"card0"};
            SceneObject& l = canvas.addChild("Label");
            l.setLocalPosition({640, 100, 0});
            label = &l.add<UiText>();
            label->text = "DISTANCE COVERED: 120M";
            label->size = {1200, 400};
        });
        t.frames(1);
    }
};

TEST(Renderer, TexturesStayWithinTheBudgetOverManySizes) {
    Target target;
    Resizing scene;
    Renderer r(target.renderer, scene.t.log, cards());
    size_t largest = 0;
    for (int i = 0; i < 80; ++i) {
        // From 1 to about 2 MiB of picture a size, a new size every frame.
        scene.image->size = {640.0f + 4 * i, 360.0f + 3 * i};
        scene.label->fontSize = 20.0f + static_cast<float>(i);
        r.draw(*scene.t.engine.scene());
        largest = std::max(largest, r.textureBytes());
        EXPECT_LE(r.text().pictureBytes(), r.text().budget() + (1u << 20)) << i;
        EXPECT_LE(r.text().openFonts(), TextCache::kMaxFonts) << i;
    }
    // What one frame draws comes on top of the budget.
    EXPECT_LE(largest, r.textureBudget() + (4u << 20));
    EXPECT_GT(largest, r.textureBudget() / 2) << "the sizes did pile up to the budget";
}

TEST(Renderer, WhatAFrameDrawsIsKeptEvenPastTheBudget) {
    Target target;
    test::TestEngine t;
    t.load("S", [](Scene& s) {
        SceneObject& canvas = s.addRoot("Canvas");
        canvas.add<Canvas>();
        // Eight full-screen pictures of about 3.5 MiB each, all drawn every
        // frame (a little see-through, so that none hides those under it).
        for (int i = 0; i < 8; ++i) {
            SceneObject& o = canvas.addChild("Card" + std::to_string(i));
            o.setLocalPosition({640, 360, 0});
            auto& im = o.add<UiImage>();
            im.sprite = {"card" + std::to_string(i)};
            im.size = {1280, 720};
            im.color.a = 0.9f;
        }
    });
    t.frames(1);
    Renderer r(target.renderer, t.log, cards());
    r.draw(*t.engine.scene());
    ASSERT_GT(r.textureBytes(), r.textureBudget());
    const int made = cards().generatedCount();
    for (int i = 0; i < 10; ++i) r.draw(*t.engine.scene());
    EXPECT_EQ(cards().generatedCount(), made) << "no picture is made twice";
}

// An opaque picture over the whole canvas hides what is under it, which is
// then left out; a picture that lets anything show through, or misses an
// edge of the canvas, leaves everything drawn. Either way the picture is the
// one drawn with nothing left out.
TEST(Renderer, AnOpaquePictureOverTheWholeCanvasLeavesOutWhatItHides) {
    static SpriteLibrary lib;
    static const bool filled = [] {
        lib.add("under", [](PixelImage& img) { img.clear({0.8f, 0.2f, 0.1f, 1.0f}); });
        lib.add("sky", [](PixelImage& img) {
            img.clear({0.3f, 0.6f, 0.9f, 1.0f});
            img.fill(shape::circle({img.width() * 0.7f, 30.0f}, 20.0f), Rgba{1.0f, 0.9f, 0.4f, 1.0f});
        });
        // Opaque but for a clear corner.
        lib.add("holed", [](PixelImage& img) {
            const float w = static_cast<float>(img.width()), h = static_cast<float>(img.height());
            img.clear();
            img.fill(shape::roundedRect(8, 0, w, h, 0), Rgba{0.3f, 0.6f, 0.9f, 1.0f});
            img.fill(shape::roundedRect(0, 8, 8, h, 0), Rgba{0.3f, 0.6f, 0.9f, 1.0f});
        });
        return true;
    }();
    (void)filled;
    struct Case {
        const char* name;
        const char* sprite;
        Vec2 at, size;
        float alpha;
        bool hides;
    } const cases[] = {
        {"whole canvas, opaque", "sky", {640, 360}, {1280, 720}, 1.0f, true},
        {"past every edge", "sky", {600, 380}, {1500, 900}, 1.0f, true},
        {"a little see-through", "sky", {640, 360}, {1280, 720}, 0.95f, false},
        {"a clear corner", "holed", {640, 360}, {1280, 720}, 1.0f, false},
        {"short of the left edge", "sky", {646, 360}, {1270, 720}, 1.0f, false},
        {"short of the bottom", "sky", {640, 358}, {1280, 714}, 1.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TestEngine t;
        t.load("S", [&c](Scene& s) {
            SceneObject& canvas = s.addRoot("Canvas");
            canvas.add<Canvas>();
            auto picture = [&](const char* name, const char* sprite, Vec2 at, Vec2 size, float alpha) {
                SceneObject& o = canvas.addChild(name);
                o.setLocalPosition({at.x, at.y, 0});
                auto& im = o.add<UiImage>();
                im.sprite = {sprite};
                im.size = size;
                im.color.a = alpha;
            };
            picture("Under", "under", {640, 360}, {1280, 720}, 1.0f);
            SceneObject& l = canvas.addChild("Label");
            l.setLocalPosition({640, 200, 0});
            auto& label = l.add<UiText>();
            label.text = "UNDER THE SKY";
            label.size = {800, 100};
            picture("Cover", c.sprite, c.at, c.size, c.alpha);
            picture("Top", "under", {640, 600}, {200, 80}, 1.0f);
        });
        t.frames(1);
        // With bars at the sides too, which the cover leaves as they are.
        for (const auto& [w, h] : {std::pair{1280, 720}, std::pair{1500, 720}}) {
            Target leaving(w, h), whole(w, h);
            Renderer a(leaving.renderer, t.log, lib);
            Renderer b(whole.renderer, t.log, lib);
            b.setLeaveOutHidden(false);
            a.draw(*t.engine.scene());
            b.draw(*t.engine.scene());
            SDL_RenderPresent(leaving.renderer);
            SDL_RenderPresent(whole.renderer);
            EXPECT_EQ(b.lastFrame().copies, 4) << w;
            EXPECT_EQ(a.lastFrame().copies, c.hides ? 2 : 4) << w << ": the cover and the picture over it";
            EXPECT_EQ(std::memcmp(leaving.surface->pixels, whole.surface->pixels,
                                  static_cast<size_t>(leaving.surface->pitch) * h),
                      0)
                << w << ": the same picture";
        }
    }
}

// Large pictures hanging off every edge and corner of the canvas, magnified
// (a picture is made at most SpriteLibrary::kMaxSide wide and scaled up from
// there), a part-filled one among them, and one wholly outside.
void buildOverhangs(Scene& s) {
    SceneObject& canvas = s.addRoot("Canvas");
    canvas.add<Canvas>();
    struct Placed {
        const char* sprite;
        Vec2 at, size;
        FillMethod fill;
    };
    const Placed placed[] = {
        {"menu_background", {640, 360}, {3000, 1700}, FillMethod::None},    // over all four edges
        {"bg_hills", {-300, 200}, {2200, 700}, FillMethod::None},           // left
        {"bg_hills", {1500, 500}, {2600, 900}, FillMethod::None},           // right
        {"stage_hills", {640, -150}, {1700, 2000}, FillMethod::None},       // top
        {"stage_hills", {300, 900}, {1900, 1750}, FillMethod::Horizontal},  // bottom, part filled
        {"bg_hills", {-200, -120}, {1800, 600}, FillMethod::None},          // top left corner
        {"bg_hills", {1400, 820}, {2000, 640}, FillMethod::None},           // bottom right corner
        {"bg_hills", {4000, 360}, {2000, 640}, FillMethod::None},           // nowhere on screen
    };
    int i = 0;
    for (const Placed& p : placed) {
        SceneObject& o = canvas.addChild("Big" + std::to_string(i++));
        o.setLocalPosition({p.at.x, p.at.y, 0});
        auto& im = o.add<UiImage>();
        im.sprite = {p.sprite};
        im.size = p.size;
        im.color = {1, 1, 1, 0.8f};
        im.fillMethod = p.fill;
        im.setFillAmount(0.7f);
    }
}

TEST(Renderer, CopiesCutToTheCanvasDrawTheSamePictureAsWholeCopies) {
    test::TestEngine t;
    t.load("Overhangs", buildOverhangs);
    t.frames(1);
    // A wide window too, whose bars leave the canvas inside the output.
    for (const auto& [w, h] : {std::pair{1280, 720}, std::pair{1500, 720}, std::pair{1000, 900}}) {
        Target cut(w, h), whole(w, h);
        Renderer a(cut.renderer, t.log, test::gameSprites());
        Renderer b(whole.renderer, t.log, test::gameSprites());
        ASSERT_TRUE(a.clipsCopies()) << "the software renderer cuts copies by itself";
        b.setClipCopies(false);
        a.draw(*t.engine.scene());
        b.draw(*t.engine.scene());
        SDL_RenderPresent(cut.renderer);
        SDL_RenderPresent(whole.renderer);

        // A cut edge moves the picture by at most half a source pixel, about
        // one output pixel at these scales: where the two differ, the cut
        // copy's colour lies between the colours the whole copy has within a
        // pixel of there (a shifted edge blends them), and few pixels differ
        // (every hard edge of a picture of flat shapes moves a little, so up
        // to 2 %). Along a cut edge the filter has no source pixel beyond it
        // to blend in, and where translucent pictures each cut on its own lie
        // over each other their small moves add up differently, which leaves
        // a handful further off; a copy cut in the wrong place or proportion
        // moves whole edges by many pixels.
        auto at = [](const SDL_Surface* sf, int x, int y) {
            return reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(sf->pixels) + y * sf->pitch)[x];
        };
        auto channel = [](uint32_t p, int shift) { return static_cast<int>((p >> shift) & 255); };
        int differing = 0, unexplained = 0, farOff = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const uint32_t c = at(cut.surface, x, y), o = at(whole.surface, x, y);
                bool same = true, between = true, near = true;
                for (int shift : {0, 8, 16}) {
                    same = same && std::abs(channel(c, shift) - channel(o, shift)) <= 2;
                    int lo = 255, hi = 0;
                    for (int dy = -1; dy <= 1; ++dy)
                        for (int dx = -1; dx <= 1; ++dx) {
                            const int v = channel(
                                at(whole.surface, std::clamp(x + dx, 0, w - 1), std::clamp(y + dy, 0, h - 1)), shift);
                            lo = std::min(lo, v);
                            hi = std::max(hi, v);
                        }
                    between = between && channel(c, shift) >= lo - 3 && channel(c, shift) <= hi + 3;
                    near = near && channel(c, shift) >= lo - 16 && channel(c, shift) <= hi + 16;
                }
                differing += !same;
                unexplained += !between;
                farOff += !near;
            }
        EXPECT_LT(differing, w * h / 50) << w << "x" << h;
        EXPECT_LT(unexplained, w * h / 10000) << w << "x" << h;
        EXPECT_LE(farOff, w * h / 100000)
            << w << "x" << h << ": pixels of the cut picture found nowhere near in the whole one";
    }
}

// Behind a world seen through a camera the sky is its colour with a sheen
// over the top half: white added, a fifth at the top edge fading to none at
// the middle as (1 - t)^2. Drawn without blending (a blended half screen is
// a real cost a frame), it must look the same.
TEST(Renderer, TheSkysSheenFadesDownTheTopHalfAndCostsNoBlending) {
    test::TestEngine t;
    const Color sky{0.2f, 0.4f, 0.8f, 1.0f};
    t.load("Sky", [&](Scene& s) {
        auto& c = s.addRoot("Camera").add<Camera>();
        c.background = sky;
        // Something in the world, far off screen, so the world is drawn.
        SceneObject& box = s.addRoot("Box");
        box.setPosition({1000, 0, 0});
        box.add<PolygonShape>().setPoints({{-1, -1}, {1, -1}, {1, 1}, {-1, 1}});
    });
    t.frames(1);
    // Filled by rows (the software renderer) and as shaded strips (the others).
    for (const auto& [w, h, rows] : {std::tuple{1280, 720, true}, std::tuple{640, 360, true},
                                     std::tuple{1280, 720, false}, std::tuple{640, 360, false}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h) + (rows ? " by rows" : " in strips"));
        Target target(w, h);
        Renderer r(target.renderer, t.log, test::gameSprites());
        r.setSkyByRows(rows);
        r.draw(*t.engine.scene());
        SDL_RenderPresent(target.renderer);
        EXPECT_LT(r.lastFrame().blendedScreens, 0.01f);
        const auto* px = static_cast<const uint8_t*>(target.surface->pixels);
        int off = 0;
        for (int y = 0; y < h; ++y) {
            const float u = (y + 0.5f) / (0.5f * h);
            const float add = u < 1.0f ? 255.0f * 0.2f * (1.0f - u) * (1.0f - u) : 0.0f;
            for (int x = 0; x < w; x += 7) {
                const uint32_t p = reinterpret_cast<const uint32_t*>(px + y * target.surface->pitch)[x];
                int i = 0;
                for (float base : {sky.b, sky.g, sky.r}) {
                    const float want = std::min(255.0f, std::round(base * 255.0f) + add);
                    const int got = static_cast<int>((p >> (8 * i++)) & 255);
                    // Below the sheen the sky is its colour exactly.
                    off += u >= 1.0f ? got != static_cast<int>(want) : std::abs(got - want) > 2.0f;
                }
            }
        }
        EXPECT_EQ(off, 0);
    }
}

// Flat shapes in a row are drawn in as few geometry calls as their blending
// allows, and still one over the other in their order: an opaque square, a
// see-through one over it, an opaque one over both, and one more apart.
TEST(Renderer, FlatShapesInARowDrawInTheirOrderWithFewerCalls) {
    test::TestEngine t;
    const Color sky{0.2f, 0.4f, 0.8f, 1.0f};
    t.load("Shapes", [&](Scene& s) {
        s.addRoot("Camera").add<Camera>().background = sky;
        auto square = [&s](const char* name, float x0, float x1, float y0, float y1, Color c, int layer) {
            auto& p = s.addRoot(name).add<PolygonShape>();
            p.setPoints({{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}});
            p.color = c;
            p.layer = layer;
        };
        square("Red", -4, 2, -2, 2, {1, 0, 0, 1}, 0);
        square("Blue", -2, 4, -2, 2, {0, 0, 1, 0.5f}, 1);
        square("Green", 0, 6, -1, 1, {0, 1, 0, 1}, 2);
        square("Apart", -6, -5, -1, 1, {1, 0, 0, 1}, 3);
    });
    t.frames(1);
    Target target;
    Renderer r(target.renderer, t.log, test::gameSprites());
    // As triangles, the way the renderers other than the software one draw
    // squares (which it fills as rectangles).
    r.setFillRectangles(false);
    r.draw(*t.engine.scene());
    SDL_RenderPresent(target.renderer);
    // The sky's sheen, then the opaque square, the see-through one, and the
    // last two together.
    EXPECT_EQ(r.lastFrame().meshes, 4);
    // World metres to canvas pixels: 40 a metre, the origin at the middle.
    auto at = [&target](float x, float y) {
        const int px = 640 + static_cast<int>(40.0f * x), py = 360 - static_cast<int>(40.0f * y);
        const auto* row = static_cast<const uint8_t*>(target.surface->pixels) + py * target.surface->pitch;
        const uint32_t p = reinterpret_cast<const uint32_t*>(row)[px];
        return std::tuple<int, int, int>{(p >> 16) & 255, (p >> 8) & 255, p & 255};
    };
    auto near = [](std::tuple<int, int, int> got, float r, float g, float b) {
        return std::abs(std::get<0>(got) - r * 255.0f) <= 2.0f && std::abs(std::get<1>(got) - g * 255.0f) <= 2.0f &&
               std::abs(std::get<2>(got) - b * 255.0f) <= 2.0f;
    };
    EXPECT_TRUE(near(at(-3.0f, -1.5f), 1, 0, 0));
    EXPECT_TRUE(near(at(-1.0f, -1.5f), 0.5f, 0, 0.5f));
    EXPECT_TRUE(near(at(1.0f, -0.5f), 0, 1, 0));
    EXPECT_TRUE(near(at(3.0f, -1.5f), sky.r * 0.5f, sky.g * 0.5f, sky.b * 0.5f + 0.5f));
    EXPECT_TRUE(near(at(-5.5f, -0.5f), 1, 0, 0));
}

// Triangles wholly off the canvas are not handed to SDL (llvmpipe sets up
// each one it gets), and those reaching onto it still draw: a mesh with one
// triangle inside, one across the right edge and one beyond each edge, on a
// screen of the canvas's shape and on a wider one whose bars lie outside it.
TEST(Renderer, TrianglesOffTheCanvasAreLeftOut) {
    test::TestEngine t;
    t.load("Mesh", [&](Scene& s) {
        s.addRoot("Camera").add<Camera>().background = {0.2f, 0.4f, 0.8f, 1.0f};
        // 40 pixels a metre: the canvas spans x -16..16 m and y -9..9 m.
        auto tri = [](float x, float y) { return std::vector<Vec2>{{x, y}, {x + 2, y}, {x, y + 2}}; };
        std::vector<Vec2> pts;
        std::vector<int> idx;
        for (const std::vector<Vec2>& t3 :
             {tri(-1, -1), tri(15, 0), tri(-20, 0), tri(17, 0), tri(0, 10), tri(0, -12)}) {
            for (Vec2 p : t3) idx.push_back(static_cast<int>(pts.size())), pts.push_back(p);
        }
        auto& p = s.addRoot("Mesh").add<PolygonShape>();
        p.setMesh(pts, idx);
        p.color = {1, 0, 0, 1};
    });
    t.frames(1);
    for (const auto& [w, h, x0] : {std::tuple{1280, 720, 0}, std::tuple{1600, 720, 160}}) {
        Target target(w, h);
        Renderer r(target.renderer, t.log, test::gameSprites());
        r.draw(*t.engine.scene());
        SDL_RenderPresent(target.renderer);
        EXPECT_EQ(r.lastFrame().triangles, 2) << w;
        auto red = [&](int px, int py) {
            const auto* row = static_cast<const uint8_t*>(target.surface->pixels) + py * target.surface->pitch;
            return reinterpret_cast<const uint32_t*>(row)[x0 + px] == 0xFFFF0000u;
        };
        EXPECT_TRUE(red(630, 370)) << w;   // inside
        EXPECT_TRUE(red(1270, 350)) << w;  // the part of the one across the edge that shows
    }
}

// A shape hidden below a height by what is drawn over it is cut there: the
// part above is drawn as it was, with no hairline along the diagonal its two
// triangles share, and nothing below; a turned shape is drawn whole.
TEST(Renderer, AShapeIsCutWhereItIsHidden) {
    test::TestEngine t;
    PolygonShape* square = nullptr;
    t.load("Cut", [&](Scene& s) {
        s.addRoot("Camera").add<Camera>().background = {0.2f, 0.4f, 0.8f, 1.0f};
        // 40 pixels a metre, the origin at the middle of the canvas.
        square = &s.addRoot("Square").add<PolygonShape>();
        square->setPoints({{-4, -4}, {4, -4}, {4, 4}, {-4, 4}});
        square->color = {1, 0, 0, 1};
        square->hiddenBelow = -1.0f;
    });
    t.frames(1);
    for (const float turn : {0.0f, 30.0f}) {
        SCOPED_TRACE(turn);
        square->object().setRotation(turn);
        Target target;
        Renderer r(target.renderer, t.log, test::gameSprites());
        r.draw(*t.engine.scene());
        SDL_RenderPresent(target.renderer);
        auto red = [&](int px, int py) {
            const auto* row = static_cast<const uint8_t*>(target.surface->pixels) + py * target.surface->pitch;
            return reinterpret_cast<const uint32_t*>(row)[px] == 0xFFFF0000u;
        };
        // Above the cut (y > -1 m, above canvas row 400) every pixel of the square is red.
        int holes = 0;
        for (int y = 360 - 100; y < 398; ++y)
            for (int x = 640 - 100; x < 640 + 100; ++x) holes += !red(x, y);
        EXPECT_EQ(holes, 0);
        // Below it, only the turned square is drawn.
        EXPECT_EQ(red(640, 460), turn != 0.0f);
    }
}

// A square-cornered card over the whole canvas (the full-screen backdrop of
// an ad) shows no shadow: it is drawn as geometry in the card's shading, with
// no picture larger than the screen; any other card is still painted.
TEST(Renderer, ACardOverTheWholeCanvasIsShadedGeometryNotAPicture) {
    const Color body{0.2f, 0.4f, 0.6f, 1.0f};
    struct Case {
        const char* what;
        Vec2 size;
        float radius;
        Color rim;
        bool painted;
    };
    const Case cases[] = {
        {"the whole canvas", {1280, 720}, 0.0f, {0, 0, 0, 0}, false},
        {"more than the canvas", {1500, 900}, 0.0f, {0, 0, 0, 0}, false},
        {"rounded corners", {1280, 720}, 20.0f, {0, 0, 0, 0}, true},
        {"a rim", {1280, 720}, 0.0f, {1, 1, 1, 1}, true},
        {"short of the edges", {1200, 700}, 0.0f, {0, 0, 0, 0}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::TestEngine t;
        t.load("S", [&](Scene& s) {
            SceneObject& canvas = s.addRoot("Canvas");
            canvas.add<Canvas>();
            SceneObject& o = canvas.addChild("Card");
            o.setLocalPosition({640, 360, 0});
            auto& p = o.add<UiPanel>();
            p.size = c.size;
            p.color = body;
            p.outline = c.rim;
            p.cornerRadius = c.radius;
        });
        t.frames(1);
        Target target;
        Renderer r(target.renderer, t.log, cards());
        r.draw(*t.engine.scene());
        SDL_RenderPresent(target.renderer);
        EXPECT_EQ(r.textureBytes() > 0, c.painted);
        if (c.painted) continue;
        // Lighter at the top with a faint light, the card's colour half way
        // down, darker at the bottom: as the painted card shades it.
        const Rgba b{body.r, body.g, body.b, 1};
        const float top = 360.0f - c.size.y * 0.5f, height = c.size.y;
        for (int y : {0, 360, 719}) {
            const float u = (y + 0.5f - top) / height;
            Rgba want = u <= 0.5f ? mix(lighten(b, 0.1f), b, u / 0.5f) : mix(b, darken(b, 0.1f), (u - 0.5f) / 0.5f);
            if (u < 0.45f) want = mix(want, {1, 1, 1, 1}, 0.07f * (1.0f - u / 0.45f));
            const uint32_t p = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(target.surface->pixels) +
                                                                 y * target.surface->pitch)[640];
            const float got[] = {static_cast<float>((p >> 16) & 255), static_cast<float>((p >> 8) & 255),
                                 static_cast<float>(p & 255)};
            const float expected[] = {want.r * 255.0f, want.g * 255.0f, want.b * 255.0f};
            for (int i = 0; i < 3; ++i) EXPECT_NEAR(got[i], expected[i], 3.0f) << "row " << y << " channel " << i;
        }
    }
}

// With the software renderer, two triangles making an upright rectangle are
// filled as that rectangle, and the picture is the one the triangles draw:
// rectangles at whole and part pixels, across the canvas's edges, cut where
// they are hidden, over and under other shapes, on a screen of the canvas's
// shape and a wider one.
TEST(Renderer, RectanglesFilledAsRectanglesDrawWhatTheirTrianglesDraw) {
    test::TestEngine t;
    t.load("Rects", [&](Scene& s) {
        s.addRoot("Camera").add<Camera>().background = {0.2f, 0.4f, 0.8f, 1.0f};
        // 40 pixels a metre: the canvas spans x -16..16 m and y -9..9 m.
        struct Box {
            float x0, y0, x1, y1, hidden;
            Color c;
        };
        const Box boxes[] = {
            {-10.0f, -2.0f, -6.0f, 2.0f, -1e30f, {1, 0, 0, 1}}, {-5.013f, -3.31f, -1.27f, 1.77f, -1e30f, {0, 1, 0, 1}},
            {-2.5f, -8.0f, 3.33f, 0.5f, -1.115f, {1, 1, 0, 1}},  // cut where hidden
            {14.2f, -1.0f, 19.0f, 3.0f, -1e30f, {1, 0, 1, 1}},   // across the right edge
            {2.0f, 8.5f, 6.0f, 12.0f, -1e30f, {0, 1, 1, 1}},     // across the top
            {0.0f, -1.0f, 8.0f, 1.0f, -1e30f, {0, 0, 0, 0.5f}},  // see-through: triangles
        };
        int i = 0;
        for (const Box& b : boxes) {
            auto& p = s.addRoot("Box" + std::to_string(i++)).add<PolygonShape>();
            // In an order SDL rasterises as two triangles: two that run
            // round a shared corner it fills as a rectangle of its own, whose
            // width it counts from the corner, and which can leave a hairline
            // beside a neighbour.
            p.setMesh({{b.x0, b.y1}, {b.x0, b.y0}, {b.x1, b.y1}, {b.x1, b.y0}}, {0, 1, 2, 1, 3, 2});
            p.color = b.c;
            p.hiddenBelow = b.hidden;
        }
    });
    t.frames(1);
    for (const auto& [w, h] : {std::pair{1280, 720}, std::pair{1600, 720}}) {
        Target asRects(w, h), asTriangles(w, h);
        Renderer a(asRects.renderer, t.log, test::gameSprites());
        Renderer b(asTriangles.renderer, t.log, test::gameSprites());
        b.setFillRectangles(false);
        a.draw(*t.engine.scene());
        b.draw(*t.engine.scene());
        SDL_RenderPresent(asRects.renderer);
        SDL_RenderPresent(asTriangles.renderer);
        EXPECT_LT(a.lastFrame().triangles, b.lastFrame().triangles) << w;
        int differ = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                auto at = [x, y](const SDL_Surface* sf) {
                    return reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(sf->pixels) +
                                                             y * sf->pitch)[x];
                };
                differ += at(asRects.surface) != at(asTriangles.surface);
            }
        EXPECT_EQ(differ, 0) << w;
    }
}

TEST(Renderer, RectanglesSideBySideLeaveNoHairlineBetweenThem) {
    // The ground's flat stretches are rows of upright rectangles of one
    // colour, whose edges fall between pixels at most screen shapes.
    const struct {
        float from, width;  // metres; 40 pixels a metre, the canvas from x = -16 m
    } rows[] = {{-15.0f, 0.37f}, {-14.987f, 1.113f}, {-12.31f, 2.77f}, {0.013f, 0.4951f}};
    for (const auto& row : rows) {
        test::TestEngine t;
        t.load("Row", [&](Scene& s) {
            s.addRoot("Camera").add<Camera>().background = {0.2f, 0.4f, 0.8f, 1.0f};
            for (int i = 0; i < 12; ++i) {
                const float x0 = row.from + static_cast<float>(i) * row.width, x1 = x0 + row.width;
                auto& p = s.addRoot("Piece" + std::to_string(i)).add<PolygonShape>();
                p.setMesh({{x0, 1.0f}, {x0, -1.0f}, {x1, 1.0f}, {x1, -1.0f}}, {0, 1, 3, 0, 3, 2});
                p.color = {0.5f, 0.3f, 0.1f, 1.0f};
            }
        });
        t.frames(1);
        // With SDL's software renderer the game fills them as rectangles
        // (SDL's own shortcut for such pairs of triangles opens the line).
        Target target(1280, 720);
        Renderer r(target.renderer, t.log, test::gameSprites());
        r.draw(*t.engine.scene());
        SDL_RenderPresent(target.renderer);
        EXPECT_EQ(r.lastFrame().triangles, 0) << row.from;
        const auto* line = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(target.surface->pixels) +
                                                             360 * target.surface->pitch);
        // From the first piece's second pixel to the last one's last but one,
        // on the canvas.
        const int first = static_cast<int>((row.from + 16.0f) * 40.0f) + 1;
        const int last = std::min(1279, static_cast<int>((row.from + 12.0f * row.width + 16.0f) * 40.0f) - 2);
        int gaps = 0;
        for (int x = first; x <= last; ++x) gaps += line[x] != line[first];
        EXPECT_EQ(gaps, 0) << "from " << row.from << " m, " << row.width << " m wide";
    }
}

// A picture drawn turned lands where SDL's own turned copy puts it, the right
// way round and mirrored as asked, whether drawn in one pass into the surface
// or left to SDL: only its edges differ (SDL places it on whole pixels and
// leaves them unsmoothed).
TEST(Renderer, ATurnedPictureInOnePassIsTheOneSdlTurns) {
    // Red on the left, blue on the right, a yellow band along the top.
    SpriteLibrary lib;
    lib.add("halves", [](PixelImage& img) {
        img.clear({0, 0, 0, 0});
        const float w = static_cast<float>(img.width()), h = static_cast<float>(img.height());
        img.fill(shape::roundedRect(0, 0, w * 0.5f, h, 0), Rgba{0.9f, 0.1f, 0.1f, 1});
        img.fill(shape::roundedRect(w * 0.5f, 0, w, h, 0), Rgba{0.1f, 0.2f, 0.9f, 1});
        img.fill(shape::roundedRect(0, 0, w, h * 0.2f, 0), Rgba{0.95f, 0.9f, 0.1f, 1});
    });
    struct Case {
        float degrees;
        bool mirrored;
        float alpha;
    };
    for (const Case c : {Case{30, false, 1.0f}, Case{-47, false, 1.0f}, Case{150, true, 1.0f}, Case{20, false, 0.5f}}) {
        SCOPED_TRACE(c.degrees);
        test::TestEngine t;
        t.load("Turned", [&](Scene& s) {
            SceneObject& canvas = s.addRoot("Canvas");
            canvas.add<Canvas>();
            SceneObject& o = canvas.addChild("Picture");
            o.setLocalPosition({640.3f, 360.6f, 0});
            o.setRotation(c.degrees);
            if (c.mirrored) o.setLocalScale({1, -1});
            auto& im = o.add<UiImage>();
            im.sprite = {"halves"};
            im.size = {240, 120};
            im.color.a = c.alpha;
        });
        t.frames(1);
        auto draw = [&](Target& target, bool onePass) {
            Renderer r(target.renderer, t.log, lib);
            r.setSoftwareTarget(target.surface);
            r.setTurnInOnePass(onePass);
            EXPECT_EQ(r.turnsInOnePass(), onePass);
            r.draw(*t.engine.scene());
            SDL_RenderPresent(target.renderer);
            EXPECT_EQ(r.lastFrame().turnedCopies, 1);
        };
        Target mine, sdls;
        draw(mine, true);
        draw(sdls, false);
        auto px = [](const Target& tg, int x, int y) {
            return reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(tg.surface->pixels) +
                                                     y * tg.surface->pitch)[x];
        };
        auto worst = [](uint32_t a, uint32_t b) {
            int w = 0;
            for (int shift = 0; shift < 24; shift += 8)
                w = std::max(w,
                             std::abs(static_cast<int>((a >> shift) & 0xff) - static_cast<int>((b >> shift) & 0xff)));
            return w;
        };
        // Away from the picture's edges and the seams between its colours
        // (where SDL's picture is flat over five pixels by five), the two
        // are the same colour.
        int flat = 0, differ = 0, drawn = 0;
        const uint32_t background = px(sdls, 5, 5);
        for (int y = 200; y < 520; ++y)
            for (int x = 440; x < 840; ++x) {
                const uint32_t want = px(sdls, x, y);
                bool around = true;
                for (int dy = -2; dy <= 2 && around; ++dy)
                    for (int dx = -2; dx <= 2 && around; ++dx) around = worst(px(sdls, x + dx, y + dy), want) <= 4;
                if (!around || want == background) continue;
                ++flat;
                differ += worst(px(mine, x, y), want) > 6;
                drawn += px(mine, x, y) != background;
            }
        EXPECT_EQ(differ, 0);
        EXPECT_GT(flat, 20000);  // of the picture's 28,800 pixels
        EXPECT_EQ(drawn, flat);
    }
}

}  // namespace
}  // namespace rl
