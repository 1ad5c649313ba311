// Drawing with the software renderer at 1280x720, as for headless screenshots
// and machines without a GPU.

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>

#include "content/art/sprite_art.hpp"
#include "platform/audio/audio_out.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"
#include "platform/core/scene.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/polygon_shape.hpp"
#include "platform/render/sdl/renderer.hpp"
#include "platform/render/sprite_library.hpp"
#include "platform/store/prefs_store.hpp"
#include "platform/ui/anim_controller.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/ui_image.hpp"
#include "platform/ui/ui_panel.hpp"
#include "platform/ui/ui_text.hpp"

namespace rl {
namespace {

// The game's pictures, made on first use.
rl::SpriteLibrary& gameSprites() {
    static rl::SpriteLibrary library;
    // The comma expression registers the pictures and yields true, so the static's one-time
    // initialisation runs the registration on the first call only. The library is declared above
    // it and so exists by then.
    static const bool filled = (rl::registerGameSprites(library), true);
    (void)filled;
    return library;
}

// An off-screen 32-bit target in main memory. The software renderer draws into the surface, so the
// surface must be declared first and freed last. The benchmarks declare their Renderer after the
// Target, so it is destroyed while the SDL renderer it was given still exists.
struct Target {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 1280, 720, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    ~Target() {
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
};

// The engine is built from the three members above it, so it has to stay last: members are
// initialised in declaration order and destroyed in reverse.
struct World {
    Log log{false};
    PrefsStore prefs;
    SilentAudio audio;
    Engine engine{prefs, log, audio, 1};
};

// buildBusyUi picks from these with i % 14, so the modulus has to change with the number of names.
const char* kIcons[] = {"coin",     "diamond",  "fuel_can",   "lock",        "pause", "play",         "settings",
                        "sound_on", "music_on", "arrow_left", "arrow_right", "star",  "round_button", "check"};

// A busy menu: a background, 4 cards, 40 sprites and 20 labels.
void buildBusyUi(Scene& s) {
    s.addRoot("Camera").add<Camera>();
    SceneObject& canvas = s.addRoot("Canvas");
    canvas.add<Canvas>();
    SceneObject& bg = canvas.addChild("Background");
    bg.setLocalPosition({640, 360, 0});
    auto& bgi = bg.add<UiImage>();
    bgi.sprite = {"menu_background"};
    bgi.size = {1280, 720};
    for (int p = 0; p < 4; ++p) {
        SceneObject& panel = canvas.addChild("Panel" + std::to_string(p));
        // A step of 313 against a width of 290 leaves 23 pixels between neighbouring panels.
        panel.setLocalPosition({170.0f + 313.0f * p, 380, 0});
        panel.add<UiPanel>().size = {290, 440};
    }
    for (int i = 0; i < 40; ++i) {
        SceneObject& o = canvas.addChild("Sprite" + std::to_string(i));
        // Ten columns by four rows, with i / 10 an integer division: sprite 39 lands at x = 80 +
        // 125 * 9 = 1205, y = 200 + 110 * 3 = 530.
        o.setLocalPosition({80.0f + 125.0f * (i % 10), 200.0f + 110.0f * (i / 10), 0});
        auto& im = o.add<UiImage>();
        im.sprite = {kIcons[i % 14]};
        im.size = {88, 88};
    }
    for (int i = 0; i < 20; ++i) {
        SceneObject& o = canvas.addChild("Label" + std::to_string(i));
        o.setLocalPosition({170.0f + 313.0f * (i % 4), 60.0f + 130.0f * (i / 4), 0});
        auto& t = o.add<UiText>();
        // The number makes each of the 20 strings different, so no label can reuse the drawn text
        // of another.
        t.text = "LABEL NUMBER " + std::to_string(i);
        t.fontSize = 28;
        t.size = {280, 50};
    }
}

// A run: sky, three background layers, a ground polygon with a grass rim,
// a body, two turning wheels and a dirt emitter.
void buildRun(Scene& s) {
    auto& cam = s.addRoot("Camera").add<Camera>();
    // At this scale the 1280x720 target shows 32 by 18 metres.
    cam.pixelsPerMetre = 40;
    for (int i = 0; i < 3; ++i) {
        SceneObject& layer = s.addRoot("Layer" + std::to_string(i));
        // The step equals the picture's width, so the three layers lie side by side at x = -10, 10
        // and 30, not on top of one another.
        layer.setPosition({-10.0f + 20.0f * i, 3, 0});
        auto& im = layer.add<UiImage>();
        im.sprite = {"bg_hills"};
        im.size = {20, 10};
        im.layer = -10;
    }
    SceneObject& ground = s.addRoot("Ground");
    ground.setPosition({-20, -4, 0});
    auto& g = ground.add<PolygonShape>();
    std::vector<Vec2> pts;
    // 101 surface points, 1.11 m apart, span 111 m and swing 1.5 m either way. They are local to
    // the ground object, so in the world they run from x = -20 to 91 around y = -4.
    for (int i = 0; i <= 100; ++i) pts.push_back({i * 1.11f, std::sin(i * 0.2f) * 1.5f});
    const int top = static_cast<int>(pts.size());
    pts.push_back({111, -20});
    pts.push_back({0, -20});
    std::reverse(pts.begin(), pts.end());
    g.setPoints(pts);
    g.color = {0.55f, 0.36f, 0.2f, 1};
    g.outlineColor = {0.35f, 0.75f, 0.25f, 1};
    g.outlineWidth = 0.5f;
    g.outlinePoints = top;
    SceneObject& car = s.addRoot("Car");
    car.setPosition({0, 0, 0});
    car.setRotation(8);
    auto& body = car.add<PolygonShape>();
    // The outline is concave at (0.5, 0.4), so drawing it takes more than a fill for convex
    // shapes.
    body.setPoints(
        {{-1.4f, -0.3f}, {1.4f, -0.3f}, {1.5f, 0.3f}, {0.5f, 0.4f}, {0.2f, 0.9f}, {-0.9f, 0.9f}, {-1.4f, 0.3f}});
    body.color = {0.9f, 0.3f, 0.25f, 1};
    body.outlineWidth = 0.08f;
    for (float x : {-1.0f, 1.0f}) {
        SceneObject& w = car.addChild("Wheel");
        w.setLocalPosition({x, -0.35f, 0});
        // Set once, on top of the car's 8 degrees, which makes 45 in all. The timed loop never
        // changes it, so each draw handles the same slanted picture.
        w.setLocalRotation(37);
        auto& im = w.add<UiImage>();
        im.sprite = {"wheel"};
        im.size = {0.9f, 0.9f};
        auto& dirt = w.add<AnimController>();
        dirt.setBool("dirt", true);
    }
}

// Only drawing and presenting are timed. The engine is not stepped inside the loop, so every
// iteration draws the same state of the scene.
void BM_BusyUiFrame(benchmark::State& state) {
    World w;
    w.engine.registerScene("Busy", buildBusyUi);
    w.engine.loadScene("Busy");
    w.engine.frame(1.0 / 60);
    Target t;
    Renderer r(t.renderer, w.log, gameSprites());
    r.draw(*w.engine.scene());  // makes the pictures
    for (auto _ : state) {
        r.draw(*w.engine.scene());
        // SDL may queue draw calls until the present, so leaving it out could leave part of the
        // pixel work unmeasured.
        SDL_RenderPresent(t.renderer);
    }
}
BENCHMARK(BM_BusyUiFrame)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_RunFrame(benchmark::State& state) {
    World w;
    w.engine.registerScene("Run", buildRun);
    w.engine.loadScene("Run");
    // One simulated second. The loop below then redraws that frozen moment.
    for (int i = 0; i < 60; ++i) w.engine.frame(1.0 / 60);  // dirt in the air
    Target t;
    Renderer r(t.renderer, w.log, gameSprites());
    // An untimed draw first, so that one-off work on the pictures stays out of the figures.
    r.draw(*w.engine.scene());
    for (auto _ : state) {
        r.draw(*w.engine.scene());
        SDL_RenderPresent(t.renderer);
    }
}
BENCHMARK(BM_RunFrame)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The same pictures blitted with bare SDL calls: the floor for the busy frame.
void BM_BareSdlBusyFrame(benchmark::State& state) {
    Target t;
    auto make = [&](const char* name, int w, int h) {
        auto b = gameSprites().get(name, w, h);
        SDL_Texture* tex = SDL_CreateTexture(t.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
        // The pitch is four bytes per pixel, 5120 for the 1280-wide background. SDL copies the
        // pixels into the texture, so it does not depend on b afterwards.
        SDL_UpdateTexture(tex, nullptr, b->pixels.data(), w * 4);
        // Blending makes the copies pay for alpha instead of being plain memory copies.
        SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
        return tex;
    };
    SDL_Texture* bg = make("menu_background", 1280, 720);
    // 48 pixels larger each way than the 290x440 panel of the busy menu, yet centred at the same
    // height: 136 + 244 = 380.
    SDL_Texture* card = make("stage_hills", 338, 488);
    SDL_Texture* icon = make("coin", 88, 88);
    SDL_Texture* label = make("button", 240, 36);
    for (auto _ : state) {
        SDL_RenderCopy(t.renderer, bg, nullptr, nullptr);
        for (int p = 0; p < 4; ++p) {
            SDL_Rect d{p * 313, 136, 338, 488};
            SDL_RenderCopy(t.renderer, card, nullptr, &d);
        }
        for (int i = 0; i < 40; ++i) {
            // The top-left corner of the busy menu's grid: 36 + 44 = 80 and 156 + 44 = 200 for the
            // first icon. Source and destination sizes match, so nothing is scaled.
            SDL_Rect d{36 + 125 * (i % 10), 156 + 110 * (i / 10), 88, 88};
            SDL_RenderCopy(t.renderer, icon, nullptr, &d);
        }
        for (int i = 0; i < 20; ++i) {
            SDL_Rect d{50 + 313 * (i % 4), 42 + 130 * (i / 4), 240, 36};
            SDL_RenderCopy(t.renderer, label, nullptr, &d);
        }
        SDL_RenderPresent(t.renderer);
    }
    // This has to come before the Target goes: destroying an SDL renderer also frees its textures,
    // and these pointers would then dangle.
    for (SDL_Texture* x : {bg, card, icon, label}) SDL_DestroyTexture(x);
}
BENCHMARK(BM_BareSdlBusyFrame)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// One iteration is 1000 draws, so the milliseconds reported read as microseconds per draw. No draw
// is made beforehand, so the first one's extra work is included.
void BM_UnchangedLabelRedrawn(benchmark::State& state) {
    World w;
    w.engine.registerScene("Label", [](Scene& s) {
        SceneObject& canvas = s.addRoot("Canvas");
        canvas.add<Canvas>();
        SceneObject& o = canvas.addChild("Label");
        o.setLocalPosition({640, 360, 0});
        o.add<UiText>().text = "DISTANCE COVERED: 123M";
    });
    w.engine.loadScene("Label");
    w.engine.frame(1.0 / 60);
    Target t;
    Renderer r(t.renderer, w.log, gameSprites());
    for (auto _ : state)
        for (int i = 0; i < 1000; ++i) r.draw(*w.engine.scene());
    // To be read against the 1000 draws of the single iteration: a count far below that means the
    // label's picture was reused.
    state.counters["rasterisations"] = r.text().rasterisations();
}
BENCHMARK(BM_UnchangedLabelRedrawn)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
}  // namespace rl
