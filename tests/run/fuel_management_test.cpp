/*
 * Runs the tank of a hand-built scene dry and checks the burn rate, the stop four seconds later,
 * the rescue offer and what an ad's outcome does to the run. TankRig builds the vehicle, panels
 * and players that FuelManagement works on; a test sets the speed and pedals, or empties the tank
 * directly, and steps frames. AdShelf takes the place of the ad service: the test decides which
 * ads are ready and sends the reward and closed notices itself. Those notices are posted, so a
 * frame must be stepped before their effect can be read.
 */
#include <gtest/gtest.h>

#include <tuple>

#include "ads/ad_config.hpp"
#include "front_door.hpp"
#include "platform/ads/ad_service.hpp"
#include "platform/audio/audio_player.hpp"
#include "platform/audio/sound_clip.hpp"
#include "platform/physics/body_2d.hpp"
#include "platform/ui/anim_controller.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/ui_button.hpp"
#include "platform/ui/ui_image.hpp"
#include "platform/ui/ui_panel.hpp"
#include "platform/ui/ui_text.hpp"
#include "progress/store_keys.hpp"
#include "run/fuel_management.hpp"
#include "run/panel_text.hpp"
#include "scenes/game_assets.hpp"
#include "scenes/scenes.hpp"
#include "test_engine.hpp"
#include "vehicle/my_car_controller.hpp"
#include "vehicle/player_state.hpp"

namespace rl {
namespace {

// A weightless vehicle whose body velocity the test sets, with free wheels so
// the drive controller never changes the body's own velocity.
struct TankRig {
    // The clips are declared before the engine, so they are destroyed after it and the scene's
    // pointers to them stay valid for its whole life.
    SoundClip alarm{"lowfuel", 1.2, {}};
    SoundClip tune{"music", 8.0, {}};
    test::TestEngine t;
    FuelManagement* fuel = nullptr;
    MyCarController* car = nullptr;
    Body2D* body = nullptr;
    UiImage* gauge = nullptr;

