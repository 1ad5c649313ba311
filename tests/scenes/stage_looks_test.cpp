// What the stages look like, measured on the pictures the software renderer
// draws: the scenery covers the view from the skyline down at every screen
// shape and however high or low the camera is, each layer on its own too;
// and the seven stages, drawn at the same place of the same run, differ
// clearly from each other.

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "catalogue/stages.hpp"
#include "content/art/sprite_art.hpp"
#include "front_door.hpp"
#include "platform/core/scene.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/parallax_layer.hpp"
#include "platform/render/sdl/renderer.hpp"
#include "platform/render/sprite_library.hpp"
#include "platform/ui/canvas.hpp"
#include "progress/store_keys.hpp"
#include "scenes/game_assets.hpp"
#include "scenes/scenes.hpp"
#include "terrain/ground_manager.hpp"
#include "test_engine.hpp"
#include "vehicle/follow_object.hpp"
#include "vehicle/player_state.hpp"

namespace rl {
namespace {

SpriteLibrary& gameSprites() {
    static SpriteLibrary lib;
    registerGameSprites(lib);
    return lib;
}

// A frame as the software renderer draws it.
struct Picture {
    int w = 0, h = 0;
    std::vector<uint32_t> px;  // 0xAARRGGBB
    Rect canvas;               // where the canvas was fitted, in pixels
    uint32_t at(int x, int y) const { return px[static_cast<size_t>(y) * static_cast<size_t>(w) + x]; }
};

// `flat`, if given, is told how many canvases of flat shapes were filled.
Picture render(const Scene& scene, Log& log, int w, int h, float* flat = nullptr) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
    Picture p;
    {
        Renderer r(sdl, log, gameSprites());
        r.draw(scene);
        if (flat != nullptr) *flat = r.lastFrame().flatScreens;
        p.canvas = {static_cast<float>(r.fit().x), static_cast<float>(r.fit().y), static_cast<float>(r.fit().w),
                    static_cast<float>(r.fit().h)};
    }
    p.w = w;
    p.h = h;
    p.px.resize(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; ++y)
        std::copy_n(
            reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch), w,
            p.px.begin() + static_cast<long>(y) * w);
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(surface);
    return p;
}

// The run on a stage, its camera following an eye the test moves, drawn
// without the heads-up display; `bare` leaves out what stands on the ground
// (props, pickups, vehicles) too, so that what is left is the scenery.
struct Scenic {
    test::TestEngine t;
    GameAssets assets;
    SceneObject* eye = nullptr;

    explicit Scenic(std::string_view stage, bool bare = false) {
        t.prefs.SetString(key::stage, std::string(stage));
        t.load("Gameplay", [this](Scene& s) {
            buildGameplayScene(s, assets);
            eye = &s.addRoot("Eye");
            eye->setPosition({0.0f, 1.3f, 0.0f});  // where the vehicles start
            s.find("Camera")->get<followObject>()->target = eye;
        });
        t.frames(2);
        for (Canvas* c : t.scene().getAll<Canvas>()) c->object().setActive(false);
        if (!bare) return;
        for (SceneObject* seg : t.scene().find("MAIN")->get<GroundManager>()->segments())
            for (const char* part : {"Props", "Pickups"}) seg->find(part)->setActive(false);
        for (SceneObject* v : t.scene().find("MAIN")->get<PlayerState>()->vehicles) v->setActive(false);
    }
    void lookFrom(Vec2 at) {
        eye->setPosition({at.x, at.y, 0.0f});
        t.frames(1);
    }
};

// The background shows through: the camera's colour, made magenta for the
// test (lightened by the renderer's sheen near the top).
constexpr Color kMagenta{1, 0, 1, 1};
bool sky(uint32_t p) {
    const uint32_t r = (p >> 16) & 0xff, g = (p >> 8) & 0xff, b = p & 0xff;
    return r >= 250 && b >= 250 && g <= 64;
}

