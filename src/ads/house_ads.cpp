#include "ads/house_ads.hpp"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <string>

#include "catalogue/stages.hpp"
#include "catalogue/vehicles.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/scene.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/shown_later.hpp"
#include "platform/ui/ui_button.hpp"
#include "platform/ui/ui_image.hpp"
#include "platform/ui/ui_panel.hpp"
#include "platform/ui/ui_text.hpp"
#include "shared/ui_build.hpp"

namespace rl {

// The overlay's own behaviour: the countdown, the showcase that cycles
// through the vehicles and stages of the catalogue, and the close button.
// Everything runs on the unscaled clock; the game may stand still at time
// scale 0 underneath.
class HouseAdScreen : public ComponentOf<HouseAdScreen> {
public:
    HouseAdService* service = nullptr;
    bool rewarded = false;
    double duration = 5.0;  // unscaled seconds

    Ref<UiText> countdown;
    Ref<UiText> hint;
    Ref<UiImage> progress;
    Ref<UiImage> vehicle;
    Ref<UiText> vehicleName;
    Ref<UiImage> stages[3];
    Ref<UiPanel> stageFrames[3];
    Ref<UiImage> closeIcon;

    ~HouseAdScreen() override {
        if (service) service->screenGone(*this);
    }

    void onFrame() override;
    void OnCloseAd() {
        if (service) service->closeNow();
    }
    // Shows the end of the countdown at once (the player watched it all).
    void complete();
    // Sets the screen up for an ad of this kind and length, from its start.
    void begin(bool isRewarded, double seconds) {
        rewarded = isRewarded;
        duration = seconds;
        elapsed_ = 0.0;
        done_ = false;
        refresh();
    }
    double elapsed() const { return elapsed_; }

    static constexpr Method kMethods[] = {
        bind<&HouseAdScreen::OnCloseAd>("OnCloseAd"),
    };

private:
    void refresh();

