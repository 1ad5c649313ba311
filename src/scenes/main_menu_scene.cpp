// The main menu: the home screen with the balances, the vehicle carousel or
// the stage list and the start control, and the tuning screen and settings
// panel that open over it.
//
// Everything is built as the menu's begins leave it on a first launch: the
// screens and popups closed, the jeep chosen, the hills card chosen. A begin
// runs only once its object first shows (the stage list's when its panel
// opens), and the first frame of a scene is drawn before any begin, so what
// is built showing is on screen, and takes presses, until then.

#include <string>
#include <vector>

#include "catalogue/stages.hpp"
#include "catalogue/vehicles.hpp"
#include "content/sound/sound_bank.hpp"
#include "menus/main_menu_manager.hpp"
#include "menus/music.hpp"
#include "menus/settings_panel.hpp"
#include "menus/stage_card_marks.hpp"
#include "menus/stage_selection.hpp"
#include "menus/vehicle_card.hpp"
#include "menus/vehicle_selection.hpp"
#include "platform/audio/audio_player.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/number_text.hpp"
#include "platform/core/scene.hpp"
#include "platform/render/camera.hpp"
#include "platform/store/prefs_store.hpp"
#include "platform/ui/anim_controller.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/ui_button.hpp"
#include "platform/ui/ui_image.hpp"
#include "platform/ui/ui_text.hpp"
#include "progress/repository.hpp"
#include "progress/store_keys.hpp"
#include "progress/tuning_screen.hpp"
#include "scenes/game_assets.hpp"
#include "scenes/save_notice_ui.hpp"
#include "scenes/scenes.hpp"
#include "shared/ui_build.hpp"

