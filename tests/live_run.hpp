#pragma once
// A real "Gameplay" run with the game's house ads, for tests that bring a run
// to a stop (a crash, an empty tank) and then play on through the screen.

#include <functional>

#include "ads/house_ads.hpp"
#include "content/sound/sound_bank.hpp"
#include "platform/audio/audio_player.hpp"
#include "platform/physics/body_2d.hpp"
#include "platform/store/prefs_store.hpp"
#include "run/fuel_management.hpp"
#include "scenes/game_assets.hpp"
#include "scenes/scenes.hpp"
#include "test_engine.hpp"

namespace rl::test {

struct LiveRun {
    TestEngine t;
    HouseAdService ads;
    SoundBank sounds{false};
    GameAssets assets;
    FuelManagement* fuel = nullptr;
    SceneObject* vehicle = nullptr;

    // `prepare` sees the store before the run starts. The run plays 1.5 s, by
    // when both ads have loaded (unless the settings say otherwise).
    explicit LiveRun(HouseAdSettings settings = {}, const std::function<void(PrefsStore&)>& prepare = {})
        : ads(t.engine, settings) {
        if (prepare) prepare(t.prefs);
        assets.sounds = &sounds;
        t.engine.setAds(ads);
        t.load("Gameplay", [this](Scene& s) { buildGameplayScene(s, assets); });
        t.frames(90);
        fuel = t.scene().find("MAIN")->get<FuelManagement>();
        vehicle = t.scene().findWithTag("Player");
    }

    bool frozen() { return t.engine.time().timeScale() == 0.0f; }
    bool musicPlaying() { return t.scene().find("Music")->get<AudioPlayer>()->isPlaying(); }

    // Drops the vehicle onto its roof and waits for the crash to freeze the run.
    void crash() {
        const Vec3 p = vehicle->position();
        vehicle->setPosition({p.x, p.y + 1.6f, 0});
        vehicle->setRotation(180);
        vehicle->get<Body2D>()->setLinearVelocity({0, -2});
        for (int i = 0; i < 240 && !frozen(); ++i) t.frames(1);
    }
    // Empties the tank and waits for the low-fuel stop, four seconds on.
    void runDry() {
        fuel->fuel = 0.0f;
        for (int i = 0; i < 300 && !frozen(); ++i) t.frames(1);
    }
    // Lets the showing ad's countdown run out.
    void watchAdCountdown() { t.frames(static_cast<int>(ads.settings().rewardedSeconds * 60) + 2); }
};

}  // namespace rl::test