// Every column of the canvas shows scenery at its bottom; and, when
// `clearAbove`, no piece of scenery bigger than a star floats in the sky: every
// patch of scenery joins, through scenery, the bottom of the view (a windmill's
// blades through its tower, a tree's crown through its trunk), so that no tile
// sits above a gap or steps up from the one beside it.
::testing::AssertionResult covered(const Picture& p, bool clearAbove) {
    const int x0 = static_cast<int>(p.canvas.x), x1 = static_cast<int>(p.canvas.x + p.canvas.w);
    const int y0 = static_cast<int>(p.canvas.y), y1 = static_cast<int>(p.canvas.y + p.canvas.h);
    for (int x = x0; x < x1; ++x)
        if (sky(p.at(x, y1 - 1))) return ::testing::AssertionFailure() << "sky at the bottom of column " << x;
    if (!clearAbove) return ::testing::AssertionSuccess();
    const int w = x1 - x0, h = y1 - y0;
    std::vector<uint8_t> seen(static_cast<size_t>(w) * h, 0);
    auto index = [&](int x, int y) { return static_cast<size_t>(y - y0) * w + (x - x0); };
    // Scenery joined to the bottom row, 8 ways.
    std::vector<std::pair<int, int>> todo;
    auto visit = [&](int x, int y) {
        if (x < x0 || x >= x1 || y < y0 || y >= y1 || seen[index(x, y)] || sky(p.at(x, y))) return;
        seen[index(x, y)] = 1;
        todo.push_back({x, y});
    };
    auto spread = [&]() {
        int n = 0;
        while (!todo.empty()) {
            const auto [x, y] = todo.back();
            todo.pop_back();
            ++n;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) visit(x + dx, y + dy);
        }
        return n;
    };
    for (int x = x0; x < x1; ++x) visit(x, y1 - 1);
    spread();
    // Whatever is left is a patch on its own.
    const int star = std::max(4, static_cast<int>(p.canvas.h / 60.0f));
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            if (seen[index(x, y)] || sky(p.at(x, y))) continue;
            visit(x, y);
            const int size = spread();
            if (size > star * star)
                return ::testing::AssertionFailure()
                       << "a patch of " << size << " pixels floats in the sky at " << x << ", " << y;
        }
    return ::testing::AssertionSuccess();
}

struct Shape {
    int w, h;
};
const Shape kShapes[] = {{1280, 720}, {2400, 1080}, {2560, 1080}, {1024, 768}};

TEST(StageLooks, TheSceneryCoversTheViewAtEveryShapeAndHeight) {
    for (const StageDef& stage : kStages) {
        SCOPED_TRACE(std::string(stage.id));
        Scenic s(stage.id, true);
        s.t.scene().camera()->background = kMagenta;
        const bool moon = stage.backgrounds.layers == BackgroundLayers::Sky;
        // Over the first segment; the eye in a valley, on the level, on a
        // peak and high in a jump.
        for (const Vec2 eye : {Vec2{8, 1.3f}, Vec2{47, -6.0f}, Vec2{70, 9.0f}, Vec2{95, 16.0f}}) {
            s.lookFrom(eye);
            for (const Shape& shape : kShapes) {
                SCOPED_TRACE(std::to_string(shape.w) + "x" + std::to_string(shape.h) + " at " + std::to_string(eye.x) +
                             ", " + std::to_string(eye.y));
                s.t.engine.setWindowSize(shape.w, shape.h);
                s.t.frames(1);
                EXPECT_TRUE(covered(render(s.t.scene(), s.t.log, shape.w, shape.h), !moon));
            }
        }
    }
}

// A layer behind another need reach only under the one in front, however
// far the two drift apart as the camera climbs or falls; the nearest reaches
// the bottom of the view on its own while the camera is not high (higher up
// the ground covers the bottom).
TEST(StageLooks, EachLayerReachesUnderTheOneInFrontAndTheNearestToTheBottom) {
    for (const StageDef& stage : kStages) {
        SCOPED_TRACE(std::string(stage.id));
        Scenic s(stage.id);
        s.t.scene().camera()->background = kMagenta;
        SceneObject* backdrop = s.t.scene().find("Backdrop");
        ASSERT_NE(backdrop, nullptr);
        for (auto& root : s.t.scene().roots())
            if (root->name() != "Camera") root->setActive(false);
        const std::vector<ParallaxLayer*> layers = backdrop->getAllInChildren<ParallaxLayer>();  // far to near
        auto showOnly = [&](std::vector<const ParallaxLayer*> these) {
            for (ParallaxLayer* l : layers)
                l->object().setActive(std::find(these.begin(), these.end(), l) != these.end());
            s.t.frames(1);
            return render(s.t.scene(), s.t.log, 1280, 720);
        };
        auto isSky = [](const ParallaxLayer* l) { return l->object().name().rfind("Sky", 0) == 0; };
        int pairs = 0;
        for (const Vec2 eye : {Vec2{8, 1.3f}, Vec2{140, -6.0f}, Vec2{333, 9.0f}, Vec2{420, 16.0f}}) {
            SCOPED_TRACE("eye at " + std::to_string(eye.x) + ", " + std::to_string(eye.y));
            s.lookFrom(eye);
            std::vector<const ParallaxLayer*> showing;
            for (const ParallaxLayer* l : layers) {
                const Picture p = showOnly({l});
                if (std::any_of(p.px.begin(), p.px.end(), [](uint32_t px) { return !sky(px); })) showing.push_back(l);
            }
            ASSERT_GE(showing.size(), 3u) << "three layers or more";
            for (size_t i = 0; i + 1 < showing.size(); ++i) {
                SCOPED_TRACE(showing[i]->object().name() + " under " + showing[i + 1]->object().name());
                EXPECT_TRUE(covered(showOnly({showing[i], showing[i + 1]}), !isSky(showing[i + 1])));
                ++pairs;
            }
            if (eye.y < 10.0f) {
                SCOPED_TRACE(showing.back()->object().name() + " alone");
                EXPECT_TRUE(covered(showOnly({showing.back()}), !isSky(showing.back())));
            }
        }
        EXPECT_GE(pairs, 8);
    }
}

