#include "terrain/instantiate_new_ground.hpp"

#include "platform/core/scene.hpp"
#include "platform/render/terrain_shape.hpp"
#include "terrain/ground_manager.hpp"

namespace rl {

void InstantiateNewGround::onBegin() {
    SceneObject* main = scene().find("MAIN");
    manager = main != nullptr ? main->get<GroundManager>() : nullptr;
}

void InstantiateNewGround::onTriggerContact(Collider& /*other*/) {
    // The object is destroyed below and gets no further contact; the flag
    // covers a contact delivered in the same hook round before that.
    if (fired_) return;
    fired_ = true;
    TerrainShape* shape = object().getInParent<TerrainShape>();
    if (manager != nullptr && shape != nullptr) manager->InsantiateNewGround(&shape->object());
    if (previousGround != nullptr) previousGround->destroy();
    object().destroy();
}

}  // namespace rl
