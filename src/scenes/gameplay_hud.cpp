#include "scenes/gameplay_hud.hpp"

#include "content/art/gauges.hpp"
#include "platform/core/scene.hpp"
#include "platform/ui/anim_controller.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/shown_later.hpp"
#include "platform/ui/ui_button.hpp"
#include "platform/ui/ui_image.hpp"
#include "platform/ui/ui_panel.hpp"
#include "platform/ui/ui_text.hpp"
#include "run/distance_calculator.hpp"
#include "run/fuel_management.hpp"
#include "run/level_management.hpp"
#include "run/run_summary.hpp"
#include "run/ui_manager.hpp"
#include "shared/ui_build.hpp"
#include "vehicle/needle.hpp"
#include "vehicle/player_state.hpp"
#include "vehicle/speed.hpp"

namespace rl {

namespace {

UiButton& pedal(SceneObject& canvas, const char* name, const char* sprite, HudSlot slot, Handler down, Handler up) {
    SceneObject& o = uiAt(canvas, name, {0, 0});
    placeInHud(o, slot);
    auto& img = o.add<UiImage>();
    img.sprite = {sprite};
    img.size = {146, 178};
    // Larger than the picture, for thumbs, and reaching into the corner.
    auto& b = o.add<UiButton>();
    b.size = {200, 236};
    b.onDown = std::move(down);
    b.onUp = std::move(up);
    return b;
}

// A popup that plays on "show": invisible until its first one, and made
// ahead, so that it paints nothing as it first pops up.
AnimController& popup(SceneObject& canvas, const char* name, Vec2 at, const char* icon, const char* text,
                      float fontSize) {
    SceneObject& o = uiAt(canvas, name, at);
    auto& anim = o.add<AnimController>();
    anim.hiddenUntilShown = true;
    o.add<ShownLater>();
    if (icon) uiImage(o, "Icon", {-200, 0}, icon, {72, 72});
    uiLabel(o, "Text", {icon ? 40.0f : 0.0f, 0}, text, fontSize, {icon ? 420.0f : 560.0f, 110});
    return anim;
}

// The distance and level read-outs and popups, with their components on MAIN.
void buildProgress(SceneObject& canvas, SceneObject& main) {
    auto& distance = main.add<distanceCalculator>();
    auto& levels = main.add<levelManagement>();
    distance.distanceText = &uiLabel(canvas, "Distance", {640, 32}, "DISTANCE COVERED: 0M", 28, {520, 40});
    pin(distance.distanceText->object(), anchor::kTop);
    levels.distanceLeft = &uiLabel(canvas, "DistanceLeft", {640, 66}, "", 21, {520, 30});
    pin(levels.distanceLeft->object(), anchor::kTop);

    SceneObject& info = uiAt(canvas, "LevelInfoPopUp", {640, 210});
    auto& infoAnim = info.add<AnimController>();
    infoAnim.hiddenUntilShown = true;
    info.add<ShownLater>();
    auto& card = info.add<UiPanel>();
    card.size = {440, 150};
    levels.levelDetails = &uiLabel(info, "Details", {0, 0}, "", 40, {400, 130});
    levels.LevelInfoPopUp = &infoAnim;

    distance.highScore = &popup(canvas, "HighScorePopUp", {640, 300}, "trophy", "NEW HIGH SCORE!", 44);
    distance.coins = &popup(canvas, "HighScoreCoins", {640, 390}, "coin", "", 42);
    levels.LevelClearedPopUp = &popup(canvas, "LevelClearedPopUp", {640, 300}, "star", "LEVEL CLEARED!", 48);
    levels.GotCoins = &popup(canvas, "GotCoins", {640, 390}, "coin", "", 42);
}

constexpr Vec2 kStopPanelSize{760, 500};
constexpr int kStopStack = 1;  // the stop panels share one place
// The run's panels are solid: a popup of the run under one (a new high score
// as the run ends) would show through a see-through card as a ghost text.
constexpr Color kRunPanelFill{0.13f, 0.16f, 0.24f, 1.0f};
constexpr Color kGold{1.0f, 0.78f, 0.18f, 1.0f};

// One figure of the run on a small card: a caption over its value.
UiText& figure(SceneObject& parent, const char* name, float x, const char* caption, const char* icon,
               UiText** captionOut = nullptr) {
    SceneObject& card = uiAt(parent, name, {x, 0});
    uiCard(card, "Card", {0, 0}, {158, 100}, {0.03f, 0.05f, 0.1f, 0.55f}, {1, 1, 1, 0.18f}, 18.0f);
    UiText& c = uiLabel(card, "Caption", {0, -26}, caption, 18, {146, 26});
    c.color = {0.78f, 0.84f, 0.95f, 1.0f};
    if (captionOut) *captionOut = &c;
    if (icon) uiImage(card, "Icon", {-50, 16}, icon, {34, 34});
    return uiLabel(card, "Value", {icon ? 16.0f : 0.0f, 16}, "", 32, {icon ? 100.0f : 146.0f, 44});
}

// The run's figures under a stop panel's title, and the way to the next
// level goal, kept up to date by the run's summary.
void buildRunFigures(SceneObject& panel, RunSummary& summary) {
    SceneObject& figures = uiAt(panel, "Figures", {0, -30});
    RunSummary::Labels l;
    l.distance = &figure(figures, "Distance", -255, "DISTANCE", nullptr);
    UiText* bestCaption = nullptr;
    l.best = &figure(figures, "Best", -85, "BEST", nullptr, &bestCaption);
    l.bestCaption = bestCaption;
    bestCaption->object().add<ShownLater>().texts = {"NEW BEST!"};
    l.coins = &figure(figures, "Coins", 85, "COINS", "coin");
    l.diamonds = &figure(figures, "Diamonds", 255, "DIAMONDS", "diamond");
    SceneObject& goal = uiAt(panel, "Goal", {0, 72});
    l.goal = &uiLabel(goal, "ToGo", {0, -16}, "", 22, {560, 30});
    l.goal->color = kGold;
    uiImage(goal, "Track", {0, 16}, "", {560, 16}).color = {0.02f, 0.03f, 0.07f, 0.8f};
    UiImage& bar = uiImage(goal, "Bar", {0, 16}, "", {552, 10});
    bar.color = kGold;
    bar.fillMethod = FillMethod::Horizontal;
    bar.setFillAmount(0.0f);
    l.goalBar = &bar;
    summary.panels.push_back(l);
}

}  // namespace

void placeInHud(SceneObject& control, HudSlot slot) { pinAt(control, slot.anchor, slot.offset); }

void buildGameplayHud(Scene& scene, PlayerState& player, FuelManagement& fuel, UIManager& ui) {
    SceneObject& canvas = scene.addRoot("HUD");
    canvas.add<Canvas>();

    // speed gauge with the pedal needle and the fuel gauge, top left
    SceneObject& dial = uiAt(canvas, "Gauge", {76, 76});
    pin(dial, anchor::kTopLeft);
    dial.add<UiImage>().sprite = {"speedometer"};
    dial.get<UiImage>()->size = {132, 132};
    SceneObject& needle = uiAt(dial, "Needle", {0, 0});
    needle.add<UiImage>().sprite = {"needle"};
    needle.get<UiImage>()->size = {132, 132};  // drawn over the dial, pivot at the centre
    needle.add<Needle>().rpm = true;
    auto& readout = uiLabel(dial, "Speed", {0, 37}, "0 M/S", 16, {96, 22});
    readout.object().add<speed>().rpm = true;

    SceneObject& gauge = uiAt(canvas, "FuelGauge", {277, 50});
    pin(gauge, anchor::kTopLeft);
    const Vec2 frame{250, 54};
    gauge.add<UiImage>().sprite = {"fuel_gauge"};
    gauge.get<UiImage>()->size = frame;
    auto& fill = uiImage(gauge, "Fill", {(kFuelWindow.cx - 0.5f) * frame.x, (kFuelWindow.cy - 0.5f) * frame.y},
                         "fuel_gauge_fill", {kFuelWindow.w * frame.x, kFuelWindow.h * frame.y});
    fill.fillMethod = FillMethod::Horizontal;
    fuel.fuelImg = &fill;

    // balances, top right, left of the pause button
    pin(uiImage(canvas, "CoinIcon", {1000, 40}, "coin", {40, 40}).object(), anchor::kTopRight);
    ui.coinText = &uiLabel(canvas, "Coins", {1084, 40}, "0", 28, {124, 42}, TextAlign::Left);
    pin(ui.coinText->object(), anchor::kTopRight);
    pin(uiImage(canvas, "DiamondIcon", {1000, 88}, "diamond", {36, 36}).object(), anchor::kTopRight);
    ui.diamondText = &uiLabel(canvas, "Diamonds", {1084, 88}, "0", 28, {124, 42}, TextAlign::Left);
    pin(ui.diamondText->object(), anchor::kTopRight);

    pedal(canvas, "BrakePedal", "pedal_brake", kBrakeSlot, Handler::to<&PlayerState::OnBrakeHoldDown>(player),
          Handler::to<&PlayerState::OnBrakeLetGo>(player));
    pedal(canvas, "AcceleratorPedal", "pedal_gas", kAcceleratorSlot,
          Handler::to<&PlayerState::OnAcceleratorHoldDown>(player),
          Handler::to<&PlayerState::OnAcceleratorLetGo>(player));

    buildProgress(canvas, player.object());

    // Built as the run's begins leave it (the first frame of a scene is drawn
    // before them): running, with every panel closed.
    ui.pauseBtn =
        &uiRoundButton(canvas, "PauseButton", {1226, 54}, "pause", Handler::to<&UIManager::OnPausePress>(ui), 76);
    pin(*ui.pauseBtn, anchor::kTopRight);
    ui.playBtn =
        &uiRoundButton(canvas, "PlayButton", {1226, 54}, "play", Handler::to<&UIManager::OnResumePress>(ui), 76);
    pin(*ui.playBtn, anchor::kTopRight);
    ui.playBtn->setActive(false);
    ui.playBtn->add<ShownLater>();

    // the panels, later ones on top
    SceneObject& paused = uiPanel(canvas, "PausePanel", {560, 420}, true);
    paused.get<UiPanel>()->color = kRunPanelFill;
    uiLabel(paused, "Title", {0, -140}, "PAUSED", 56, {500, 80});
    uiButton(paused, "Resume", {0, -40}, "button_green", "RESUME", Handler::to<&UIManager::OnResumePress>(ui));
    uiButton(paused, "Replay", {0, 60}, "button", "REPLAY", Handler::to<&UIManager::OnReplay>(ui));
    uiButton(paused, "Exit", {0, 160}, "button_red", "EXIT", Handler::to<&UIManager::OnExitPress>(ui));
    paused.setActive(false);
    paused.add<ShownLater>();
    ui.pausePanel = &paused;

    // The stop panels: the end of the run and the offer to rescue it share
    // one place (a low tank shows both at once, the offer on top) and show
    // the run's figures under their titles.
    auto& summary = player.object().add<RunSummary>();
    SceneObject& over = uiPanel(canvas, "DeathPanel", kStopPanelSize, true);
    over.get<UiPanel>()->stack = kStopStack;
    over.get<UiPanel>()->color = kRunPanelFill;
    // Its title is set as it opens, to the way the run stopped.
    uiLabel(over, "Title", {0, -182}, "DEATH\n", 60, {680, 84}).object().add<ShownLater>().texts = {"LOW FUEL\n"};
    buildRunFigures(over, summary);
    uiButton(over, "Replay", {-140, 178}, "button_green", "REPLAY", Handler::to<&UIManager::OnReplay>(ui));
    uiButton(over, "Exit", {140, 178}, "button_red", "EXIT", Handler::to<&UIManager::OnExitPress>(ui));
    // Watching the run again: a small button in the panel's corner, clear of
    // the title, the figures and the two ways on.
    uiButton(over, "WatchAgain", {272, -206}, "button_blue", "WATCH AGAIN", Handler::to<&UIManager::OnWatchAgain>(ui),
             {172, 50});
    over.setActive(false);
    over.add<ShownLater>();
    fuel.deathPanel = &over;

    // Modal like the other stop panels, so that nothing behind it (the pause
    // control above all) can be pressed while the offer is up.
    SceneObject& offer = uiPanel(canvas, "WatchAdPanel", kStopPanelSize, true);
    offer.get<UiPanel>()->stack = kStopStack;
    offer.get<UiPanel>()->color = kRunPanelFill;
    uiLabel(offer, "Title", {0, -182}, "", 60, {680, 84}).object().add<ShownLater>().texts = {"DEATH\n", "LOW FUEL\n"};
    uiLabel(offer, "Question", {0, -122}, "", 30, {680, 48}).object().add<ShownLater>().texts = {
        "WATCH AD TO REVIVE?\n", "WATCH AD FOR MORE FUEL?\n"};
    buildRunFigures(offer, summary);
    uiButton(offer, "Yes", {-140, 178}, "button_green", "YES", Handler::to<&FuelManagement::OnWatchYes>(fuel));
    uiButton(offer, "No", {140, 178}, "button_red", "NO", Handler::to<&FuelManagement::OnWatchNo>(fuel));
    offer.setActive(false);
    offer.add<ShownLater>();
    fuel.watchAdPanel = &offer;

    SceneObject& revived = uiPanel(canvas, "RevivePanel", {560, 320}, true);
    revived.get<UiPanel>()->color = kRunPanelFill;
    uiLabel(revived, "Title", {0, -80}, "BACK ON YOUR WHEELS!", 40, {520, 70});
    uiButton(revived, "Continue", {0, 60}, "button_green", "CONTINUE",
             Handler::to<&FuelManagement::OnContinueClick>(fuel), {300, 90});
    revived.setActive(false);
    revived.add<ShownLater>();
    fuel.revive = &revived;
}

}  // namespace rl
