// The game's screens at the shapes of real screens: drawn to every edge with
// no bars, the pedals in the bottom corners and the gauges and balances at the
// top, the road ahead clear of the HUD, and the turn-your-phone screen upright.

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/render/camera.hpp"
#include "platform/render/draw_list.hpp"
#include "platform/render/sdl/renderer.hpp"
#include "platform/ui/anim_controller.hpp"
#include "platform/ui/canvas_fit.hpp"
#include "platform/ui/ui_button.hpp"
#include "platform/ui/ui_image.hpp"
#include "platform/ui/ui_panel.hpp"
#include "platform/ui/ui_router.hpp"
#include "platform/ui/ui_text.hpp"
#include "scenes/game_assets.hpp"
#include "scenes/scenes.hpp"
#include "shared/scene_names.hpp"
#include "test_engine.hpp"
#include "test_sprites.hpp"

namespace rl {
namespace {

struct Shape {
    int w, h;
};
std::string named(Shape s) { return std::to_string(s.w) + "x" + std::to_string(s.h); }

const Shape kLandscape[] = {{1280, 720}, {2400, 1080}, {2560, 1080}, {1024, 768}, {844, 390}};

// "HUD/PauseButton": a root by its name, then the path below it.
SceneObject* findPath(Scene& scene, const std::string& path) {
    const size_t slash = path.find('/');
    for (auto& r : scene.roots())
        if (r->name() == path.substr(0, slash))
            return slash == std::string::npos ? r.get() : r->findPath(path.substr(slash + 1));
    return nullptr;
}

struct Game {
    test::TestEngine t;
    GameAssets assets;
    explicit Game(Shape shape, const char* scene) {
        t.engine.setWindowSize(shape.w, shape.h);
        registerGameScenes(t.engine, assets);
        t.engine.loadScene(scene);
        t.frames(2);
    }
    UiButton* button(const char* path) {
        SceneObject* o = findPath(t.scene(), path);
        return o ? o->get<UiButton>() : nullptr;
    }
    // Where the button answers, in window points.
    Rect onWindow(const char* path) {
        UiButton* b = button(path);
        EXPECT_NE(b, nullptr) << path;
        if (b == nullptr) return {};
        const UiTarget target = UiRouter::target(t.scene(), *b);
        EXPECT_TRUE(target.reachable) << path << " " << UiRouter::whyUnreachable(target);
        return canvasToOutput(t.engine.windowFit(), target.rect);
    }
};

struct Picture {
    SDL_Surface* surface;
    explicit Picture(Shape s) : surface(SDL_CreateRGBSurfaceWithFormat(0, s.w, s.h, 32, SDL_PIXELFORMAT_ARGB8888)) {}
    ~Picture() { SDL_FreeSurface(surface); }
    uint32_t at(int x, int y) const {
        return static_cast<const uint32_t*>(surface->pixels)[static_cast<size_t>(y) * surface->pitch / 4 + x] &
               0xffffffu;
    }
};

constexpr uint32_t kBarColour = 0x0a0b10;  // the renderer's bars

// Pixels along the four edges of the picture that are the bars' colour.
int barPixelsOnTheEdges(const Picture& p) {
    const int w = p.surface->w, h = p.surface->h;
    int bars = 0;
    for (int x = 0; x < w; x += 3) bars += (p.at(x, 0) == kBarColour) + (p.at(x, h - 1) == kBarColour);
    for (int y = 0; y < h; y += 3) bars += (p.at(0, y) == kBarColour) + (p.at(w - 1, y) == kBarColour);
    return bars;
}

Picture render(Game& g, Shape s) {
    Picture p(s);
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(p.surface);
    {
        Renderer painter(r, g.t.log, test::gameSprites());
        painter.draw(g.t.scene());
        SDL_RenderPresent(r);
    }
    SDL_DestroyRenderer(r);
    return p;
}

TEST(ScreenLayout, EveryLandscapeScreenIsDrawnToItsEdgesWithoutBars) {
    for (const char* scene : {kSplashScene, kMainMenuScene, kGameplayScene}) {
        for (Shape s : kLandscape) {
            Game g(s, scene);
            const Picture p = render(g, s);
            EXPECT_EQ(barPixelsOnTheEdges(p), 0) << scene << " at " << named(s);
        }
    }
    // Past 21:9 the canvas stops growing: a 32:9 monitor has bars at its sides.
    const Shape ultraWide{1920, 540};
    Game g(ultraWide, kMainMenuScene);
    const Picture p = render(g, ultraWide);
    EXPECT_EQ(p.at(10, 270), kBarColour);
    EXPECT_NE(p.at(960, 270), kBarColour);
}

TEST(ScreenLayout, ThePedalsKeepToTheBottomCornersAndTheDisplayToTheTop) {
    for (Shape s : kLandscape) {
        SCOPED_TRACE(named(s));
        Game g(s, kGameplayScene);
        const float W = static_cast<float>(s.w), H = static_cast<float>(s.h);
        const float k = g.t.engine.windowFit().scale();  // window points per canvas pixel
        // The pedals' presses reach into the corners; their pictures stand
        // close to the edges.
        const Rect brake = g.onWindow("HUD/BrakePedal"), gas = g.onWindow("HUD/AcceleratorPedal");
        EXPECT_NEAR(brake.x, 0.0f, 2.0f);
        EXPECT_NEAR(brake.y + brake.h, H, 2.0f);
        EXPECT_NEAR(gas.x + gas.w, W, 2.0f);
        EXPECT_NEAR(gas.y + gas.h, H, 2.0f);
        EXPECT_LT(brake.w, W * 0.2f) << "compact";
        // The booster control stands over the accelerator, clear of it.
        const Rect boost = g.onWindow("HUD/BoosterButton");
        EXPECT_NEAR(boost.x + boost.w * 0.5f, gas.x + gas.w * 0.5f, 4.0f * k);
        EXPECT_LT(boost.y + boost.h, gas.y);
        EXPECT_GT(boost.y + boost.h, gas.y - 60.0f * k) << "close above it";
        // Pause in the top right corner, within 20 canvas pixels of its edges.
        const Rect pause = g.onWindow("HUD/PauseButton");
        EXPECT_LT(W - (pause.x + pause.w), 20.0f * k);
        EXPECT_LT(pause.y, 20.0f * k);
        // The gauges in the top left corner.
        const Affine dial = findPath(g.t.scene(), "HUD/Gauge")->worldTransform();
        const Vec2 dialOnWindow = canvasToOutput(g.t.engine.windowFit(), Vec2{dial.tx, dial.ty});
        EXPECT_LT(dialOnWindow.x, 100.0f * k);
        EXPECT_LT(dialOnWindow.y, 100.0f * k);
    }
}

// The share of the screen that a rectangle of the screen covers.
float shareOf(Rect r, Rect screen) {
    const float x0 = std::max(r.x, screen.x), x1 = std::min(r.x + r.w, screen.x + screen.w);
    const float y0 = std::max(r.y, screen.y), y1 = std::min(r.y + r.h, screen.y + screen.h);
    if (x1 <= x0 || y1 <= y0) return 0.0f;
    return (x1 - x0) * (y1 - y0) / (screen.w * screen.h);
}

TEST(ScreenLayout, TheHudCoversLittleOfTheViewAndNothingOfTheRoadAhead) {
    for (Shape s : kLandscape) {
        SCOPED_TRACE(named(s));
        Game g(s, kGameplayScene);
        const DrawList list = buildDrawList(g.t.scene());
        const Vec2 canvas = list.canvasSize;
        const Rect screen{0, 0, canvas.x, canvas.y};
        // The road ahead: right of the vehicle to two thirds of the way to
        // the edge, from a little above it to the bottom, where the ground
        // falls away on a descent.
        const Affine world =
            worldToCanvas(g.t.scene().camera()->object().position().xy(), g.t.scene().camera()->pixelsPerMetre, canvas);
        const Vec2 car = world.apply(g.t.scene().findWithTag("Player")->position().xy());
        const Rect ahead{car.x + 80, car.y - 60, (canvas.x - car.x - 80) * 0.66f, canvas.y - car.y + 60};
        float covered = 0.0f, overRoad = 0.0f;
        for (const auto& group : list.canvases)
            for (const DrawItem& it : group) {
                Vec2 size;
                if (it.kind == DrawItem::Kind::Image) size = static_cast<const UiImage*>(it.component)->size;
                if (it.kind == DrawItem::Kind::Panel) size = static_cast<const UiPanel*>(it.component)->size;
                // The lasting display: no popup (they come and go), and each
                // picture once (the needle lies on its dial).
                if (size.x <= 0.0f || it.component->object().getInParent<AnimController>()) continue;
                if (it.component->object().name() == "Needle") continue;
                const Rect box = boxOf(it.transform, size);
                covered += shareOf(box, screen);
                overRoad += shareOf(box, ahead) * (screen.w * screen.h) / (ahead.w * ahead.h);
            }
        // The pedals, the gauges, the balances, pause and the booster control.
        EXPECT_LT(covered, 0.13f);
        EXPECT_LT(overRoad, 0.03f);
    }
}

TEST(ScreenLayout, UprightEveryScreenAsksToTurnThePhone) {
    for (const char* scene : {kSplashScene, kMainMenuScene, kGameplayScene}) {
        for (Shape s : {Shape{720, 1280}, Shape{390, 844}, Shape{768, 1024}}) {
            SCOPED_TRACE(std::string(scene) + " at " + named(s));
            Game g(s, scene);
            const DrawList list = buildDrawList(g.t.scene());
            ASSERT_EQ(list.canvases.size(), 1u) << "the turn screen alone";
            EXPECT_TRUE(list.world.empty());
            const Picture p = render(g, s);
            EXPECT_EQ(barPixelsOnTheEdges(p), 0);
            SceneObject* title = findPath(g.t.scene(), "TurnScreen/Card/Title");
            ASSERT_NE(title, nullptr);
            EXPECT_EQ(title->get<UiText>()->text, "TURN YOUR PHONE");
        }
    }
}

}  // namespace
}  // namespace rl
