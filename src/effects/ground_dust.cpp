#include "effects/ground_dust.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/scene_object.hpp"
#include "platform/physics/body_2d.hpp"
#include "platform/physics/collider.hpp"
#include "platform/render/terrain_profile.hpp"
#include "platform/render/terrain_shape.hpp"
#include "platform/ui/anim_controller.hpp"

namespace rl {

namespace {

Color mix(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

}  // namespace

void GroundDust::onFrame() {
    AnimController* dirt = object().get<AnimController>();
    if (dirt == nullptr || !wheel) return;
    const std::optional<Touch> on = wheel->touching("Ground");
    dirt->dirtTouchesGround = on.has_value();
    if (!on) return;
    // Thrown from the contact, a little above it so it is not hidden in the ground.
    object().setPosition({on->point.x + on->normal.x * 0.08f, on->point.y + on->normal.y * 0.08f, 0.0f});
    if (const Body2D* body = wheel->attachedBody())
        dirt->dirtRate = std::clamp(18.0f + 1.1f * std::fabs(body->getAngularVelocity()), 18.0f, 70.0f);
    // Clods of what the wheel digs into and a paler dust of it: grass throws
    // up the soil under it, sand, snow or moon dust mostly itself.
    if (const TerrainShape* ground = on->other->object().getInParent<TerrainShape>()) {
        const TerrainProfile* look = ground->profile();
        if (look != nullptr && look != coloured_) {
            coloured_ = look;
            const Color s = look->surface;
            const bool grass = s.g > 1.15f * s.r && s.g > 1.15f * s.b;
            const Color dug = grass ? look->body : mix(look->body, s, 0.7f);
            dirt->dirtColor = dug.withAlpha(1.0f);
            dirt->dustColor = mix(dug, Color{1, 1, 1, 1}, 0.35f).withAlpha(0.75f);
        }
    }
}

}  // namespace rl