    double elapsed_ = 0.0;
    bool done_ = false;
};

namespace {

constexpr double kVehicleSeconds = 1.6;  // how long each vehicle is featured
constexpr float kBarWidth = 820.0f;

std::string secondsLeft(double left) {
    const int s = static_cast<int>(std::ceil(left - 1e-9));
    return std::to_string(s < 0 ? 0 : s);
}

constexpr Color kGold{1.0f, 0.78f, 0.18f, 1.0f};
constexpr Color kInk{0.06f, 0.08f, 0.14f, 1.0f};

// The whole overlay, built on a new root of the showing scene.
// Built hidden (`later`), it is marked for its pictures to be made ahead,
// with every vehicle, stage and text its showcase and countdown may show.
SceneObject& buildScreen(Scene& scene, HouseAdService& service, bool rewarded, double duration, bool later) {
    SceneObject& root = scene.addRoot(HouseAdService::kOverlayName);
    root.add<Canvas>().sortOrder = HouseAdService::kSortOrder;
    auto& screen = root.add<HouseAdScreen>();
    screen.service = &service;
    screen.rewarded = rewarded;
    screen.duration = duration;

    const Vec2 mid{kCanvasWidth / 2, kCanvasHeight / 2};
    // Dims the game and keeps every press below it from getting through.
    UiPanel& backdrop = uiCard(root, "Backdrop", mid, {kCanvasWidth, kCanvasHeight}, kInk, {0, 0, 0, 0}, 0.0f);
    backdrop.dimBackground = true;
    cover(backdrop.object());
    cover(uiImage(root, "Sky", mid, "splash_background", {kCanvasWidth, kCanvasHeight}).object());
    // A soft band that lets the logo and the showcase read over the sky.
    uiCard(root, "Stage", {640, 372}, {1120, 500}, {0.05f, 0.07f, 0.13f, 0.55f}, {1, 1, 1, 0.35f}, 36.0f);

    uiImage(root, "Logo", {640, 170}, "title", {500, 146});
    uiLabel(root, "Tagline", {640, 256}, "CLIMB EVERY HILL. BEAT YOUR BEST.", 30, {900, 44});

    // The featured vehicle, centre left, with its name.
    SceneObject& show = uiAt(root, "Showcase", {430, 410});
    const VehicleDef& firstVehicle = kVehicles[0];
    screen.vehicle = &uiImage(show, "Vehicle", {0, 0}, std::string(firstVehicle.look.picture).c_str(), {400, 225});
    screen.vehicleName = &uiLabel(show, "Name", {0, 142}, std::string(firstVehicle.name).c_str(), 30, {400, 44});
    screen.vehicleName->color = kGold;
    if (later) {
        ShownLater& pictures = screen.vehicle->object().add<ShownLater>();
        ShownLater& names = screen.vehicleName->object().add<ShownLater>();
        for (const VehicleDef& v : kVehicles) {
            pictures.pictures.emplace_back(v.look.picture);
            names.texts.emplace_back(v.name);
        }
    }

    // What the game holds, centre right.
    SceneObject& facts = uiAt(root, "Facts", {890, 360});
    uiImage(facts, "CoinIcon", {-150, -58}, "coin", {46, 46});
    const std::string vehicles = std::to_string(kVehicles.size()) + " VEHICLES TO UNLOCK";
    const std::string stages = std::to_string(kStages.size()) + " WILD STAGES";
    uiLabel(facts, "Vehicles", {55, -58}, vehicles.c_str(), 28, {340, 44}, TextAlign::Left);
    uiImage(facts, "DiamondIcon", {-150, 0}, "diamond", {42, 42});
    uiLabel(facts, "Stages", {55, 0}, stages.c_str(), 28, {340, 44}, TextAlign::Left);
    SceneObject& strip = uiAt(facts, "StageStrip", {0, 96});
    for (int i = 0; i < 3; ++i) {
        const Vec2 p{(i - 1) * 122.0f, 0};
        const std::string n = std::to_string(i);
        const std::string sprite(kStages[static_cast<size_t>(i) % kStages.size()].look.card.picture);
        screen.stageFrames[i] =
            &uiCard(strip, ("Frame" + n).c_str(), p, {114, 78}, {1, 1, 1, 0.55f}, {0, 0, 0, 0}, 12.0f);
        screen.stages[i] = &uiImage(strip, ("Stage" + n).c_str(), p, sprite.c_str(), {104, 68});
        if (later) {
            ShownLater& cards = screen.stages[i]->object().add<ShownLater>();
            for (const StageDef& st : kStages) cards.pictures.emplace_back(st.look.card.picture);
        }
    }

    // The ad badge and the countdown, top left.
    SceneObject& badge = uiAt(root, "Badge", {166, 52});
    pin(badge, anchor::kTopLeft);
    uiCard(badge, "Pill", {0, 0}, {282, 56}, {0.05f, 0.07f, 0.13f, 0.82f}, {1, 1, 1, 0.6f}, 28.0f);
    uiCard(badge, "Tag", {-104, 0}, {58, 34}, kGold, {0, 0, 0, 0}, 10.0f);
    auto& tag = uiLabel(badge, "Ad", {-104, 1}, "AD", 22, {58, 34});
    tag.color = kInk;
    tag.outline = false;
    screen.countdown = &uiLabel(badge, "Countdown", {30, 0}, "", 24, {196, 44});
    if (later) {
        ShownLater& texts = screen.countdown->object().add<ShownLater>();
        for (int s = 1; s <= static_cast<int>(std::ceil(std::max(duration, 5.0))); ++s) {
            texts.texts.push_back("REWARD IN " + std::to_string(s));
            texts.texts.push_back("ENDS IN " + std::to_string(s));
        }
    }

    // Close, top right.
    SceneObject& close = uiAt(root, "Close", {1210, 58});
    pin(close, anchor::kTopRight);
    uiImage(close, "Disc", {0, 0}, "round_button", {78, 78});
    screen.closeIcon = &uiImage(close, "Icon", {0, 0}, "close", {44, 44});
    auto& button = close.add<UiButton>();
    button.size = {96, 96};
    button.onPress = Handler::to<&HouseAdScreen::OnCloseAd>(screen);

    // How far the ad has come, along the bottom.
    UiImage& barBack = uiImage(root, "BarBack", {640, 672}, "", {kBarWidth + 8, 18});
    barBack.color = {0.04f, 0.05f, 0.09f, 0.8f};
    pin(barBack.object(), anchor::kBottom);
    screen.progress = &uiImage(root, "Bar", {640, 672}, "", {kBarWidth, 10});
    pin(screen.progress->object(), anchor::kBottom);
    screen.progress->color = kGold;
    screen.progress->fillMethod = FillMethod::Horizontal;
    screen.progress->setFillAmount(0.0f);
    screen.hint = &uiLabel(root, "Hint", {640, 640}, "", 24, {900, 36});
    pin(screen.hint->object(), anchor::kBottom);
    if (later) {
        screen.hint->object().add<ShownLater>().texts = {"CLOSE THE AD TO COLLECT YOUR REWARD",
                                                         "WATCH TO THE END TO EARN YOUR REWARD",
                                                         "TAP X TO GET BACK TO THE GAME"};
        root.add<ShownLater>();
        root.setActive(false);
    }

    return root;
}

template <class Base>
class HouseAd : public Base, public std::enable_shared_from_this<HouseAd<Base>> {
public:
    HouseAd(HouseAdService& service, std::string unitId, bool rewarded)
        : Base(std::move(unitId)), service_(service), rewarded_(rewarded) {}

