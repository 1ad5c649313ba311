// The driving run.

#include "platform/camera.hpp"
#include "platform/scene.hpp"
#include "progress/repository.hpp"
#include "scenes/scenes.hpp"

namespace rl {

void buildGameplayScene(Scene& scene, const GameAssets&) {
    scene.addRoot("Repository").add<Repository>();
    scene.addRoot("Camera").add<Camera>();
}

}  // namespace rl
