#pragma once
// Registers every scene of the game with the engine.

namespace rl {

class Engine;
struct GameAssets;

void registerGameScenes(Engine& engine, const GameAssets& assets);

void buildSplashScene(class Scene& scene, const GameAssets& assets);
void buildMainMenuScene(class Scene& scene, const GameAssets& assets);
void buildGameplayScene(class Scene& scene, const GameAssets& assets);
void buildWatchAgainScene(class Scene& scene, const GameAssets& assets);

}  // namespace rl