// What the scenery hides is not drawn: the ground hides the layers behind it
// below its lowest point in view, and a range running across the view hides
// the ones behind it below its lowest crest, so the run leaves those parts
// out. The picture is the one drawn whole, but for lone pixels along the
// edges that are cut (each the colour of a pixel next to it), and on every
// stage a good part less is filled.
TEST(StageLooks, WhatTheSceneryHidesIsNotDrawn) {
    for (const StageDef& stage : kStages) {
        SCOPED_TRACE(std::string(stage.id));
        Scenic s(stage.id);
        SceneObject* cover = s.t.scene().find("Cover");
        ASSERT_NE(cover, nullptr);
        double cutFill = 0.0, wholeFill = 0.0;
        for (const Vec2 eye : {Vec2{8, 1.3f}, Vec2{47, -6.0f}, Vec2{70, 9.0f}, Vec2{95, 16.0f}}) {
            s.lookFrom(eye);
            for (const Shape shape : {Shape{1280, 720}, Shape{2560, 1080}}) {
                SCOPED_TRACE(std::to_string(shape.w) + " at " + std::to_string(eye.x) + ", " + std::to_string(eye.y));
                s.t.engine.setWindowSize(shape.w, shape.h);
                cover->setActive(true);
                s.t.frames(1);
                float fill = 0.0f;
                const Picture cut = render(s.t.scene(), s.t.log, shape.w, shape.h, &fill);
                cutFill += fill;
                cover->setActive(false);
                const Picture whole = render(s.t.scene(), s.t.log, shape.w, shape.h, &fill);
                wholeFill += fill;
                int differ = 0, unexplained = 0;
                for (int y = 0; y < shape.h; ++y)
                    for (int x = 0; x < shape.w; ++x) {
                        if (cut.at(x, y) == whole.at(x, y)) continue;
                        ++differ;
                        bool near = false;
                        for (int dy = -1; dy <= 1; ++dy)
                            for (int dx = -1; dx <= 1; ++dx) {
                                const int nx = std::clamp(x + dx, 0, shape.w - 1),
                                          ny = std::clamp(y + dy, 0, shape.h - 1);
                                near = near || whole.at(nx, ny) == cut.at(x, y);
                            }
                        unexplained += !near;
                    }
                EXPECT_EQ(unexplained, 0);
                EXPECT_LE(differ, shape.w * shape.h / 2000);
            }
        }
        cover->setActive(true);
        EXPECT_LT(cutFill, 0.85 * wholeFill) << cutFill << " against " << wholeFill << " screens";
    }
}

// Mean absolute difference, per channel from 0 to 1, of two pictures cut
// down to blocks of `block` pixels.
float distance(const Picture& a, const Picture& b, int block) {
    double sum = 0.0;
    int n = 0;
    for (int by = 0; by + block <= a.h; by += block)
        for (int bx = 0; bx + block <= a.w; bx += block) {
            double ca[3] = {0, 0, 0}, cb[3] = {0, 0, 0};
            for (int y = by; y < by + block; ++y)
                for (int x = bx; x < bx + block; ++x)
                    for (int c = 0; c < 3; ++c) {
                        ca[c] += (a.at(x, y) >> (16 - 8 * c)) & 0xff;
                        cb[c] += (b.at(x, y) >> (16 - 8 * c)) & 0xff;
                    }
            for (int c = 0; c < 3; ++c) sum += std::fabs(ca[c] - cb[c]) / (255.0 * block * block);
            n += 3;
        }
    return static_cast<float>(sum / n);
}

TEST(StageLooks, EveryTwoStagesLookClearlyDifferentMidRun) {
    std::vector<Picture> pictures;
    for (const StageDef& stage : kStages) {
        test::TestEngine t;
        GameAssets assets;
        t.prefs.SetString(key::stage, std::string(stage.id));
        t.load("Gameplay", [&assets](Scene& s) { buildGameplayScene(s, assets); });
        t.frames(2);
        ASSERT_TRUE(test::holdDown(t.engine, "OnAcceleratorHoldDown", 3));
        t.frames(240);
        for (Canvas* c : t.scene().getAll<Canvas>()) c->object().setActive(false);
        pictures.push_back(render(t.scene(), t.log, 640, 360));
    }
    for (size_t i = 0; i < pictures.size(); ++i)
        for (size_t j = i + 1; j < pictures.size(); ++j) {
            const float d = distance(pictures[i], pictures[j], 20);
            EXPECT_GT(d, 0.08f) << kStages[i].id << " and " << kStages[j].id << " look alike";
        }
}

}  // namespace
}  // namespace rl
