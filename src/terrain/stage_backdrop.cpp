/*
 * Fills a parallax tile with flat coloured shapes taken from the ground segment that lies at the
 * tile's place. fillTile and fillSkyline use imageAt to find that segment's image, settle a
 * picture, a colour and a draw layer, and hand them to paint. paint fetches the picture's pieces
 * through meshes, mixes haze into their colours and records in the tile's TileCover what the tile
 * hides. The mesh map and the found camera are kept between calls, so a picture is built once per
 * variant and rounded scale.
 */
#include "terrain/stage_backdrop.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "catalogue/stages.hpp"
#include "content/art/stage_backdrops.hpp"
#include "platform/core/scene.hpp"
#include "platform/core/scene_object.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/parallax_layer.hpp"
#include "platform/render/polygon_shape.hpp"
#include "platform/ui/ui_image.hpp"
#include "terrain/backdrop_cover.hpp"
#include "terrain/ground_manager.hpp"

namespace rl {

const UiImage* StageBackdrop::imageAt(float x, Images from) const {
    if (ground == nullptr) return nullptr;
    const std::vector<SceneObject*> segments = ground->segments();
    if (segments.empty()) return nullptr;
    // Oldest first, which is also the order of x.
    const SceneObject* under = segments.front();
    // An x before the oldest segment keeps that segment: with segments at 111 and 222, x = 230
    // takes the one at 222 and x = 50 the one at 111.
    for (const SceneObject* s : segments)
        if (s->position().x <= x) under = s;
    const std::vector<UiImage*> images = under->getAllInChildren<UiImage>();
    const UiImage* best = nullptr;
    float bestOff = 0.0f;
    for (int k = 0; k < from.count; ++k) {
        const size_t i = static_cast<size_t>(from.first + k * from.stride);
        // Indices only grow, so the first one past the images ends the search. On a tie in
        // distance the earlier image stays.
        if (i >= images.size() || static_cast<int>(i) >= GroundManager::kThemedImages) break;
        const float off = std::fabs(images[i]->object().position().x - x);
        if (best == nullptr || off < bestOff) best = images[i], bestOff = off;
    }
    return best;
}

const std::vector<art::SceneryMesh>& StageBackdrop::meshes(const std::string& picture, int variant, float scale) {
    // Curves sampled about every 10 pixels as drawn, whatever the layer's scale.
    const int hundredths = static_cast<int>(std::lround(scale * 100.0f));
    // The key holds the rounded scale, so 0.499 and 0.501 share the entry for 50.
    auto key = std::make_tuple(picture, variant, hundredths);
    auto it = meshes_.find(key);
    if (it == meshes_.end()) {
        // Smaller layers get coarser curves: scale 0.5 gives a step of 0.5. The floor of 0.1 holds
        // the step to 2.5 and avoids a division by zero.
        const float step = 0.25f / std::max(static_cast<float>(hundredths) / 100.0f, 0.1f);
        it = meshes_.emplace(key, art::meshesOf(art::stageScenery(picture, variant), step)).first;
    }
    // References into a std::map stay valid when other entries are added, so paint can hold this
    // one while it works.
    return it->second;
}

void StageBackdrop::fillTile(const ParallaxLayer& layer, SceneObject& tile, int index, Images from, Distance distance) {
    const UiImage* image = imageAt(layer.stationOf(index), from);
    const bool shown = image != nullptr && image->color.a > 0.003f && image->sprite;
    // Without a usable image the name passed on is empty, which makes paint clear the tile's old
    // shapes.
    paint(tile, index, shown ? image->sprite.name : std::string(), shown ? image->color : Color{},
          image != nullptr ? image->layer : 0, distance);
}

void StageBackdrop::fillSkyline(const ParallaxLayer& layer, SceneObject& tile, int index, Distance distance) {
    const StageDef* stage = ground != nullptr ? findStage(ground->currentLevel) : nullptr;
    // Image 0 supplies only the draw layer here; its sprite and colour are not looked at.
    const UiImage* near = imageAt(layer.stationOf(index), {0, 1, 1});
    const bool shown = stage != nullptr && !stage->look.skyline.empty() && near != nullptr;
    paint(tile, index, shown ? std::string(stage->look.skyline) : std::string(), {1, 1, 1, 1},
          near != nullptr ? near->layer : 0, distance);
}

const Camera* StageBackdrop::cameraOf(const SceneObject& tile) {
    // Looking for the camera walks the whole scene: the one found is kept
    // while it shows.
    if (Camera* c = camera_.get(); c != nullptr && c->object().showing()) return c;
    camera_ = tile.scene() != nullptr ? tile.scene()->camera() : nullptr;
    return camera_.get();
}

void StageBackdrop::paint(SceneObject& tile, int index, const std::string& picture, Color colour, int drawLayer,
                          Distance distance) {
    tile.setLocalScale({distance.scale, distance.scale});
    // Neighbouring tiles take different shapes of the same picture.
    const uint32_t mixed = static_cast<uint32_t>(index) * 2654435761u;
    // The high half of the product picks the variant: index 1 gives 40503 before the remainder. A
    // negative index wraps to unsigned, so the result stays in range.
    const int variant = static_cast<int>((mixed >> 16) % static_cast<uint32_t>(art::kVariants));
    const std::vector<art::SceneryMesh> none;
    const std::vector<art::SceneryMesh>& parts = picture.empty() ? none : meshes(picture, variant, distance.scale);

    const Camera* camera = cameraOf(tile);
    const Color sky = camera != nullptr ? camera->background : Color{};

    // What the tile hides: its opaque piece running end to end whose lowest
    // crest is highest.
    TileCover& cover = tile.get<TileCover>() != nullptr ? *tile.get<TileCover>() : tile.add<TileCover>();
    // A refilled tile may still carry the cover of its last picture.
    cover.solid = false;

    // The tile's shapes are kept and filled again, one per piece.
    std::vector<PolygonShape*> shapes = tile.getAllInChildren<PolygonShape>();
    while (shapes.size() < parts.size()) shapes.push_back(&tile.add<PolygonShape>());
    for (size_t i = 0; i < shapes.size(); ++i) {
        PolygonShape& s = *shapes[i];
        // Shapes left over from a picture with more pieces are emptied, not removed, and serve
        // again later.
        if (i >= parts.size()) {
            s.setMesh({}, {});
            continue;
        }
        const art::SceneryMesh& m = parts[i];
        const float k = distance.haze;
        auto faded = [k](float v, float to) { return v + (to - v) * k; };
        // With haze 0.25, a channel of 0.8 against a sky of 0.4 becomes 0.7. Alpha is not mixed,
        // so haze never makes an opaque piece translucent.
        s.color = {faded(m.colour.r * colour.r, sky.r), faded(m.colour.g * colour.g, sky.g),
                   faded(m.colour.b * colour.b, sky.b), m.colour.a * colour.a};
        s.layer = drawLayer;
        s.setMesh(m.points, m.triangles);
        if (BackdropCover* c = this->cover.get()) s.setPoser(*c);
        if (s.color.a >= 1.0f && m.coverTop > m.coverFloor && (!cover.solid || m.coverTop > cover.top))
            cover.solid = true, cover.top = m.coverTop, cover.floor = m.coverFloor;
    }
}

}  // namespace rl
