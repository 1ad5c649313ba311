#include "scenes/scenes.hpp"

#include "platform/core/engine.hpp"
#include "scenes/turn_screen_ui.hpp"
#include "shared/scene_names.hpp"

namespace rl {

void registerGameScenes(Engine& engine, const GameAssets& assets) {
    // The assets outlive the engine's scenes; the builders keep a pointer.
    const GameAssets* a = &assets;
    // Each scene asks for the phone to be turned while it stands upright.
    engine.registerScene(kSplashScene, [a](Scene& s) {
        buildSplashScene(s, *a);
        buildTurnScreen(s);
    });
    engine.registerScene(kMainMenuScene, [a](Scene& s) {
        buildMainMenuScene(s, *a);
        buildTurnScreen(s);
    });
    engine.registerScene(kGameplayScene, [a](Scene& s) {
        buildGameplayScene(s, *a);
        buildTurnScreen(s);
    });
}

}  // namespace rl