    // With `ads`, the run places its ads there, with "showAds" stored as given.
    explicit TankRig(int fuelLevel = 0, AdService* ads = nullptr, int showAds = 1) {
        // The store and the ad service must be in place before the load, because FuelManagement
        // reads its level and creates its ads while the scene comes up.
        t.prefs.SetInt(key::fuel, fuelLevel);
        if (ads) {
            t.engine.setAds(*ads);
            t.prefs.SetInt(key::showAds, showAds);
        }
        t.load("Rig", [this](Scene& s) {
            SceneObject& main = s.addRoot("MAIN");
            fuel = &main.add<FuelManagement>();
            fuel->LowFuel = &alarm;
            main.add<AudioPlayer>();
            gauge = &s.addRoot("Gauge").add<UiImage>();
            fuel->fuelImg = gauge;
            fuel->deathPanel = &s.addRoot("Death");
            fuel->deathPanel->add<UiText>();
            // The panel starts hidden, so finding it active later means that the stop showed it.
            fuel->deathPanel->setActive(false);
            // The offer as the player sees it: a card with its two answers.
            SceneObject& hud = s.addRoot("HUD");
            hud.add<Canvas>();
            fuel->watchAdPanel = &hud.addChild("WatchAd");
            fuel->watchAdPanel->setLocalPosition({640, 360, 0});
            fuel->watchAdPanel->add<UiPanel>().size = {640, 400};
            fuel->watchAdPanel->addChild("Title").add<UiText>();
            fuel->watchAdPanel->addChild("Question").add<UiText>();
            // Each answer is tied to its real handler, and the tests tap by the handler's name, so
            // a tap goes through the button rather than calling the method.
            const std::tuple<const char*, float, Handler> answers[] = {
                {"Yes", -140.0f, Handler::to<&FuelManagement::OnWatchYes>(*fuel)},
                {"No", 140.0f, Handler::to<&FuelManagement::OnWatchNo>(*fuel)}};
            for (const auto& [name, x, handler] : answers) {
                SceneObject& answer = fuel->watchAdPanel->addChild(name);
                answer.setLocalPosition({x, 100, 0});
                answer.add<UiButton>().onPress = handler;
            }
            fuel->watchAdPanel->setActive(false);
            fuel->revive = &s.addRoot("Revive");
            auto& musicPlayer = s.addRoot("Music").add<AudioPlayer>();
            musicPlayer.loop = true;
            musicPlayer.clip = &tune;
            fuel->music = &tune;
            SceneObject& v = s.addRoot("jeep", "Player");
            body = &v.add<Body2D>();
            // Without gravity the body keeps the speed that drive() gives it, which the burn rule
            // depends on.
            body->gravityScale = 0;
            car = &v.add<MyCarController>();
            auto wheel = [&](const char* n) {
                auto& b = s.addRoot(n).add<Body2D>();
                b.gravityScale = 0;
                return &b;
            };
            car->frontTyre = wheel("front");
            car->backTyre = wheel("back");
            // One controller serves all three animation slots; these tests do not look at the
            // animations.
            car->GoForth = car->GoBack = car->GoBackF = &v.add<AnimController>();
            car->maxVelocity = 10;
        });
        t.frames(1);
        // Fuel is granted by hand and the music started, so that losing either one later is a
        // visible change.
        car->HasFuel = true;
        t.scene().find("Music")->get<AudioPlayer>()->play();
    }
    // Runs the tank dry and on to the low-fuel stop.
    void runDry() {
        // The stop comes 240 frames after the tank is found empty; 250 leaves a small margin.
        fuel->fuel = 0.0f;
        t.frames(250);
    }
    bool musicOn() { return t.scene().find("Music")->get<AudioPlayer>()->isPlaying(); }
    ::testing::AssertionResult tap(const char* handler) { return test::tap(t, handler); }
    void drive(float vx, bool accel, bool brake) {
        // Sets the state and steps no frame, so the caller decides how long the drive lasts.
        body->setLinearVelocity({vx, 0});
        car->GoForward = accel;
        car->BrakePressed = brake;
    }
};

TEST(Fuel, BurnRateFollowsTheFuelLevel) {
    struct Case {
        int level;
        float perSecond;
    };
    // Stored levels outside 0..14 count as the nearest end of the range: a 99
    // would otherwise fill the tank while driving.
    for (Case c : {Case{0, 10.0f},
                   {1, 9.35f},
                   {7, 5.45f},
                   {14, 0.9f},
                   {15, 0.9f},
                   {99, 0.9f},
                   {INT32_MAX, 0.9f},
                   {-1, 10.0f},
                   {INT32_MIN, 10.0f}}) {
        TankRig rig(c.level);
        EXPECT_NEAR(rig.fuel->fuelDepletingSpeed, c.perSecond, 1e-5) << c.level;
        EXPECT_EQ(rig.fuel->fuel, 100.0f);
        EXPECT_EQ(rig.gauge->fillAmount(), 1.0f);
    }
}

TEST(Fuel, BurnsOnlyWhileAPedalDrivesFasterThanOneAndAHalf) {
    struct Case {
        const char* what;
        float vx;
        bool accel, brake;
        bool burns;
    };
    // The limit is exclusive, so exactly 1.5 burns nothing, and it applies to the size of the
    // speed, since -2 burns as well. Speed without a pedal costs nothing, however high.
    for (Case c : {Case{"accelerator, stuck on a slope", 1.5f, true, false, false},
                   {"accelerator, moving", 1.6f, true, false, true},
                   {"brake while rolling on", 5.0f, false, true, true},
                   {"reversing on the brake", -2.0f, false, true, true},
                   {"coasting fast with no pedal", 15.0f, false, false, false}}) {
        TankRig rig;
        rig.drive(c.vx, c.accel, c.brake);
        // One second at level 0 uses about 10 units, far more than rounding could hide.
        rig.t.frames(60);
        if (c.burns)
            EXPECT_LT(rig.fuel->fuel, 100.0f) << c.what;
        else
            EXPECT_EQ(rig.fuel->fuel, 100.0f) << c.what;
    }
}

TEST(Fuel, AFullTankLastsTenSecondsOfDrivingAtLevelZero) {
    TankRig rig;
    rig.drive(5, true, false);
    // 100 units at 10 a second last 600 frames. The checks sit one frame to each side of that,
    // because the exact frame depends on how the float steps add up.
    rig.t.frames(599);
    EXPECT_GT(rig.fuel->fuel, 0.0f);
    EXPECT_TRUE(rig.car->HasFuel);
    rig.t.frames(2);
    EXPECT_LE(rig.fuel->fuel, 0.0f);
    EXPECT_FALSE(rig.car->HasFuel);
    EXPECT_EQ(rig.gauge->fillAmount(), 0.0f);
}

TEST(Fuel, FourSecondsAfterRunningDryTheRunStopsWithTheOffer) {
    TankRig rig;
    rig.fuel->fuel = 0.0f;
    rig.t.frames(1);
    EXPECT_FALSE(rig.car->HasFuel);
    // 1 + 238 frames is one short of the four seconds, so the clock still runs; two more carry it
    // past 240.
    rig.t.frames(238);
    EXPECT_EQ(rig.t.engine.time().timeScale(), 1.0f);
    rig.t.frames(2);
    EXPECT_EQ(rig.t.engine.time().timeScale(), 0.0f);
    // Both panels are up together here, the offer along with the death panel, whereas a first
    // crash shows the offer alone.
    EXPECT_TRUE(rig.fuel->deathPanel->activeSelf());
    EXPECT_TRUE(rig.fuel->watchAdPanel->activeSelf());
    EXPECT_EQ(panelText(rig.fuel->deathPanel, 0)->text, "LOW FUEL\n");
    EXPECT_EQ(panelText(rig.fuel->watchAdPanel, 0)->text, "LOW FUEL\n");
    EXPECT_EQ(panelText(rig.fuel->watchAdPanel, 1)->text, "WATCH AD FOR MORE FUEL?\n");
    // The death flag marks a crash; an empty tank leaves it false even though the run has stopped.
    EXPECT_FALSE(rig.fuel->death);
    EXPECT_FALSE(rig.t.scene().find("Music")->get<AudioPlayer>()->isPlaying());
    EXPECT_TRUE(rig.fuel->object().get<AudioPlayer>()->isPlaying());
    // Frozen: the other queued checks wait, and standing still adds no more.
    const size_t pending = rig.t.scene().pendingCalls();
    // Each frame with an empty tank queues another check, so well over 200 are waiting when the
    // first one stops the clock.
    EXPECT_GT(pending, 200u);
    // Queued calls run on game time, so at time scale 0 none of them comes due, however many
    // frames pass.
    rig.t.frames(600);
    EXPECT_LE(rig.t.scene().pendingCalls(), pending + 1);
}

TEST(Fuel, AFuelCanDuringTheFourSecondsKeepsTheRunGoing) {
    TankRig rig;
    rig.fuel->fuel = 0.0f;
    rig.t.frames(120);
    // By now about 120 checks are queued. None is cancelled: each comes due four seconds after it
    // was queued and finds a full tank.
    rig.fuel->AcquiredFuel();
    rig.car->HasFuel = true;  // as the fuel can itself does
    rig.t.frames(400);
    EXPECT_EQ(rig.t.engine.time().timeScale(), 1.0f);
    EXPECT_FALSE(rig.fuel->deathPanel->activeSelf());
    EXPECT_EQ(rig.fuel->fuel, 100.0f);
    // The last check was queued around frame 120 and came due around 360, well before frame 520,
    // so the queue has emptied.
    EXPECT_EQ(rig.t.scene().pendingCalls(), 0u);
}

TEST(Fuel, APauseDelaysTheStopByItsLength) {
    TankRig rig;
    rig.fuel->fuel = 0.0f;
    rig.t.frames(60);
    rig.t.engine.time().setTimeScale(0.0f);
    // These 300 frames do not count towards the delay: 60 before the pause and 178 after it make
    // 238, still short of 240, and three more reach the stop.
    rig.t.frames(300);
    rig.t.engine.time().setTimeScale(1.0f);
    rig.t.frames(178);
    EXPECT_FALSE(rig.fuel->deathPanel->activeSelf());
    rig.t.frames(3);
    EXPECT_TRUE(rig.fuel->deathPanel->activeSelf());
}

TEST(Fuel, OnceTheRescueIsUsedAnEmptyTankEndsTheRunWithoutAnOffer) {
    TankRig rig;
    // Set before the tank empties, because the stop looks at this flag when it chooses whether to
    // make the offer.
    rig.fuel->showedRewardedAd = true;
    rig.fuel->fuel = 0.0f;
    rig.t.frames(250);
    EXPECT_TRUE(rig.fuel->deathPanel->activeSelf());
    EXPECT_FALSE(rig.fuel->watchAdPanel->activeSelf());
}

TEST(Fuel, RefusingOrAcceptingWithNoAdReadyShowsTheDeathPanel) {
    for (bool accept : {false, true}) {
        TankRig rig;
        rig.fuel->fuel = 0.0f;
        rig.t.frames(250);
        // This rig has no ad shelf, so accepting finds no ad to show and ends like a refusal. The
        // rescue is not marked as spent in either case.
        ASSERT_TRUE(rig.tap(accept ? "OnWatchYes" : "OnWatchNo"));
        EXPECT_FALSE(rig.fuel->watchAdPanel->activeSelf());
        EXPECT_TRUE(rig.fuel->deathPanel->activeSelf());
        EXPECT_FALSE(rig.fuel->showedRewardedAd);
    }
}

TEST(Fuel, TheBKeyStartsTheBoosterWhateverTheTankHolds) {
    TankRig rig;
    rig.fuel->fuel = 0.0f;
    rig.t.frames(1);
    // The key goes down for a single frame, and the booster started by it has ended about a second
    // later.
    rig.t.engine.input().press(Key::B);
    rig.t.frames(1);
    rig.t.engine.input().release(Key::B);
    EXPECT_TRUE(rig.car->Booster);
    rig.t.frames(61);
    EXPECT_FALSE(rig.car->Booster);
}

// An ad shelf whose ads are ready when the test says so and whose rewarded
// ad's notifications the test sends.
template <class Base>
struct ShelfAd : Base {
    ShelfAd(std::string unit, const bool& ready) : Base(std::move(unit)), ready(ready) {}
    // A reference to the shelf's flag, not a copy, so a test can change readiness after the ad was
    // created. The shelf must therefore outlive its ads, which is why tests declare it before the
    // rig.
    const bool& ready;
    bool requested = false;
    int shows = 0;
    void load(const AdRequest&) override { requested = true; }
    // An ad counts as loaded after a request, while the shelf says ready, and until its first
    // show; after that it is used up.
    bool isLoaded() const override { return requested && ready && shows == 0; }
    // Showing just counts. No reward or closing follows by itself, which lets a test choose their
    // order or leave one out.
    void show() override { ++shows; }
};

struct AdShelf : AdService {
    bool interstitialReady = false;
    bool rewardedReady = false;
    int created = 0;
    // The shelf keeps its own share of each ad, so a test can still inspect it after the scene has
    // let go. Both stay null until an ad is created.
    std::shared_ptr<ShelfAd<InterstitialAd>> interstitial;
    std::shared_ptr<ShelfAd<RewardedAd>> rewarded;