    void load(const AdRequest&) override {
        // A handle is fetched once; a second load changes nothing.
        if (requested_) return;
        requested_ = true;
        const auto& s = service_.settings();
        const std::optional<double> wait = rewarded_ ? s.rewardedLoadSeconds : s.interstitialLoadSeconds;
        if (wait) readyAt_ = service_.now() + *wait;
    }
    bool isLoaded() const override { return readyAt_ && !shown_ && service_.now() + 1e-9 >= *readyAt_; }
    void show() override {
        if (!isLoaded()) return;
        if (service_.show(this->shared_from_this(), rewarded_)) shown_ = true;
    }

private:
    HouseAdService& service_;
    bool rewarded_;
    bool requested_ = false;
    bool shown_ = false;
    std::optional<double> readyAt_;
};

}  // namespace

void HouseAdScreen::onFrame() {
    elapsed_ += engine().time().unscaledDeltaTime();
    if (!done_ && elapsed_ >= duration) complete();
    refresh();
}

void HouseAdScreen::complete() {
    if (done_) return;
    done_ = true;
    if (elapsed_ < duration) elapsed_ = duration;
    if (service && rewarded) service->countdownDone();
    refresh();
}

void HouseAdScreen::refresh() {
    const double t = elapsed_;
    if (progress) progress->setFillAmount(duration > 0 ? static_cast<float>(t / duration) : 1.0f);
    if (countdown) {
        if (!done_)
            countdown->text = (rewarded ? "REWARD IN " : "ENDS IN ") + secondsLeft(duration - t);
        else
            countdown->text = rewarded ? "REWARD EARNED" : "THANKS!";
        countdown->color = done_ ? kGold : Color{};
    }
    if (hint) {
        if (rewarded)
            hint->text = done_ ? "CLOSE THE AD TO COLLECT YOUR REWARD" : "WATCH TO THE END TO EARN YOUR REWARD";
        else
            hint->text = "TAP X TO GET BACK TO THE GAME";
    }
    // The showcase: one vehicle after another, bobbing on its suspension.
    const int n = static_cast<int>(kVehicles.size());
    const int v = static_cast<int>(t / kVehicleSeconds) % n;
    if (vehicle) {
        vehicle->sprite = {std::string(kVehicles[static_cast<size_t>(v)].look.picture)};
        const double phase = std::fmod(t, kVehicleSeconds) / kVehicleSeconds;
        // Rolls in from the left over the first sixth of its turn, then bobs.
        const float in = static_cast<float>(std::min(1.0, phase * 6.0));
        const float ease = 1.0f - (1.0f - in) * (1.0f - in) * (1.0f - in);
        const float bob = 4.0f * static_cast<float>(std::sin(t * 7.0));
        vehicle->object().setLocalPosition({(ease - 1.0f) * 60.0f, bob, 0});
        vehicle->color.a = ease;
    }
    if (vehicleName) vehicleName->text = kVehicles[static_cast<size_t>(v)].name;
    const int s = static_cast<int>(kStages.size());
    const int first = static_cast<int>(t / (kVehicleSeconds * 0.5)) % s;
    for (int i = 0; i < 3; ++i) {
        const StageDef& shown = kStages[static_cast<size_t>((first + i) % s)];
        if (stages[i]) stages[i]->sprite = {std::string(shown.look.card.picture)};
        if (stageFrames[i]) stageFrames[i]->color = i == 1 ? kGold : Color{1, 1, 1, 0.55f};
    }
    // The close cross glows once the reward is in.
    if (closeIcon) closeIcon->color = done_ && rewarded ? kGold : Color{};
}

HouseAdService::HouseAdService(Engine& engine, HouseAdSettings settings) : engine_(engine), settings_(settings) {}

HouseAdService::~HouseAdService() {
    if (showing_ && showing_->screen) showing_->screen->service = nullptr;
    if (prepared_) prepared_->service = nullptr;
}

std::shared_ptr<InterstitialAd> HouseAdService::createInterstitial(const std::string& unitId) {
    return std::make_shared<HouseAd<InterstitialAd>>(*this, unitId, false);
}

std::shared_ptr<RewardedAd> HouseAdService::createRewarded(const std::string& unitId) {
    return std::make_shared<HouseAd<RewardedAd>>(*this, unitId, true);
}

double HouseAdService::now() const { return engine_.time().unscaledSeconds(); }

bool HouseAdService::show(const std::shared_ptr<Ad>& ad, bool rewarded) {
    // One full-screen ad at a time, and only over a scene.
    Scene* scene = engine_.scene();
    if (showing_ || scene == nullptr) return false;
    Showing s;
    s.ad = ad;
    if (rewarded) s.rewarded = std::dynamic_pointer_cast<RewardedAd>(ad);
    assert(!rewarded || s.rewarded);
    showing_ = s;
    const double seconds = rewarded ? settings_.rewardedSeconds : settings_.interstitialSeconds;
    if (prepared_ != nullptr) {
        // The overlay built hidden for it, whose pictures are made.
        showing_->root = preparedRoot_;
        showing_->screen = prepared_;
        prepared_->begin(rewarded, seconds);
        preparedRoot_->show();
        preparedRoot_ = nullptr;
        prepared_ = nullptr;
        return true;
    }
    SceneObject& root = buildScreen(*scene, *this, rewarded, seconds, false);
    showing_->root = &root;
    showing_->screen = root.get<HouseAdScreen>();
    return true;
}

void HouseAdService::frameStarts() {
    Scene* scene = engine_.scene();
    if (scene != framesOf_) {
        framesOf_ = scene;
        sceneFrames_ = 0;
        preparedHere_ = false;
    }
    // Once a scene: a second ad in the same scene is rare (a run has one
    // rescue) and is built as it shows.
    if (scene == nullptr || showing_ || preparedHere_) return;
    if (!settings_.interstitialLoadSeconds && !settings_.rewardedLoadSeconds) return;
    // Not in a scene's first frames, which have their own pictures to make.
    if (++sceneFrames_ < kPrepareAfterFrames) return;
    SceneObject& root = buildScreen(*scene, *this, true, settings_.rewardedSeconds, true);
    preparedHere_ = true;
    preparedRoot_ = &root;
    prepared_ = root.get<HouseAdScreen>();
    prepared_->begin(true, settings_.rewardedSeconds);
}

void HouseAdService::earnReward() {
    if (!showing_ || !showing_->rewarded || showing_->rewardEarned) return;
    showing_->rewardEarned = true;
    postReward(showing_->rewarded, AdReward{});
}

void HouseAdService::countdownDone() { earnReward(); }

bool HouseAdService::watchToEnd() {
    if (!showing_) return false;
    if (showing_->screen) showing_->screen->complete();
    earnReward();
    finish();
    return true;
}

bool HouseAdService::closeNow() {
    if (!showing_) return false;
    finish();
    return true;
}

void HouseAdService::finish() {
    Showing s = std::move(*showing_);
    showing_.reset();
    if (s.screen) s.screen->service = nullptr;
    if (s.root) {
        s.root->hide();
        s.root->destroy();
    }
    if (s.rewarded) postClosed(s.rewarded);
}

void HouseAdService::screenGone(HouseAdScreen& screen) {
    if (prepared_ == &screen) {
        // Left with its scene before an ad showed.
        prepared_ = nullptr;
        preparedRoot_ = nullptr;
        return;
    }
    // The scene under the ad was left (the back key): the ad went with it.
    if (!showing_ || showing_->screen != &screen) return;
    showing_->screen = nullptr;
    showing_->root = nullptr;
    finish();
}

}  // namespace rl
