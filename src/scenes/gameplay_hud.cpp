#include "scenes/gameplay_hud.hpp"

#include "content/art/gauges.hpp"
#include "platform/core/scene.hpp"
#include "platform/ui/anim_controller.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/ui_button.hpp"
#include "platform/ui/ui_image.hpp"
#include "platform/ui/ui_panel.hpp"
#include "platform/ui/ui_text.hpp"
#include "run/distance_calculator.hpp"
#include "run/fuel_management.hpp"
#include "run/level_management.hpp"
#include "run/ui_manager.hpp"
#include "shared/ui_build.hpp"
#include "vehicle/needle.hpp"
#include "vehicle/player_state.hpp"
#include "vehicle/speed.hpp"

namespace rl {

namespace {

UiButton& pedal(SceneObject& canvas, const char* name, const char* sprite, Vec2 p, Handler down, Handler up) {
    SceneObject& o = uiAt(canvas, name, p);
    auto& img = o.add<UiImage>();
    img.sprite = {sprite};
    img.size = {190, 230};
    auto& b = o.add<UiButton>();
    b.size = {230, 270};  // a little larger than the picture, for thumbs
    b.onDown = std::move(down);
    b.onUp = std::move(up);
    return b;
}

// A popup that plays on "show": invisible until its first one.
AnimController& popup(SceneObject& canvas, const char* name, Vec2 at, const char* icon, const char* text,
                      float fontSize) {
    SceneObject& o = uiAt(canvas, name, at);
    auto& anim = o.add<AnimController>();
    anim.hiddenUntilShown = true;
    if (icon) uiImage(o, "Icon", {-200, 0}, icon, {72, 72});
    uiLabel(o, "Text", {icon ? 40.0f : 0.0f, 0}, text, fontSize, {icon ? 420.0f : 560.0f, 110});
    return anim;
}

// The distance and level read-outs and popups, with their components on MAIN.
void buildProgress(SceneObject& canvas, SceneObject& main) {
    auto& distance = main.add<distanceCalculator>();
    auto& levels = main.add<levelManagement>();
    distance.distanceText = &uiLabel(canvas, "Distance", {640, 36}, "DISTANCE COVERED: 0M", 30, {560, 44});
    levels.distanceLeft = &uiLabel(canvas, "DistanceLeft", {640, 76}, "", 24, {560, 36});

    SceneObject& info = uiAt(canvas, "LevelInfoPopUp", {640, 210});
    auto& infoAnim = info.add<AnimController>();
    infoAnim.hiddenUntilShown = true;
    auto& card = info.add<UiPanel>();
    card.size = {440, 150};
    levels.levelDetails = &uiLabel(info, "Details", {0, 0}, "", 40, {400, 130});
    levels.LevelInfoPopUp = &infoAnim;

    distance.highScore = &popup(canvas, "HighScorePopUp", {640, 300}, "trophy", "NEW HIGH SCORE!", 44);
    distance.coins = &popup(canvas, "HighScoreCoins", {640, 390}, "coin", "", 42);
    levels.LevelClearedPopUp = &popup(canvas, "LevelClearedPopUp", {640, 300}, "star", "LEVEL CLEARED!", 48);
    levels.GotCoins = &popup(canvas, "GotCoins", {640, 390}, "coin", "", 42);
}

}  // namespace

void buildGameplayHud(Scene& scene, PlayerState& player, FuelManagement& fuel, UIManager& ui) {
    SceneObject& canvas = scene.addRoot("HUD");
    canvas.add<Canvas>();

    // fuel gauge, top left
    SceneObject& gauge = uiAt(canvas, "FuelGauge", {190, 52});
    const Vec2 frame{300, 64};
    gauge.add<UiImage>().sprite = {"fuel_gauge"};
    gauge.get<UiImage>()->size = frame;
    auto& fill = uiImage(gauge, "Fill", {(kFuelWindow.cx - 0.5f) * frame.x, (kFuelWindow.cy - 0.5f) * frame.y},
                         "fuel_gauge_fill", {kFuelWindow.w * frame.x, kFuelWindow.h * frame.y});
    fill.fillMethod = FillMethod::Horizontal;
    fuel.fuelImg = &fill;

    // balances, top right
    uiImage(canvas, "CoinIcon", {930, 46}, "coin", {48, 48});
    ui.coinText = &uiLabel(canvas, "Coins", {1030, 46}, "0", 34, {150, 50}, TextAlign::Left);
    uiImage(canvas, "DiamondIcon", {930, 104}, "diamond", {44, 44});
    ui.diamondText = &uiLabel(canvas, "Diamonds", {1030, 104}, "0", 34, {150, 50}, TextAlign::Left);

    // speed gauge with the pedal needle, bottom centre
    SceneObject& dial = uiAt(canvas, "Gauge", {640, 610});
    dial.add<UiImage>().sprite = {"speedometer"};
    dial.get<UiImage>()->size = {210, 210};
    SceneObject& needle = uiAt(dial, "Needle", {0, 0});
    needle.add<UiImage>().sprite = {"needle"};
    needle.get<UiImage>()->size = {210, 210};  // drawn over the dial, pivot at the centre
    needle.add<Needle>().rpm = true;
    auto& readout = uiLabel(dial, "Speed", {0, 58}, "0 M/S", 24, {160, 34});
    readout.object().add<speed>().rpm = true;

    pedal(canvas, "BrakePedal", "pedal_brake", {135, 585}, Handler::to<&PlayerState::OnBrakeHoldDown>(player),
          Handler::to<&PlayerState::OnBrakeLetGo>(player));
    pedal(canvas, "AcceleratorPedal", "pedal_gas", {1145, 585},
          Handler::to<&PlayerState::OnAcceleratorHoldDown>(player),
          Handler::to<&PlayerState::OnAcceleratorLetGo>(player));

    buildProgress(canvas, player.object());

    // Built as the run's begins leave it (the first frame of a scene is drawn
    // before them): running, with every panel closed.
    ui.pauseBtn = &uiRoundButton(canvas, "PauseButton", {1222, 58}, "pause", Handler::to<&UIManager::OnPausePress>(ui));
    ui.playBtn = &uiRoundButton(canvas, "PlayButton", {1222, 58}, "play", Handler::to<&UIManager::OnResumePress>(ui));
    ui.playBtn->setActive(false);

    // the panels, later ones on top
    SceneObject& paused = uiPanel(canvas, "PausePanel", {560, 420}, true);
    uiLabel(paused, "Title", {0, -140}, "PAUSED", 56, {500, 80});
    uiButton(paused, "Resume", {0, -40}, "button_green", "RESUME", Handler::to<&UIManager::OnResumePress>(ui));
    uiButton(paused, "Replay", {0, 60}, "button", "REPLAY", Handler::to<&UIManager::OnReplay>(ui));
    uiButton(paused, "Exit", {0, 160}, "button_red", "EXIT", Handler::to<&UIManager::OnExitPress>(ui));
    paused.setActive(false);
    ui.pausePanel = &paused;

    SceneObject& over = uiPanel(canvas, "DeathPanel", {600, 440}, true);
    uiLabel(over, "Title", {0, -130}, "DEATH\n", 64, {540, 90});
    uiButton(over, "Replay", {-140, 40}, "button_green", "REPLAY", Handler::to<&UIManager::OnReplay>(ui));
    uiButton(over, "Exit", {140, 40}, "button_red", "EXIT", Handler::to<&UIManager::OnExitPress>(ui));
    uiButton(over, "WatchAgain", {0, 145}, "button_blue", "WATCH AGAIN", Handler::to<&UIManager::OnWatchAgain>(ui),
             {360, 84});
    over.setActive(false);
    fuel.deathPanel = &over;

    // Modal like the other stop panels, so that nothing behind it (the pause
    // control above all) can be pressed while the offer is up.
    SceneObject& offer = uiPanel(canvas, "WatchAdPanel", {640, 400}, true);
    uiLabel(offer, "Title", {0, -120}, "", 60, {580, 84});
    uiLabel(offer, "Question", {0, -20}, "", 34, {580, 60});
    uiButton(offer, "Yes", {-140, 100}, "button_green", "YES", Handler::to<&FuelManagement::OnWatchYes>(fuel));
    uiButton(offer, "No", {140, 100}, "button_red", "NO", Handler::to<&FuelManagement::OnWatchNo>(fuel));
    offer.setActive(false);
    fuel.watchAdPanel = &offer;

    SceneObject& revived = uiPanel(canvas, "RevivePanel", {560, 320}, true);
    uiLabel(revived, "Title", {0, -80}, "BACK ON YOUR WHEELS!", 40, {520, 70});
    uiButton(revived, "Continue", {0, 60}, "button_green", "CONTINUE",
             Handler::to<&FuelManagement::OnContinueClick>(fuel), {300, 90});
    revived.setActive(false);
    fuel.revive = &revived;
}

}  // namespace rl
