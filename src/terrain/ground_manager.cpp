#include "terrain/ground_manager.hpp"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "platform/core/engine.hpp"
#include "platform/core/random.hpp"
#include "platform/core/scene.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/terrain_shape.hpp"
#include "platform/store/prefs_store.hpp"
#include "platform/ui/ui_image.hpp"
#include "terrain/instantiate_new_ground.hpp"
#include "progress/store_keys.hpp"

namespace rl {

namespace {

struct StageLook {
    const char* id;
    Color image0, image1, camera;
    int profile;
};

// Colours as red, green, blue; the moon's two colour layers stay clear.
const StageLook kStages[] = {
    {"hills", {0.7882f, 0.9019f, 0.9803f, 1}, {0.9725f, 0.9921f, 0.996f, 1}, {0.483f, 0.917f, 1.0f, 1}, 0},
    {"desert", {0.9803f, 0.6039f, 0.2352f, 1}, {0.996f, 0.7098f, 0.3921f, 1}, {0.9921f, 0.7098f, 0.3921f, 1}, 1},
    {"road", {0.7882f, 0.9019f, 0.9803f, 1}, {0.9725f, 0.9921f, 0.996f, 1}, {0.741f, 0.937f, 0.895f, 1}, 2},
    {"moon", {}, {}, {0.0117f, 0.0235f, 0.2588f, 1}, 3},
    {"terrain", {0.0196f, 0.0705f, 0.1647f, 1}, {0.3215f, 0.6431f, 0.8196f, 1}, {1.0f, 0.902f, 0.853f, 1}, 4},
    {"rocky", {1.0f, 0.3921f, 0.0509f, 1}, {1.0f, 0.9411f, 0.5725f, 1}, {1.0f, 0.902f, 0.853f, 1}, 5},
    {"snow", {0.2627f, 0.7764f, 0.8588f, 1}, {0.2235f, 0.349f, 0.6078f, 1}, {0.2235f, 0.349f, 0.678f, 1}, 6},
};

const StageLook* lookOf(const std::string& id) {
    for (const StageLook& s : kStages)
        if (id == s.id) return &s;
    return nullptr;
}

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
    SceneObject& seg = makeSegment(*groundTemplates[static_cast<size_t>(k)], static_cast<float>(InstantiateAtX), previous);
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
    const std::vector<SceneObject*> laid = segments();
    std::vector<const SceneObject*> ground(laid.begin(), laid.end());
    if (Starter != nullptr) ground.push_back(Starter);  // empty once destroyed
    if (BackWall != nullptr && BackWall->showing()) ground.push_back(BackWall);
    bool found = false;
    float best = 0.0f;
    for (const SceneObject* g : ground) {
        const TerrainShape* shape = g->get<TerrainShape>();
        if (shape == nullptr || shape->controlPoints().size() < 2) continue;
        const Vec3 at = g->position();
        const float left = at.x + shape->controlPoints().front().x;
        const float right = at.x + shape->controlPoints().back().x;
        const float onIt = std::clamp(x, left, right);
        const float off = std::fabs(x - onIt);
        if (found && off >= best) continue;
        found = true;
        best = off;
        groundX = onIt;
        height = at.y + shape->heightAt(onIt - at.x);
    }
    return found;
}

std::vector<SceneObject*> GroundManager::segments() const {
    std::vector<SceneObject*> out;
    // Oldest first, which is also the order of x; a destroyed one reads empty.
    for (SceneObject* s : laid_)
        if (s != nullptr) out.push_back(s);
    return out;
}

const Sprite& GroundManager::pick(const std::vector<Sprite>& from, int firstEntry) {
    static const Sprite none;
    assert(static_cast<int>(from.size()) > firstEntry);
    if (static_cast<int>(from.size()) <= firstEntry) return none;
    return from[static_cast<size_t>(engine().random().range(firstEntry, static_cast<int>(from.size())))];
}

bool GroundManager::themeImages(const std::vector<UiImage*>& images, SceneObject* first) {
    const StageLook* look = lookOf(currentLevel);
    if (look == nullptr) return false;
    const size_t n = std::min<size_t>(images.size(), kThemedImages);
    auto entry = [](const std::vector<Sprite>& from, size_t e) -> const Sprite& {
        static const Sprite none;
        assert(from.size() > e);
        return from.size() > e ? from[e] : none;
    };
    auto picture = [&](size_t i, const Sprite& s) {
        if (i >= n) return;
        images[i]->color = kOpaqueWhite;
        images[i]->sprite = s;
    };
    const std::string& id = currentLevel;
    if (id != "moon") {
        if (n > 0) images[0]->color = look->image0;
        if (n > 1) images[1]->color = look->image1;
    }
    if (first != nullptr && cam != nullptr) cam->setBackgroundColor(look->camera);
    if (first != nullptr) {
        currentTexture = look->profile < static_cast<int>(textures.size()) ? textures[static_cast<size_t>(look->profile)] : nullptr;
        if (TerrainShape* shape = first->get<TerrainShape>()) shape->setProfile(currentTexture);
    }
    if (id == "hills" || id == "road") {
        for (size_t i = 2; i <= 4; ++i) picture(i, pick(genericBGs, 0));
    } else if (id == "desert") {
        for (size_t i = 2; i <= 4; ++i) picture(i, entry(desertBGs, 1));
    } else if (id == "moon") {
        for (size_t i = 5; i < kThemedImages; ++i) picture(i, pick(moonBGs, 0));
    } else if (id == "terrain") {
        for (size_t i = 2; i <= 4; ++i) picture(i, first != nullptr && i == 2 ? entry(terrainBGs, 0) : pick(terrainBGs, 1));
    } else if (id == "rocky") {
        for (size_t i = 2; i <= 4; ++i) picture(i, entry(genericBGs2, 0));
    } else if (id == "snow") {
        for (size_t i = 2; i <= 4; ++i) picture(i, entry(snowBGs, 1));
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
