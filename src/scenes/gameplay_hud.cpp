#include "scenes/gameplay_hud.hpp"

#include "platform/canvas.hpp"
#include "platform/scene.hpp"
#include "platform/ui_button.hpp"
#include "platform/ui_image.hpp"
#include "platform/ui_panel.hpp"
#include "platform/ui_text.hpp"
#include "run/fuel_management.hpp"
#include "run/ui_manager.hpp"
#include "scenes/sprite_art.hpp"
#include "vehicle/needle.hpp"
#include "vehicle/player_state.hpp"
#include "vehicle/speed.hpp"

namespace rl {

namespace {

SceneObject& at(SceneObject& parent, const char* name, Vec2 p) {
    SceneObject& o = parent.addChild(name);
    o.setLocalPosition({p.x, p.y, 0});
    return o;
}

UiText& label(SceneObject& parent, const char* name, Vec2 p, const char* text, float size, Vec2 box,
              TextAlign align = TextAlign::Center) {
    auto& t = at(parent, name, p).add<UiText>();
    t.text = text;
    t.fontSize = size;
    t.size = box;
    t.align = align;
    return t;
}

UiImage& image(SceneObject& parent, const char* name, Vec2 p, const char* sprite, Vec2 size) {
    auto& i = at(parent, name, p).add<UiImage>();
    i.sprite = {sprite};
    i.size = size;
    return i;
}

// A labelled button that calls `handler` when clicked.
SceneObject& button(SceneObject& parent, const char* name, Vec2 p, const char* sprite, const char* text,
                    Handler handler, Vec2 size = {250, 84}) {
    SceneObject& o = at(parent, name, p);
    auto& img = o.add<UiImage>();
    img.sprite = {sprite};
    img.size = size;
    auto& b = o.add<UiButton>();
    b.size = size;
    b.onPress = std::move(handler);
    label(o, "Label", {0, 0}, text, 34, {size.x - 20, size.y - 10});
    return o;
}

SceneObject& roundButton(SceneObject& parent, const char* name, Vec2 p, const char* icon, Handler handler) {
    SceneObject& o = at(parent, name, p);
    auto& img = o.add<UiImage>();
    img.sprite = {"round_button"};
    img.size = {84, 84};
    auto& b = o.add<UiButton>();
    b.size = {92, 92};
    b.onPress = std::move(handler);
    image(o, "Icon", {0, 0}, icon, {48, 48});
    return o;
}

SceneObject& panel(SceneObject& parent, const char* name, Vec2 size, bool dim) {
    SceneObject& o = at(parent, name, {kCanvasWidth / 2, kCanvasHeight / 2});
    auto& p = o.add<UiPanel>();
    p.size = size;
    p.dimBackground = dim;
    return o;
}

UiButton& pedal(SceneObject& canvas, const char* name, const char* sprite, Vec2 p, PlayerState& player,
                const char* down, const char* up) {
    SceneObject& o = at(canvas, name, p);
    auto& img = o.add<UiImage>();
    img.sprite = {sprite};
    img.size = {190, 230};
    auto& b = o.add<UiButton>();
    b.size = {230, 270};  // a little larger than the picture, for thumbs
    b.onDown = {&player, down};
    b.onUp = {&player, up};
    return b;
}

}  // namespace

void buildGameplayHud(Scene& scene, PlayerState& player, FuelManagement& fuel, UIManager& ui) {
    SceneObject& canvas = scene.addRoot("HUD");
    canvas.add<Canvas>();

    // fuel gauge, top left
    SceneObject& gauge = at(canvas, "FuelGauge", {190, 52});
    const Vec2 frame{300, 64};
    gauge.add<UiImage>().sprite = {"fuel_gauge"};
    gauge.get<UiImage>()->size = frame;
    auto& fill = image(gauge, "Fill", {(kFuelWindow.cx - 0.5f) * frame.x, (kFuelWindow.cy - 0.5f) * frame.y},
                       "fuel_gauge_fill", {kFuelWindow.w * frame.x, kFuelWindow.h * frame.y});
    fill.fillMethod = FillMethod::Horizontal;
    fuel.fuelImg = &fill;

    // balances, top right
    image(canvas, "CoinIcon", {930, 46}, "coin", {48, 48});
    ui.coinText = &label(canvas, "Coins", {1030, 46}, "0", 34, {150, 50}, TextAlign::Left);
    image(canvas, "DiamondIcon", {930, 104}, "diamond", {44, 44});
    ui.diamondText = &label(canvas, "Diamonds", {1030, 104}, "0", 34, {150, 50}, TextAlign::Left);

    // speed gauge with the pedal needle, bottom centre
    SceneObject& dial = at(canvas, "Gauge", {640, 610});
    dial.add<UiImage>().sprite = {"speedometer"};
    dial.get<UiImage>()->size = {210, 210};
    SceneObject& needle = at(dial, "Needle", {0, 0});
    needle.add<UiImage>().sprite = {"needle"};
    needle.get<UiImage>()->size = {210, 210};  // drawn over the dial, pivot at the centre
    needle.add<Needle>().rpm = true;
    auto& readout = label(dial, "Speed", {0, 58}, "0 M/S", 24, {160, 34});
    readout.object().add<speed>().rpm = true;

    pedal(canvas, "BrakePedal", "pedal_brake", {135, 585}, player, "OnBrakeHoldDown", "OnBrakeLetGo");
    pedal(canvas, "AcceleratorPedal", "pedal_gas", {1145, 585}, player, "OnAcceleratorHoldDown",
          "OnAcceleratorLetGo");

    ui.pauseBtn = &roundButton(canvas, "PauseButton", {1222, 58}, "pause", {&ui, "OnPausePress"});
    ui.playBtn = &roundButton(canvas, "PlayButton", {1222, 58}, "play", {&ui, "OnResumePress"});

    // the panels, later ones on top
    SceneObject& paused = panel(canvas, "PausePanel", {560, 420}, true);
    label(paused, "Title", {0, -140}, "PAUSED", 56, {500, 80});
    button(paused, "Resume", {0, -40}, "button_green", "RESUME", {&ui, "OnResumePress"});
    button(paused, "Replay", {0, 60}, "button", "REPLAY", {&ui, "OnReplay"});
    button(paused, "Exit", {0, 160}, "button_red", "EXIT", {&ui, "OnExitPress"});
    ui.pausePanel = &paused;

    SceneObject& over = panel(canvas, "DeathPanel", {600, 380}, true);
    label(over, "Title", {0, -110}, "DEATH\n", 64, {540, 90});
    button(over, "Replay", {-140, 90}, "button_green", "REPLAY", {&ui, "OnReplay"});
    button(over, "Exit", {140, 90}, "button_red", "EXIT", {&ui, "OnExitPress"});
    over.setActive(false);
    fuel.deathPanel = &over;

    SceneObject& offer = panel(canvas, "WatchAdPanel", {640, 400}, false);
    label(offer, "Title", {0, -120}, "", 60, {580, 84});
    label(offer, "Question", {0, -20}, "", 34, {580, 60});
    button(offer, "Yes", {-140, 100}, "button_green", "YES", {&fuel, "OnWatchYes"});
    button(offer, "No", {140, 100}, "button_red", "NO", {&fuel, "OnWatchNo"});
    offer.setActive(false);
    fuel.watchAdPanel = &offer;

    SceneObject& revived = panel(canvas, "RevivePanel", {560, 320}, true);
    label(revived, "Title", {0, -80}, "BACK ON YOUR WHEELS!", 40, {520, 70});
    button(revived, "Continue", {0, 60}, "button_green", "CONTINUE", {&fuel, "OnContinueClick"}, {300, 90});
    revived.setActive(false);
    fuel.revive = &revived;
}

}  // namespace rl