    std::shared_ptr<InterstitialAd> createInterstitial(const std::string& unit) override {
        ++created;
        return interstitial = std::make_shared<ShelfAd<InterstitialAd>>(unit, interstitialReady);
    }
    std::shared_ptr<RewardedAd> createRewarded(const std::string& unit) override {
        ++created;
        return rewarded = std::make_shared<ShelfAd<RewardedAd>>(unit, rewardedReady);
    }
    void send(const std::string& what) {
        // Posting queues the notice for the engine to deliver on a later frame. Any other word
        // sends nothing.
        if (what == "reward") postReward(rewarded, AdReward{});
        if (what == "closed") postClosed(rewarded);
    }
};

TEST(FuelAds, ActivationCreatesAndLoadsBothAdsAndSubscribes) {
    AdShelf shelf;
    TankRig rig(0, &shelf);
    ASSERT_TRUE(shelf.interstitial && shelf.rewarded);
    EXPECT_EQ(shelf.created, 2);
    EXPECT_TRUE(shelf.interstitial->requested);
    EXPECT_TRUE(shelf.rewarded->requested);
    EXPECT_EQ(shelf.interstitial->unitId(), adUnits().interstitial);
    EXPECT_EQ(shelf.rewarded->unitId(), adUnits().rewarded);
    // Exactly one handler each: a second subscription would handle the same notice twice.
    EXPECT_EQ(shelf.rewarded->userEarnedReward.handlerCount(), 1u);
    EXPECT_EQ(shelf.rewarded->closed.handlerCount(), 1u);
    // Leaving the scene unsubscribes both.
    rig.t.engine.registerScene("Next", [](Scene& s) { s.addRoot("Thing"); });
    // The switch takes effect in the next frame, so the counts are read after it. The shelf still
    // holds the ad, so a handler left behind would be called on a destroyed component.
    rig.t.engine.loadScene("Next");
    rig.t.frames(1);
    EXPECT_EQ(shelf.rewarded->userEarnedReward.handlerCount(), 0u);
    EXPECT_EQ(shelf.rewarded->closed.handlerCount(), 0u);
    shelf.send("reward");
    rig.t.frames(1);  // delivered to nobody
}

TEST(FuelAds, ARewardAfterAnEmptyTankKeepsTheRunGoingOnce) {
    AdShelf shelf;
    // With both ads ready the rewarded one is chosen, and the interstitial must stay unshown.
    shelf.rewardedReady = shelf.interstitialReady = true;
    TankRig rig(0, &shelf);
    rig.runDry();
    ASSERT_TRUE(rig.tap("OnWatchYes"));
    EXPECT_EQ(shelf.rewarded->shows, 1);
    EXPECT_EQ(shelf.interstitial->shows, 0);
    EXPECT_FALSE(rig.fuel->watchAdPanel->activeSelf());
    // The tap only shows the ad; the tank is refilled by the reward notice, once a frame has
    // delivered it.
    shelf.send("reward");
    rig.t.frames(1);
    EXPECT_EQ(rig.fuel->fuel, 100.0f);
    EXPECT_EQ(rig.gauge->fillAmount(), 1.0f);
    EXPECT_TRUE(rig.car->HasFuel);
    EXPECT_TRUE(rig.musicOn());
    EXPECT_EQ(rig.fuel->object().get<AudioPlayer>()->clip, rig.fuel->music);
    EXPECT_EQ(rig.t.engine.time().timeScale(), 1.0f);
    EXPECT_FALSE(rig.fuel->deathPanel->activeSelf());
    EXPECT_FALSE(rig.fuel->watchAdPanel->activeSelf());
    EXPECT_TRUE(rig.fuel->showedRewardedAd);
    // The reward drops the closed subscription, so the closing notice sent next reaches no handler
    // and cannot end the rescued run.
    EXPECT_EQ(shelf.rewarded->closed.handlerCount(), 0u);
    shelf.send("closed");
    rig.t.frames(300);  // the checks queued before the reward find a full tank
    EXPECT_FALSE(rig.fuel->deathPanel->activeSelf());
    EXPECT_EQ(rig.t.engine.time().timeScale(), 1.0f);
    // The second empty tank ends the run with no offer.
    rig.runDry();
    EXPECT_EQ(rig.t.engine.time().timeScale(), 0.0f);
    EXPECT_TRUE(rig.fuel->deathPanel->activeSelf());
    EXPECT_EQ(panelText(rig.fuel->deathPanel, 0)->text, "LOW FUEL\n");
    EXPECT_FALSE(rig.fuel->watchAdPanel->activeSelf());
}

TEST(FuelAds, RewardAndCloseInEitherOrderGiveTheSameRun) {
    // Closing first ends the run for a frame, and the reward that follows must undo that: hide the
    // death panel, refill the tank and restart the clock.
    for (auto order : {std::vector<std::string>{"reward", "closed"}, {"closed", "reward"}}) {
        AdShelf shelf;
        shelf.rewardedReady = true;
        TankRig rig(0, &shelf);
        rig.runDry();
        ASSERT_TRUE(rig.tap("OnWatchYes"));
        for (const std::string& n : order) {
            shelf.send(n);
            // A frame after each notice has them delivered separately, in the order under test.
            rig.t.frames(1);
        }
        const std::string what = order.front() + " first";
        EXPECT_EQ(rig.fuel->fuel, 100.0f) << what;
        EXPECT_TRUE(rig.car->HasFuel) << what;
        EXPECT_TRUE(rig.fuel->showedRewardedAd) << what;
        EXPECT_EQ(rig.t.engine.time().timeScale(), 1.0f) << what;
        EXPECT_FALSE(rig.fuel->deathPanel->activeSelf()) << what;
        EXPECT_FALSE(rig.fuel->watchAdPanel->activeSelf()) << what;
    }
}

TEST(FuelAds, ClosedWithoutARewardEndsTheRun) {
    AdShelf shelf;
    shelf.rewardedReady = true;
    TankRig rig(0, &shelf);
    rig.runDry();
    ASSERT_TRUE(rig.tap("OnWatchYes"));
    shelf.send("closed");
    rig.t.frames(1);
    EXPECT_TRUE(rig.fuel->deathPanel->activeSelf());
    EXPECT_EQ(panelText(rig.fuel->deathPanel, 0)->text, "LOW FUEL\n");
    EXPECT_FALSE(rig.fuel->watchAdPanel->activeSelf());
    // An ad closed early does not use up the rescue, though the run is over and the clock stays
    // stopped.
    EXPECT_FALSE(rig.fuel->showedRewardedAd);
    EXPECT_EQ(rig.t.engine.time().timeScale(), 0.0f);
    EXPECT_FALSE(rig.car->HasFuel);
}

TEST(FuelAds, WhatTheYesButtonShowsDependsOnWhatIsReady) {
    struct Case {
        const char* what;
        int showAds;
        bool rewarded, interstitial;
        int rewardedShows, interstitialShows;
        bool rescued;
    };
    // The interstitial sends no reward, so its rescue comes with the tap itself, and the checks
    // below step no frame. In the last case both ads are ready, so the stored setting alone keeps
    // them away.
    for (const Case& c : {Case{"only the interstitial: shown, rescue at once", 1, false, true, 0, 1, true},
                          Case{"nothing ready: death panel", 1, false, false, 0, 0, false},
                          Case{"ads off: death panel", 0, true, true, 0, 0, false}}) {
        AdShelf shelf;
        shelf.rewardedReady = c.rewarded;
        shelf.interstitialReady = c.interstitial;
        TankRig rig(0, &shelf, c.showAds);
        rig.runDry();
        EXPECT_TRUE(rig.fuel->watchAdPanel->activeSelf()) << c.what << ": the offer is made";
        ASSERT_TRUE(rig.tap("OnWatchYes"));
        // With ads off the shelf's pointers are null, and that counts as zero shows.
        EXPECT_EQ(shelf.rewarded ? shelf.rewarded->shows : 0, c.rewardedShows) << c.what;
        EXPECT_EQ(shelf.interstitial ? shelf.interstitial->shows : 0, c.interstitialShows) << c.what;
        EXPECT_EQ(rig.fuel->showedRewardedAd, c.rescued) << c.what;
        EXPECT_EQ(rig.fuel->deathPanel->activeSelf(), !c.rescued) << c.what;
        EXPECT_FALSE(rig.fuel->watchAdPanel->activeSelf()) << c.what;
        EXPECT_EQ(rig.t.engine.time().timeScale(), c.rescued ? 1.0f : 0.0f) << c.what;
        EXPECT_EQ(rig.fuel->fuel > 0.0f, c.rescued) << c.what;
        if (c.showAds != 1) {
            // Turned off, the ads are not even created, rather than created and held back.
            EXPECT_EQ(shelf.created, 0) << c.what;
        }
    }
}

}  // namespace
}  // namespace rl
