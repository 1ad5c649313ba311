/*
 * Plays a crash, its rescue offer and the answer to it, and checks the state the run is left in.
 * The first tests share a fixture that runs the engine in-process and taps buttons by handler
 * name; the later ones start the binary with a script and judge it by exit code, error text or
 * report. The in-process reward needs a fixed order: accept, sit out the countdown, close the ad,
 * step a frame, then continue.
 */
#include <gtest/gtest.h>

#include "ads/house_ads.hpp"
#include "content/sound/sound_bank.hpp"
#include "front_door.hpp"
#include "platform/audio/audio_player.hpp"
#include "platform/physics/body_2d.hpp"
#include "run/fuel_management.hpp"
#include "run/panel_text.hpp"
#include "run_binary.hpp"
#include "scenes/game_assets.hpp"
#include "scenes/scenes.hpp"
#include "test_engine.hpp"
#include "vehicle/my_car_controller.hpp"

namespace rl {
namespace {

// A real run with house ads, its jeep turned onto its roof once the ads have
// loaded, until the crash freezes the game with the offer.
struct CrashedRun {
    test::TestEngine t;
    HouseAdService ads{t.engine};
    SoundBank sounds{false};
    GameAssets assets;
    FuelManagement* fuel = nullptr;
    SceneObject* vehicle = nullptr;
    Vec3 crashedAt;