namespace rl {

namespace {

constexpr Color kGold{1.0f, 0.78f, 0.18f, 1.0f};

// The carousel's pictures come from the table of vehicles as it steps; under
// the centred one its card: name, bars, and for a locked one its price on BUY.
void buildCarousel(SceneObject& panel, VehicleSelection& carousel) {
    // The side pictures are smaller and a little faded.
    auto& left = uiImage(panel, "Left", {-420, 30}, "", {250, 150});
    left.color = {0.8f, 0.8f, 0.85f, 0.85f};
    auto& right = uiImage(panel, "Right", {420, 30}, "", {250, 150});
    right.color = left.color;
    carousel.leftImage = &left;
    carousel.rightImage = &right;
    carousel.mainImage = &uiImage(panel, "Main", {0, -24}, "", {440, 252});

    auto& card = panel.add<VehicleCard>();
    card.carousel = &carousel;
    card.name = &uiLabel(panel, "Name", {0, 116}, std::string(kVehicles[0].name).c_str(), 30, {420, 40});
    card.name->color = kGold;
    struct Bar {
        const char* name;
        const char* caption;
        float x;
        Ref<UiImage>* fill;
        Color color;
    };
    const Bar bars[] = {{"Speed", "SPEED", -170, &card.speed, {0.35f, 0.8f, 1.0f, 1}},
                        {"Climbing", "CLIMBING", 0, &card.climbing, {0.45f, 0.9f, 0.35f, 1}},
                        {"Stability", "STABILITY", 170, &card.stability, {1.0f, 0.62f, 0.2f, 1}}};
    for (const Bar& b : bars) {
        SceneObject& stat = uiAt(panel, b.name, {b.x, 160});
        uiLabel(stat, "Caption", {0, -12}, b.caption, 16, {150, 22}).color = {0.86f, 0.92f, 1.0f, 1};
        uiImage(stat, "Track", {0, 10}, "", {142, 14}).color = {0.03f, 0.05f, 0.12f, 0.75f};
        UiImage& fill = uiImage(stat, "Fill", {0, 10}, "", {136, 8});
        fill.color = b.color;
        fill.fillMethod = FillMethod::Horizontal;
        *b.fill = &fill;
    }

    carousel.lLock = &uiImage(panel, "LeftLock", {-420, 30}, "lock", {70, 70}).object();
    carousel.rLock = &uiImage(panel, "RightLock", {420, 30}, "lock", {70, 70}).object();
    SceneObject& hLock = uiAt(panel, "Lock", {0, -24});
    hLock.add<UiImage>().sprite = {"lock"};
    hLock.get<UiImage>()->size = {120, 120};
    auto& lockButton = hLock.add<UiButton>();
    lockButton.size = {420, 250};
    lockButton.onPress = Handler::to<&VehicleSelection::HighlightedLockClick>(carousel);
    // Where DRIVE is for an owned vehicle, a locked one is sold: BUY and its
    // price, which open the purchase popup as the lock does.
    SceneObject& buy = uiButton(hLock, "Buy", {0, 246}, "button", "BUY",
                                Handler::to<&VehicleSelection::HighlightedLockClick>(carousel), {320, 76});
    buy.findPath("Label")->setLocalPosition({-78, 0, 0});
    buy.findPath("Label")->get<UiText>()->size = {120, 60};
    uiImage(buy, "Coin", {4, 0}, "coin", {38, 38});
    card.price = &uiLabel(buy, "Price", {82, 0}, "", 30, {120, 50});
    hLock.setActive(false);  // the jeep, owned from the start, is centred
    carousel.hLock = &hLock;

    uiRoundButton(panel, "LeftArrow", {-255, 10}, "arrow_left",
                  Handler::to<&VehicleSelection::OnLeftArrowClick>(carousel), 76);
    uiRoundButton(panel, "RightArrow", {255, 10}, "arrow_right",
                  Handler::to<&VehicleSelection::OnRightArrowClick>(carousel), 76);
    carousel.highlightBtn = &uiButton(panel, "Drive", {0, 222}, "button_green", "DRIVE",
                                      Handler::to<&VehicleSelection::OnHighlightClick>(carousel), {260, 76});
}

// The stage cards: a chosen card is bright, ringed and carries its play
// control; an owned one is dimmed and ticked; a locked one is dimmed further
// under its lock and price.
void buildStageList(SceneObject& panel, StageSelection& stages) {
    const Vec2 cardSize{160, 220};
    auto& marks = panel.add<StageCardMarks>();
    marks.stages = &stages;
    for (int j = 0; j < kStageCount; ++j) {
        const StageDef& stage = kStages[static_cast<size_t>(j)];
        const std::string name(stage.name);
        const float x = (static_cast<float>(j) - static_cast<float>(kStageCount - 1) * 0.5f) * 172.0f;
        SceneObject& card = uiAt(panel, name.c_str(), {x, 10});
        uiImage(card, "Picture", {0, 0}, std::string(stage.look.card.picture).c_str(), cardSize);
        UiImage& ring = uiImage(card, "Chosen", {0, 0}, "card_frame", cardSize + Vec2{14, 14});
        ring.color = kGold;
        marks.chosen.push_back(&ring.object());
        uiLabel(card, "Name", {0, 88}, name.c_str(), 24, {150, 36});
        SceneObject& fade = uiAt(card, "Fade", {0, 0});
        auto& shade = fade.add<UiImage>();
        shade.sprite = {"card_shade"};  // the card's own rounded shape
        shade.size = cardSize;
        shade.color = {0.02f, 0.04f, 0.1f, 0.45f};
        auto& tap = fade.add<UiButton>();
        tap.size = cardSize;
        tap.onPress = Handler::to<&StageSelection::OnFadeClick>(stages, j);
        stages.fades.push_back(&fade);
        UiImage& tick = uiImage(card, "Owned", {56, -82}, "check", {40, 40});
        marks.owned.push_back(&tick.object());
        if (j > 0) {
            // Locked: darker still, the lock, and the price in diamonds.
            SceneObject& lock = uiAt(card, "Lock", {0, 0});
            uiImage(lock, "Veil", {0, 0}, "card_shade", cardSize).color = {0.02f, 0.03f, 0.08f, 0.4f};
            uiImage(lock, "Icon", {0, -14}, "lock", {64, 64});
            uiImage(lock, "Tag", {0, 42}, "card_shade", {104, 40}).color = {0.03f, 0.05f, 0.12f, 0.85f};
            uiImage(lock, "Diamond", {-22, 42}, "diamond", {28, 28});
            uiLabel(lock, "Price", {16, 42}, std::to_string(stage.price).c_str(), 26, {56, 34});
            stages.locks.push_back(&lock);
        }
        stages.playAreas.push_back(
            &uiRoundButton(card, "Play", {0, 40}, "play", Handler::to<&StageSelection::OnPlayClick>(stages, j), 76));
        // The first stage is chosen from the start: undimmed, with its play control.
        fade.setActive(j != 0);
        stages.playAreas.back()->setActive(j == 0);
        ring.object().setActive(j == 0);
        tick.object().setActive(j == 0);
    }
}

// A purchase popup: the question and its yes and no answers.
SceneObject& buildBuyPopup(SceneObject& canvas, const char* name, Handler yes, Handler no) {
    SceneObject& popup = uiPanel(canvas, name, {700, 360}, true);
    // A long question wraps onto more lines at its own size.
    uiLabel(popup, "Question", {0, -60}, "", 32, {620, 150}).wrap = true;
    uiButton(popup, "Yes", {-150, 100}, "button_green", "YES", std::move(yes));
    uiButton(popup, "No", {150, 100}, "button_red", "NO", std::move(no));
    popup.setActive(false);
    return popup;
}

SceneObject& buildSettings(SceneObject& canvas, MainMenuManager& menu) {
    SceneObject& panel = uiPanel(canvas, "SettingsPanel", {560, 420}, true);
    panel.add<AnimController>();
    auto& settings = panel.add<SettingsPanel>();
    uiLabel(panel, "Title", {0, -150}, "SETTINGS", 52, {480, 70});
    uiLabel(panel, "SoundLabel", {-110, -40}, "SOUND", 36, {220, 60}, TextAlign::Left);
    settings.VolOn = &uiRoundButton(panel, "SoundOn", {150, -40}, "sound_on",
                                    Handler::to<&SettingsPanel::OnTurnSoundOff>(settings), 92);
    settings.VolOff = &uiRoundButton(panel, "SoundOff", {150, -40}, "sound_off",
                                     Handler::to<&SettingsPanel::OnTurnSoundOn>(settings), 92);
    uiLabel(panel, "MusicLabel", {-110, 70}, "MUSIC", 36, {220, 60}, TextAlign::Left);
    settings.MusicOn = &uiRoundButton(panel, "MusicOn", {150, 70}, "music_on",
                                      Handler::to<&SettingsPanel::OnTurnMusicOff>(settings), 92);
    settings.MusicOff = &uiRoundButton(panel, "MusicOff", {150, 70}, "music_off",
                                       Handler::to<&SettingsPanel::OnTurnMusicOn>(settings), 92);
    uiRoundButton(panel, "Back", {250, -180}, "close", Handler::to<&MainMenuManager::OnSettingsBack>(menu), 70);
    // Sound and music start switched on.
    settings.VolOff->setActive(false);
    settings.MusicOff->setActive(false);
    panel.setActive(false);
    return panel;
}

// The tuning screen's own read-outs: the coin balance, which the home screen
// shows while the screen is closed, and MAX on an upgrade's buy button once
// it is at the top level (its button is dead then) instead of its price.
class TuningReadout : public ComponentOf<TuningReadout> {
public:
    struct Row {
        Ref<UiButton> button;
        Ref<UiText> price;
        Ref<SceneObject> coin;
    };
    Ref<UiText> balance;
    std::vector<Row> rows;

