#include "terrain/ground_manager.hpp"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "catalogue/stages.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/random.hpp"
#include "platform/core/scene.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/terrain_shape.hpp"
#include "platform/store/prefs_store.hpp"
#include "platform/ui/ui_image.hpp"
#include "progress/store_keys.hpp"
#include "terrain/instantiate_new_ground.hpp"

namespace rl {

namespace {

constexpr Color kClear{1, 1, 1, 0};
constexpr Color kOpaqueWhite{1, 1, 1, 1};

void clearImages(const std::vector<UiImage*>& images) {
    const size_t n = std::min<size_t>(images.size(), GroundManager::kThemedImages);
    for (size_t i = 0; i < n; ++i) images[i]->color = kClear;
}

}  // namespace

SceneObject& GroundManager::makeSegment(const SceneObject& from, float x, SceneObject* previous) {
    SceneObject& seg = scene().instantiate(from);
    seg.setPosition({x, 0.0f, 0.0f});
    // Those gone from the scene read empty; they need not be kept.
    std::erase_if(laid_, [](const Ref<SceneObject>& s) { return !s; });
    laid_.push_back(&seg);
    ++laidCount_;
    if (auto* trigger = seg.getInChildren<InstantiateNewGround>()) trigger->previousGround = previous;
    return seg;
}

void GroundManager::onBegin() {
    assert(!groundTemplates.empty());
    SceneObject& first = makeSegment(*groundTemplates[0], 0.0f, Starter);
    InstantiateAtX = kSegmentLength;
    startLook(first);
}

void GroundManager::InsantiateNewGround(SceneObject* previous) {
    const int k = engine().random().range(0, static_cast<int>(groundTemplates.size()));
    SceneObject& seg =
        makeSegment(*groundTemplates[static_cast<size_t>(k)], static_cast<float>(InstantiateAtX), previous);
    // With no stage look chosen (an unknown stage id) a segment keeps the
    // profile of its template rather than drawing nothing.
    if (TerrainShape* shape = seg.get<TerrainShape>(); shape != nullptr && currentTexture != nullptr)
        shape->setProfile(currentTexture);
    InstantiateAtX += kSegmentLength;
    chainedLook(seg);
    // The trigger that asked destroys the ground behind `previous` next:
    // from now on `previous` is the oldest live segment (the first firing,
    // from the segment at x = 0, takes the Starter away).
    if (previous != nullptr) {
        if (BackWall != nullptr) {
            BackWall->setPosition({previous->position().x, 0.0f, 0.0f});
            BackWall->show();
        }
    }
}

bool GroundManager::surfaceNear(float x, float& groundX, float& height) const {
    // Asked every frame: the pieces are looked at where they are kept, the
    // laid segments (oldest first), the starter ground, then the back wall.
    bool found = false;
    float best = 0.0f;
    const auto consider = [&](const SceneObject* g) {
        if (g == nullptr) return;  // a destroyed segment, or the starter ground once gone
        const TerrainShape* shape = g->get<TerrainShape>();
        if (shape == nullptr || shape->controlPoints().size() < 2) return;
        const Vec3 at = g->position();
        const float left = at.x + shape->controlPoints().front().x;
        const float right = at.x + shape->controlPoints().back().x;
        const float onIt = std::clamp(x, left, right);
        const float off = std::fabs(x - onIt);
        if (found && off >= best) return;
        found = true;
        best = off;
        groundX = onIt;
        height = at.y + shape->heightAt(onIt - at.x);
    };
    for (const SceneObject* s : laid_) consider(s);
    consider(Starter.get());
    if (BackWall != nullptr && BackWall->showing()) consider(BackWall.get());
    return found;
}

std::vector<SceneObject*> GroundManager::segments() const {
    std::vector<SceneObject*> out;
    // Oldest first, which is also the order of x; a destroyed one reads empty.
    for (SceneObject* s : laid_)
        if (s != nullptr) out.push_back(s);
    return out;
}

std::string_view GroundManager::picture(const StageBackgrounds& backgrounds, bool opening) {
    if (opening && !backgrounds.opening.empty()) return backgrounds.opening;
    const ShortList<std::string_view, kMaxStagePictures>& from = backgrounds.pictures;
    assert(!from.empty());
    if (from.empty()) return {};
    if (!backgrounds.drawnAtRandom) return from[0];
    return from[static_cast<size_t>(engine().random().range(0, static_cast<int>(from.size())))];
}

bool GroundManager::themeImages(const std::vector<UiImage*>& images, SceneObject* first) {
    const StageDef* stage = findStage(currentLevel);
    if (stage == nullptr) return false;
    const StageLook& look = stage->look;
    const size_t n = std::min<size_t>(images.size(), kThemedImages);
    if (look.tinted) {
        if (n > 0) images[0]->color = look.tintNear;
        if (n > 1) images[1]->color = look.tintFar;
    }
    if (first != nullptr && cam != nullptr) cam->setBackgroundColor(look.sky);
    if (first != nullptr) {
        currentTexture = &stage->ground;
        if (TerrainShape* shape = first->get<TerrainShape>()) shape->setProfile(currentTexture);
    }
    // Each picture image is made opaque white, then given its picture; a
    // picture drawn at random is drawn for that image alone, at that moment.
    const bool sky = stage->backgrounds.layers == BackgroundLayers::Sky;
    const size_t from = sky ? kFirstSkyImage : kFirstSceneryImage;
    const size_t to = sky ? kThemedImages : kFirstSkyImage;
    for (size_t i = from; i < to; ++i) {
        const std::string_view name = picture(stage->backgrounds, first != nullptr && i == from);
        if (i >= n) continue;
        images[i]->color = kOpaqueWhite;
        images[i]->sprite = {std::string(name)};
    }
    return true;
}

void GroundManager::startLook(SceneObject& first) {
    const std::vector<UiImage*> images = first.getAllInChildren<UiImage>();
    currentLevel = engine().prefs().GetString(key::stage);
    clearImages(images);
    themeImages(images, &first);
    // The Starter lies before the first segment and is drawn like it.
    if (Starter != nullptr && currentTexture != nullptr)
        if (TerrainShape* shape = Starter->get<TerrainShape>()) shape->setProfile(currentTexture);
    if (BackWall != nullptr && currentTexture != nullptr)
        if (TerrainShape* shape = BackWall->get<TerrainShape>()) shape->setProfile(currentTexture);
}

void GroundManager::chainedLook(SceneObject& segment) {
    const std::vector<UiImage*> images = segment.getAllInChildren<UiImage>();
    clearImages(images);
    themeImages(images, nullptr);
}

}  // namespace rl