    CrashedRun() {
        assets.sounds = &sounds;
        t.engine.setAds(ads);
        t.load("Gameplay", [this](Scene& s) { buildGameplayScene(s, assets); });
        t.frames(90);
        fuel = t.scene().find("MAIN")->get<FuelManagement>();
        vehicle = t.scene().findWithTag("Player");
        t.scene().find("Music")->get<AudioPlayer>()->play();
        const Vec3 p = vehicle->position();
        vehicle->setPosition({p.x, p.y + 1.6f, 0});
        vehicle->setRotation(180);
        vehicle->get<Body2D>()->setLinearVelocity({0, -2});
        // Stops as soon as the crash sets the time scale to 0, and after 240 frames in any case,
        // so a crash that never comes can't hang the test.
        for (int i = 0; i < 240 && t.engine.time().timeScale() != 0.0f; ++i) t.frames(1);
        crashedAt = vehicle->position();
    }
    // ASSERT_TRUE returns from this helper alone: a failed tap is reported, but the calling test
    // runs on.
    void click(const char* handler) { ASSERT_TRUE(test::tap(t, handler)); }
};

TEST(AdRescue, ARewardAfterACrashRevivesAndWaitsForContinue) {
    CrashedRun run;
    ASSERT_EQ(run.t.engine.time().timeScale(), 0.0f);
    ASSERT_TRUE(run.fuel->death);
    // A partly filled tank, so that the 100 expected below shows the reward's refill.
    run.fuel->fuel = 20.0f;
    run.click("OnWatchYes");
    ASSERT_NE(run.ads.showing(), nullptr);
    // Seconds become frames at 60 a second, so a 5 second ad would take 300; two more give it
    // slack.
    run.t.frames(static_cast<int>(run.ads.settings().rewardedSeconds * 60) + 2);
    EXPECT_TRUE(run.ads.rewardEarned());
    EXPECT_FALSE(run.fuel->showedRewardedAd) << "granted once the ad is closed";
    run.click("OnCloseAd");
    run.t.frames(1);
    EXPECT_TRUE(run.fuel->showedRewardedAd);
    EXPECT_EQ(run.fuel->fuel, 100.0f);
    EXPECT_TRUE(run.fuel->controller()->HasFuel);
    // The game is still frozen, so the jeep hangs where the revive put it: one unit above the
    // crash, upright.
    EXPECT_NEAR(run.vehicle->position().y, run.crashedAt.y + 1.0f, 1e-3);
    EXPECT_NEAR(run.vehicle->position().x, run.crashedAt.x, 1e-3);
    EXPECT_EQ(run.vehicle->rotation(), 0.0f);
    EXPECT_TRUE(run.fuel->revive->activeSelf());
    EXPECT_FALSE(run.fuel->deathPanel->activeSelf());
    EXPECT_FALSE(run.fuel->watchAdPanel->activeSelf());
    EXPECT_TRUE(run.t.scene().find("Music")->get<AudioPlayer>()->isPlaying());
    run.t.frames(60);
    EXPECT_EQ(run.t.engine.time().timeScale(), 0.0f) << "frozen until continue";
    run.click("OnContinueClick");
    EXPECT_EQ(run.t.engine.time().timeScale(), 1.0f);
    EXPECT_FALSE(run.fuel->revive->activeSelf());
}

TEST(AdRescue, ClosingTheAdEarlyEndsTheRun) {
    CrashedRun run;
    run.click("OnWatchYes");
    run.t.frames(60);
    run.click("OnCloseAd");
    run.t.frames(1);
    EXPECT_EQ(run.ads.showing(), nullptr);
    EXPECT_TRUE(run.fuel->deathPanel->activeSelf());
    EXPECT_EQ(panelText(run.fuel->deathPanel, 0)->text, "DEATH\n");
    EXPECT_FALSE(run.fuel->showedRewardedAd);
    EXPECT_FALSE(run.fuel->revive->activeSelf());
    EXPECT_EQ(run.t.engine.time().timeScale(), 0.0f);
}

// Through the binary: rocking on the flat ground at the start, forward and
// back, runs the tank dry away from any fuel can; the offer is accepted and
// the script watches the ad.
TEST(AdRescue, AScriptWatchesTheAdToTheEnd) {
    test::TempDir dir;
    std::string script;
    const char* pedals[] = {"accelerator", "brake"};
    // The pedals swap every 75 frames: accelerator from 0 to 75, brake from 75 to 150, and so on
    // for 16 turns, the last release falling on frame 1200.
    for (int f = 0, i = 0; f < 1200; f += 75, ++i)
        script += std::to_string(f) + " hold " + pedals[i % 2] + "\n" + std::to_string(f + 75) + " release " +
                  pedals[i % 2] + "\n";
    // The 300 frames after the last release are there for the offer to come up. The ad is answered
    // at 1530, and the run's 1560 frames leave 30 for the rescue to take effect.
    script += "1500 click OnWatchYes\n1530 ad watch\n";
    test::writeFile(dir / "run.txt", script);
    const auto r = test::runRidgeline(
        {"--headless", "--data-dir", (dir / "data").string(), "--scene", "Gameplay", "--seed", "7", "--frames", "1560",
         "--script", (dir / "run.txt").string(), "--report", (dir / "report.json").string()},
        dir);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const auto report = test::readReport(dir / "report.json");
    EXPECT_EQ(report["run"]["fuel"].get<float>(), 100.0f);
    EXPECT_FALSE(report["run"]["death"].get<bool>()) << "the stop was the empty tank";
    EXPECT_TRUE(report["run"]["hasFuel"].get<bool>());
    EXPECT_TRUE(report["run"]["showedRewardedAd"].get<bool>());
    // Unlike a crash rescue, this one needs no continue click before time runs again.
    EXPECT_EQ(report["time_scale"].get<float>(), 1.0f);
    for (const auto& s : report["showing"]) {
        const std::string path = s["path"];
        EXPECT_NE(path.rfind(HouseAdService::kOverlayName, 0), 0u) << path;
        EXPECT_EQ(path.find("DeathPanel"), std::string::npos) << path;
        EXPECT_EQ(path.find("WatchAdPanel"), std::string::npos) << path;
    }
}

// Each answer is scripted for frame 5 of a fresh run in which no offer was accepted, so the binary
// has to end with code 3 and say why.
TEST(AdRescue, AScriptAnswerWithNoAdShowingFails) {
    for (const char* answer : {"watch", "close"}) {
        test::TempDir dir;
        test::writeFile(dir / "run.txt", std::string("5 ad ") + answer + "\n");
        const auto r = test::runRidgeline({"--headless", "--data-dir", (dir / "data").string(), "--scene", "Gameplay",
                                           "--frames", "20", "--script", (dir / "run.txt").string()},
                                          dir);
        EXPECT_EQ(r.exitCode, 3) << answer;
        EXPECT_NE(r.err.find("no full-screen ad is showing"), std::string::npos) << r.err;
    }
}

}  // namespace
}  // namespace rl