    void onBegin() override { show(); }
    void onFrame() override { show(); }

private:
    void show() {
        const int32_t coins = engine().prefs().GetInt(key::coins);
        if (balance && (coins != shownCoins_ || balance->text.empty())) {
            shownCoins_ = coins;
            balance->text = numberText(static_cast<int64_t>(coins));
        }
        for (Row& r : rows) {
            if (!r.button) continue;
            const bool top = !r.button->interactable;
            if (r.price) {
                r.price->text = top ? "MAX" : numberText(static_cast<int64_t>(TuningScreen::kPrice));
                // Beside the coin, or alone in the middle.
                r.price->object().setLocalPosition({top ? 0.0f : 16.0f, 0, 0});
            }
            if (r.coin) r.coin->setActive(!top);
        }
    }
    int32_t shownCoins_ = 0;
};

SceneObject& buildTuning(SceneObject& canvas, MainMenuManager& menu) {
    SceneObject& panel = uiPanel(canvas, "TuningScreen", {1000, 560}, true);
    panel.add<AnimController>();
    auto& tuning = panel.add<TuningScreen>();
    uiLabel(panel, "Title", {0, -230}, "TUNING", 56, {600, 80});
    auto& readout = panel.add<TuningReadout>();
    uiImage(panel, "CoinIcon", {-444, -232}, "coin", {42, 42});
    readout.balance = &uiLabel(panel, "Coins", {-334, -232}, "", 32, {180, 48}, TextAlign::Left);
    struct Row {
        const char* name;
        const char* title;
        Handler buy;
        Ref<SceneObject>* bars;
        Ref<UiText>* level;
        Ref<UiButton>* button;
    };
    const Row rows[] = {
        {"Fuel", "FUEL TANK", Handler::to<&TuningScreen::OnBuyFuelClick>(tuning), &tuning.Fuel, &tuning.acquiredFuel,
         &tuning.buyFuel},
        {"Engine", "ENGINE", Handler::to<&TuningScreen::OnBuyEngineClick>(tuning), &tuning.Engine,
         &tuning.acquiredEngine, &tuning.buyEngine},
        {"Wheel", "WHEELS", Handler::to<&TuningScreen::OnBuyWheelClick>(tuning), &tuning.Wheel, &tuning.acquiredWheel,
         &tuning.buyWheel},
    };
    float y = -110;
    for (const Row& r : rows) {
        uiLabel(panel, (std::string(r.name) + "Label").c_str(), {-350, y}, r.title, 30, {240, 50}, TextAlign::Left);
        // Dark slots behind the bars show how far each upgrade can go.
        SceneObject& slots = uiAt(panel, (std::string(r.name) + "Slots").c_str(), {-190, y});
        for (int i = 0; i < TuningScreen::kTopLevel; ++i)
            uiImage(slots, "Slot", {i * 28.0f, 0}, "", {22, 38}).color = {0.05f, 0.06f, 0.1f, 0.7f};
        SceneObject& bars = uiAt(panel, r.name, {-190, y});
        for (int i = 0; i < TuningScreen::kTopLevel; ++i) {
            auto& bar = uiImage(bars, "Bar", {i * 28.0f, 0}, "", {22, 38});
            bar.color = {1.0f, 0.72f, 0.1f, 1.0f};
            bar.object().setActive(false);
        }
        *r.bars = &bars;
        *r.level = &uiLabel(panel, (std::string(r.name) + "Level").c_str(), {250, y}, "0", 34, {80, 50});
        SceneObject& buy =
            uiButton(panel, (std::string(r.name) + "Buy").c_str(), {380, y}, "button_green", "1000", r.buy, {170, 70});
        SceneObject& coin = uiImage(buy, "Coin", {-58, 0}, "coin", {36, 36}).object();
        *r.button = buy.get<UiButton>();
        readout.rows.push_back({buy.get<UiButton>(), buy.findPath("Label")->get<UiText>(), &coin});
        y += 110;
    }
    uiRoundButton(panel, "Back", {460, -240}, "close", Handler::to<&MainMenuManager::OnTuningBackClick>(menu), 70);
    panel.setActive(false);
    return panel;
}

}  // namespace

void buildMainMenuScene(Scene& scene, const GameAssets& assets) {
    // First, so the store is filled before anything reads it.
    scene.addRoot("Repository").add<Repository>();
    auto& menu = scene.addRoot("MenuManager").add<MainMenuManager>();
    scene.addRoot("Camera").add<Camera>().background = {0.35f, 0.7f, 0.95f, 1.0f};

    SceneObject& music = scene.addRoot("Music");
    auto& musicPlayer = music.add<AudioPlayer>();
    musicPlayer.loop = true;
    if (assets.sounds) musicPlayer.clip = &assets.sounds->music;
    music.add<Music>();

    SceneObject& canvas = scene.addRoot("Canvas");
    canvas.add<Canvas>();
    cover(uiImage(canvas, "Background", {kCanvasWidth / 2, kCanvasHeight / 2}, "menu_background",
                  {kCanvasWidth, kCanvasHeight})
              .object());

    SceneObject& home = uiAt(canvas, "HomeScreen", {0, 0});
    home.add<AnimController>().hiddenUntilShown = true;  // it fades in when the menu begins
    menu.HomeScreen = &home;
    // The title and the tabs at the top, the balances in the top right
    // corner, settings in the top left, TUNING and PLAY in the bottom corners;
    // the carousel or the stage list in the middle.
    pin(uiImage(home, "Title", {640, 78}, "title", {430, 125}).object(), anchor::kTop);
    pin(uiImage(home, "CoinIcon", {990, 48}, "coin", {46, 46}).object(), anchor::kTopRight);
    menu.coinsVal = &uiLabel(home, "Coins", {1100, 48}, "0", 34, {170, 50}, TextAlign::Left).object();
    pin(*menu.coinsVal, anchor::kTopRight);
    pin(uiImage(home, "DiamondIcon", {990, 104}, "diamond", {42, 42}).object(), anchor::kTopRight);
    menu.DiamondsVal = &uiLabel(home, "Diamonds", {1100, 104}, "0", 34, {170, 50}, TextAlign::Left).object();
    pin(*menu.DiamondsVal, anchor::kTopRight);
    pin(uiRoundButton(home, "Settings", {70, 70}, "settings", Handler::to<&MainMenuManager::OnSettingsClick>(menu)),
        anchor::kTopLeft);
    pin(uiButton(home, "Tuning", {190, 652}, "button_blue", "TUNING",
                 Handler::to<&MainMenuManager::OnTuningClick>(menu), {260, 84}),
        anchor::kBottomLeft);
    pin(uiButton(home, "Start", {1090, 652}, "button", "PLAY", Handler::to<&MainMenuManager::OnStartPress>(menu),
                 {280, 90}),
        anchor::kBottomRight);

    SceneObject& vehicles = uiAt(home, "VehiclePanel", {640, 370});
    auto& carousel = vehicles.add<VehicleSelection>();
    buildCarousel(vehicles, carousel);
    menu.VehiclePanel = &vehicles;
    SceneObject& stagePanel = uiAt(home, "StagePanel", {640, 380});
    auto& stages = stagePanel.add<StageSelection>();
    buildStageList(stagePanel, stages);
    stagePanel.setActive(false);  // the carousel is the home sub-panel at first
    menu.StagePanel = &stagePanel;
    pin(uiButton(home, "VehicleTab", {520, 172}, "button_blue", "VEHICLES",
                 Handler::to<&MainMenuManager::OnVehiclePress>(menu), {220, 62}),
        anchor::kTop);
    pin(uiButton(home, "StageTab", {760, 172}, "button_blue", "STAGES",
                 Handler::to<&MainMenuManager::OnStagePress>(menu), {220, 62}),
        anchor::kTop);

    carousel.buyPopup = &buildBuyPopup(canvas, "BuyPopup", Handler::to<&VehicleSelection::OnYesClick>(carousel),
                                       Handler::to<&VehicleSelection::OnNoClick>(carousel));
    stages.buyPanel = &buildBuyPopup(canvas, "StageBuyPopup", Handler::to<&StageSelection::OnPopupYesClick>(stages),
                                     Handler::to<&StageSelection::OnPopupNoClick>(stages));
    menu.TuningScreen = &buildTuning(canvas, menu);
    menu.SettingsPanel = &buildSettings(canvas, menu);
    buildSaveNotice(scene, anchor::kBottom, {0, -48});  // between TUNING and PLAY
}

}  // namespace rl
