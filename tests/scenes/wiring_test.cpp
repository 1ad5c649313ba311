// The scenes are wired to what exists. In "Splash", "MainMenu" and
// "Gameplay" (with a house ad over the run), every button calls a method its
// target lists under the name scripts press; every delayed call the game makes
// is scheduled under a listed method; and every picture and sound a scene
// names is in the sprite library and the sound bank.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "ads/house_ads.hpp"
#include "catalogue/stages.hpp"
#include "catalogue/vehicles.hpp"
#include "content/sound/sound_bank.hpp"
#include "front_door.hpp"
#include "menus/main_menu_manager.hpp"
#include "menus/splash_manager.hpp"
#include "menus/stage_selection.hpp"
#include "menus/vehicle_selection.hpp"
#include "platform/audio/audio_player.hpp"
#include "platform/core/scene.hpp"
#include "platform/ui/ui_button.hpp"
#include "platform/ui/ui_image.hpp"
#include "progress/store_keys.hpp"
#include "run/distance_calculator.hpp"
#include "run/fuel_management.hpp"
#include "run/level_management.hpp"
#include "run/pickup.hpp"
#include "scenes/game_assets.hpp"
#include "scenes/scenes.hpp"
#include "shared/scene_names.hpp"
#include "terrain/ground_manager.hpp"
#include "test_engine.hpp"
#include "test_sprites.hpp"
#include "vehicle/my_car_controller.hpp"

namespace rl {
namespace {

struct Game {
    test::TestEngine t;
    HouseAdService ads{t.engine};
    SoundBank sounds{false};
    GameAssets assets;

