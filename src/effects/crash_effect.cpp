#include "effects/crash_effect.hpp"

#include "effects/camera_rig.hpp"
#include "platform/core/scene_object.hpp"
#include "platform/physics/collider.hpp"
#include "platform/render/particle_emitter.hpp"
#include "platform/ui/anim_controller.hpp"

namespace rl {

void CrashEffect::play() {
    ++plays_;
    // From where the sensor meets the ground while it still does (the rule
    // may have taken it out of the world already), else from its centre.
    Vec2 at = object().position().xy();
    if (const auto* sensor = object().get<CircleCollider>())
        if (const std::optional<Touch> hit = sensor->touching("Ground")) at = hit->point;
    if (rig) rig->shake(shakeMetres, shakeSeconds);
    if (debris) debris->burstAt(at, 18);
    if (sparks) sparks->burstAt(at, 40);
    if (dust) dust->burstAt(at, 14);
    // Only the panel the crash put up comes in this way.
    for (AnimController* entrance : {watchAdEntrance.get(), deathEntrance.get()})
        if (entrance && entrance->object().activeSelf()) entrance->setTrigger("enter");
}

}  // namespace rl
