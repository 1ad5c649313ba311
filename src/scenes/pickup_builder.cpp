/*
 * Builds each pickup in two stages: a shared helper makes the child object with its picture,
 * animator and sound player, then the builder adds a trigger collider fitted to that picture and
 * the pickup's own component.
 */
#include "scenes/pickup_builder.hpp"

#include "content/sound/sound_bank.hpp"
#include "platform/audio/audio_player.hpp"
#include "platform/core/scene_object.hpp"
#include "platform/physics/collider.hpp"
#include "platform/ui/anim_controller.hpp"
#include "platform/ui/ui_image.hpp"
#include "run/coin.hpp"
#include "run/diamond.hpp"
#include "run/fuel_cannister.hpp"
#include "scenes/game_assets.hpp"

namespace rl {

namespace {

// Pickups draw above the ground and below the vehicle.
constexpr int kLayerPickup = 15;

SceneObject& base(SceneObject& parent, const char* name, Vec2 at, const char* sprite, Vec2 size,
                  const SoundClip* clip) {
    SceneObject& o = parent.addChild(name);
    o.setLocalPosition({at.x, at.y, 0});
    auto& img = o.add<UiImage>();
    img.sprite = {sprite};
    img.size = size;
    img.layer = kLayerPickup;
    o.add<AnimController>();
    auto& sound = o.add<AudioPlayer>();
    // Points into the sound bank rather than copying, so the bank must outlive the pickup; without
    // a bank this is null, yet the player is still added.
    sound.clip = clip;
    return o;
}

}  // namespace

SceneObject& buildCoin(SceneObject& parent, Vec2 at, int value, const GameAssets& assets) {
    // Worth shows as size: 25 and up gives 0.95, 10 to 24 gives 0.8, and anything lower, zero
    // included, 0.65.
    const float size = value >= 25 ? 0.95f : (value >= 10 ? 0.8f : 0.65f);
    SceneObject& o = base(parent, "Coin", at, "coin", {size, size}, assets.sounds ? &assets.sounds->coin : nullptr);
    auto& c = o.add<CircleCollider>();
    c.isTrigger = true;
    // Half the picture's width, so a coin worth 10 gets 0.4.
    c.radius = size * 0.5f;
    o.add<Coin>().value = value;
    return o;
}

SceneObject& buildDiamond(SceneObject& parent, Vec2 at, const GameAssets& assets) {
    SceneObject& o =
        base(parent, "Diamond", at, "diamond", {0.9f, 0.9f}, assets.sounds ? &assets.sounds->diamond : nullptr);
    auto& c = o.add<CircleCollider>();
    c.isTrigger = true;
    c.radius = 0.45f;
    o.add<Diamond>();
    return o;
}

SceneObject& buildFuelCan(SceneObject& parent, Vec2 at, const GameAssets& assets) {
    SceneObject& o =
        base(parent, "FuelCan", at, "fuel_can", {1.0f, 1.2f}, assets.sounds ? &assets.sounds->fuel : nullptr);
    auto& c = o.add<BoxCollider>();
    c.isTrigger = true;
    // Repeats the picture's size above; change both together.
    c.size = {1.0f, 1.2f};
    o.add<FuelCannister>();
    return o;
}

}  // namespace rl