    Game() {
        assets.sounds = &sounds;
        t.engine.setAds(ads);
        registerGameScenes(t.engine, assets);
    }
    Scene& scene() { return t.scene(); }
    // Shows a house ad over the scene, as the run's rescue does.
    void showAd() {
        auto ad = ads.createInterstitial("wiring/interstitial");
        ad->load(AdRequest::plain());
        t.frames(90);
        ad->show();
        t.frames(1);
    }
};

// Every object of the scene and of the templates it copies from, shown or not.
void eachObject(Scene& scene, const std::function<void(const SceneObject&)>& f) {
    std::function<void(const SceneObject&)> walk = [&](const SceneObject& o) {
        f(o);
        for (auto& ch : o.children()) walk(*ch);
    };
    for (auto& r : scene.roots()) walk(*r);
    for (const GroundManager* g : scene.getAll<GroundManager>())
        for (const SceneObject* tmpl : g->groundTemplates) walk(*tmpl);
}

// "Canvas/BuyPopup/Yes (onPress): ..." for every handler of a button that is
// not bound to a listed method of a live component of this scene.
void checkButton(Scene& scene, const UiButton& b, std::vector<std::string>& faults) {
    const std::string at = b.object().path();
    const std::pair<const char*, const Handler*> handlers[] = {
        {"onPress", &b.onPress}, {"onDown", &b.onDown}, {"onUp", &b.onUp}};
    int set = 0;
    for (const auto& [which, h] : handlers) {
        if (h->method == nullptr && h->target == nullptr) continue;
        ++set;
        const Component* target = h->target;
        if (target == nullptr || h->method == nullptr) {
            faults.push_back(at + " (" + which + "): no live target or no method");
            continue;
        }
        if (&target->scene() != &scene) faults.push_back(at + " (" + which + "): its target is in another scene");
        const std::span<const Method> listed = target->methods();
        const Method* method = h->method;
        const bool inTable = std::any_of(listed.begin(), listed.end(), [&](const Method& m) { return &m == method; });
        if (!inTable || target->findMethod(h->name()) != h->method)
            faults.push_back(at + " (" + which + "): " + std::string(h->name()) + " is not listed by its target");
    }
    if (set == 0) faults.push_back(at + ": a button with no handler");
}

struct Named {
    std::set<std::string> sprites;
    std::set<const SoundClip*> clips;
    int buttons = 0;
};

// What the scene names now: its buttons' handlers, the pictures on its images
// and the clips of its players, and the pictures its components switch to.
void collect(Scene& scene, Named& named, std::vector<std::string>& faults) {
    eachObject(scene, [&](const SceneObject& o) {
        for (auto& c : o.components()) {
            if (const auto* img = dynamic_cast<const UiImage*>(c.get()); img && img->sprite)
                named.sprites.insert(img->sprite.name);
            if (const auto* player = dynamic_cast<const AudioPlayer*>(c.get())) {
                if (player->clip == nullptr) faults.push_back(o.path() + ": an audio player with no clip");
                named.clips.insert(player->clip);
            }
            if (const auto* b = dynamic_cast<const UiButton*>(c.get())) {
                ++named.buttons;
                checkButton(scene, *b, faults);
            }
        }
    });
    // The carousel shows every vehicle's picture and the ground every stage's
    // backgrounds, as the table of vehicles and the table of stages name them.
    if (!scene.getAll<VehicleSelection>().empty())
        for (const VehicleDef& v : kVehicles) named.sprites.insert(std::string(v.look.picture));
    if (!scene.getAll<GroundManager>().empty())
        for (const StageDef& stage : kStages) {
            for (std::string_view p : stage.backgrounds.pictures) named.sprites.insert(std::string(p));
            if (!stage.backgrounds.opening.empty()) named.sprites.insert(std::string(stage.backgrounds.opening));
        }
    for (const FuelManagement* f : scene.getAll<FuelManagement>()) named.clips.insert({f->LowFuel, f->music});
}

TEST(Wiring, EveryButtonIsBoundAndEveryPictureAndSoundNamedExists) {
    for (const char* name : {kSplashScene, kMainMenuScene, kGameplayScene}) {
        SCOPED_TRACE(name);
        Game g;
        g.t.engine.loadScene(name);
        Named named;
        std::vector<std::string> faults;
        // As built, then through ten seconds of the scene as the begins and
        // the frames change it (the carousel's pictures, the stage's look,
        // ground laid ahead), and with a house ad over it.
        collect(g.scene(), named, faults);
        for (int i = 0; i < 600; i += 30) {
            g.t.frames(30);
            collect(g.scene(), named, faults);
        }
        g.showAd();
        for (int i = 0; i < 300; i += 10) {
            g.t.frames(10);
            collect(g.scene(), named, faults);
        }
        ASSERT_EQ(g.t.engine.activeSceneName(), name) << "the scene was left on its own";
        EXPECT_GT(named.buttons, 0);
        std::set<std::string> unique(faults.begin(), faults.end());
        for (const std::string& f : unique) ADD_FAILURE() << f;

        SpriteLibrary& library = test::gameSprites();
        for (const std::string& s : named.sprites) EXPECT_TRUE(library.has(s)) << "no picture named " << s;
        EXPECT_TRUE(named.sprites.count("vehicle_jeep") && named.sprites.count("button_green"));
        const auto bank = g.sounds.all();
        for (const SoundClip* c : named.clips)
            EXPECT_NE(std::find(bank.begin(), bank.end(), c), bank.end()) << "a clip that is not in the sound bank";
    }
}

// The entry of a type's kMethods for member function M.
template <auto M>
const Method* entryOf() {
    for (const Method& m : MethodOf<M>::Owner::kMethods)
        if (m.key == &MethodOf<M>::key) return &m;
    return nullptr;
}

TEST(Wiring, EveryDelayedCallTheGameMakesIsScheduledUnderAListedMethod) {
    Game g;
    std::set<const Method*> seen;
    std::vector<std::string> faults;
    // Each frame, what waits to be called: its method listed by its target.
    auto frames = [&](int n) {
        for (int i = 0; i < n; ++i) {
            g.t.frames(1);
            for (const auto& [target, method] : g.scene().pending()) {
                seen.insert(method);
                if (target->findMethod(method->name) != method)
                    faults.push_back(target->object().path() + ": " + std::string(method->name) + " is not listed");
            }
        }
    };
    auto enter = [&](const char* scene) {
        for (int i = 0; i < 180 && g.t.engine.activeSceneName() != scene; ++i) frames(1);
        ASSERT_EQ(g.t.engine.activeSceneName(), scene);
        frames(2);
    };
    auto tap = [&](const char* handler) {
        ASSERT_TRUE(test::tap(g.t, handler));
        frames(1);
    };

    g.t.engine.loadScene(kSplashScene);
    frames(200);  // the continue control shows after three seconds
    tap("OnTap");
    enter(kMainMenuScene);
    tap("OnTuningClick");
    frames(20);
    tap("OnTuningBackClick");
    frames(30);
    tap("OnSettingsClick");
    frames(20);
    tap("OnSettingsBack");
    frames(30);
    tap("OnStartPress");
    enter(kGameplayScene);

    // A run: the booster, pickups, the high score, the first level goal, then
    // an empty tank (its check is queued at once, the stop comes 4 s later).
    ASSERT_TRUE(test::holdDown(g.t.engine, "OnAcceleratorHoldDown", 3));
    g.t.engine.input().press(Key::B);
    frames(1);
    g.t.engine.input().release(Key::B);
    for (int i = 0; i < 60 * 40 && g.t.prefs.GetInt(key::level) < 2; ++i) frames(1);
    ASSERT_EQ(g.t.prefs.GetInt(key::level), 2) << "the first goal is reached";
    g.scene().find("MAIN")->get<FuelManagement>()->fuel = 0.0f;
    frames(10);
    test::fingerUp(g.t.engine, test::kAway, 3);
    tap("OnPausePress");
    tap("OnExitPress");

    // The stage list's play control and the carousel's drive control.
    enter(kMainMenuScene);
    tap("OnStagePress");
    tap("OnHillsClick");
    enter(kGameplayScene);
    tap("OnPausePress");
    tap("OnExitPress");
    enter(kMainMenuScene);
    tap("OnHighlightClick");
    enter(kGameplayScene);

    const std::pair<const char*, const Method*> expected[] = {
        {"SplashManager ShowContinue", entryOf<&SplashManager::ShowContinue>()},
        {"MainMenuManager SetTuningOff", entryOf<&MainMenuManager::SetTuningOff>()},
        {"MainMenuManager OnSettingsDisappear", entryOf<&MainMenuManager::OnSettingsDisappear>()},
        {"MainMenuManager WaitALittle", entryOf<&MainMenuManager::WaitALittle>()},
        {"StageSelection WaitALittle", entryOf<&StageSelection::WaitALittle>()},
        {"VehicleSelection WaitALittle", entryOf<&VehicleSelection::WaitALittle>()},
        {"MyCarController EndBooster", entryOf<&MyCarController::EndBooster>()},
        {"Pickup Destroythis", entryOf<&Pickup::Destroythis>()},
        {"distanceCalculator Show", entryOf<&distanceCalculator::Show>()},
        {"levelManagement ShowNewDetails", entryOf<&levelManagement::ShowNewDetails>()},
        {"levelManagement ShowCoins", entryOf<&levelManagement::ShowCoins>()},
        {"FuelManagement waitAndCheck", entryOf<&FuelManagement::waitAndCheck>()},
    };
    for (const auto& [what, method] : expected) {
        ASSERT_NE(method, nullptr) << what << " is not listed";
        EXPECT_TRUE(seen.count(method)) << what << " was never scheduled";
    }
    std::set<std::string> unique(faults.begin(), faults.end());
    for (const std::string& f : unique) ADD_FAILURE() << f;
    for (const std::string& line : g.t.log.captured()) EXPECT_EQ(line.find("kMethods"), std::string::npos) << line;
}

}  // namespace
}  // namespace rl
