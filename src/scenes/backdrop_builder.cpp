/*
 * Turns a fixed table of layer plans into parallax layers under the camera, all belonging to one
 * StageBackdrop. Each plan's kind and row give its depth, which sets how the layer moves, repeats
 * and sits. Nothing is painted while building: each layer gets a fill callback that hands a tile
 * and its index to the backdrop, which reads the ground it was given here.
 */
#include "scenes/backdrop_builder.hpp"

#include <string>

#include "content/art/stage_backdrops.hpp"
#include "platform/core/scene_object.hpp"
#include "platform/render/parallax_layer.hpp"
#include "terrain/backdrop_cover.hpp"
#include "terrain/ground_manager.hpp"
#include "terrain/stage_backdrop.hpp"

namespace rl {

namespace {

// One row of the table below; images is passed on for every kind but Skyline, whose plan leaves it
// empty.
struct LayerPlan {
    const char* name;
    art::SceneryKind kind;
    int row;
    StageBackdrop::Images images;
    float phase;  // metres: where tile 0 starts, so that the layers' seams fall apart
};

// Back to front, as they are drawn (the segment images' own layers order them too).
const LayerPlan kLayers[] = {
    {"SkyRow3", art::SceneryKind::Sky, 3, {GroundManager::kFirstSkyImage + 3, 6, 4}, -23.0f},
    {"SkyRow2", art::SceneryKind::Sky, 2, {GroundManager::kFirstSkyImage + 2, 6, 4}, -11.0f},
    {"SkyRow1", art::SceneryKind::Sky, 1, {GroundManager::kFirstSkyImage + 1, 6, 4}, -31.0f},
    {"SkyRow0", art::SceneryKind::Sky, 0, {GroundManager::kFirstSkyImage, 6, 4}, -5.0f},
    {"FarRange", art::SceneryKind::FarRange, 0, {1, 1, 1}, -13.0f},
    {"NearHills", art::SceneryKind::NearHills, 0, {0, 1, 1}, -7.0f},
    // The stage's landmarks: what it shows there comes from the stage, not the segments.
    {"Skyline", art::SceneryKind::Skyline, 0, {}, -17.0f},
    {"Scenery", art::SceneryKind::StageScene, 0, {GroundManager::kFirstSceneryImage, 3, 1}, -20.0f},
};

}  // namespace

SceneObject& buildStageBackdrop(SceneObject& camera, GroundManager& ground) {
    SceneObject& root = camera.addChild("Backdrop");
    auto& backdrop = root.add<StageBackdrop>();
    backdrop.ground = &ground;
    const Vec2 start = camera.position().xy();
    for (const LayerPlan& plan : kLayers) {
        SceneObject& o = root.addChild(plan.name);
        auto& layer = o.add<ParallaxLayer>();
        const art::SceneryDepth depth = art::depthOf(plan.kind, plan.row);
        layer.factor = depth.factor;
        // The repeat shrinks or grows with the drawn scale, so neighbouring tiles still meet: a
        // width of 40 at scale 0.5 repeats every 20.
        layer.period = art::tileWidth(plan.kind) * depth.scale;
        layer.offset = {plan.phase, depth.foot};
        layer.reference = start;
        Ref<StageBackdrop> owner = &backdrop;
        Ref<ParallaxLayer> self = &layer;
        // The callback is kept by the layer after this loop ends, so it copies plan and depth, and
        // holds the backdrop and layer by Ref to do nothing once either is null.
        layer.fill = [owner, self, plan, depth](SceneObject& tile, int index) {
            if (owner == nullptr || self == nullptr) return;
            if (plan.kind == art::SceneryKind::Skyline)
                owner->fillSkyline(*self, tile, index, {depth.scale, depth.haze});
            else
                owner->fillTile(*self, tile, index, plan.images, {depth.scale, depth.haze});
        };
    }
    auto& cover = root.addChild("Cover").add<BackdropCover>();
    cover.ground = &ground;
    backdrop.cover = &cover;
    return root;
}

}  // namespace rl
