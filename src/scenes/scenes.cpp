#include "scenes/scenes.hpp"

#include "platform/core/engine.hpp"
#include "shared/scene_names.hpp"

namespace rl {

void registerGameScenes(Engine& engine, const GameAssets& assets) {
    // The assets outlive the engine's scenes; the builders keep a pointer.
    const GameAssets* a = &assets;
    engine.registerScene(kSplashScene, [a](Scene& s) { buildSplashScene(s, *a); });
    engine.registerScene(kMainMenuScene, [a](Scene& s) { buildMainMenuScene(s, *a); });
    engine.registerScene(kGameplayScene, [a](Scene& s) { buildGameplayScene(s, *a); });
    engine.registerScene(kWatchAgainScene, [a](Scene& s) { buildWatchAgainScene(s, *a); });
}

}  // namespace rl
