#include "app/frame_work_watch.hpp"

#include <algorithm>
#include <string>

#include "platform/ads/ad_service.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/scene.hpp"
#include "platform/render/sdl/video.hpp"
#include "platform/render/sprite_library.hpp"
#include "platform/store/prefs_store.hpp"
#include "shared/scene_names.hpp"
#include "terrain/ground_manager.hpp"

namespace rl {

namespace {

// The scene's name as a constant that outlives it.
const char* sceneName(const std::string& scene) {
    for (const char* name : {kSplashScene, kMainMenuScene, kGameplayScene, kWatchAgainScene})
        if (scene == name) return name;
    return "another";
}

}  // namespace

FrameWorkWatch::FrameWorkWatch(Engine& engine, const SpriteLibrary& sprites, const Video* video)
    : engine_(engine), sprites_(sprites), video_(video) {}

FrameWorkWatch::Counts FrameWorkWatch::now() {
    Counts c;
    if (lookForGround_ && engine_.scene()) {
        lookForGround_ = false;
        const auto grounds = engine_.scene()->getAll<GroundManager>();
        ground_ = grounds.empty() ? nullptr : grounds.front();
    }
    if (ground_) c.segments = ground_->laidCount();
    c.pictures = sprites_.paintedWhenAsked();
    if (video_) {
        const Video::Work w = video_->work();
        c.textures = w.texturesMade;
        c.texts = w.textsRasterised;
    }
    c.storeWrites = engine_.prefs().writes();
    return c;
}

void FrameWorkWatch::sceneLeaving(Scene&) {
    ground_ = nullptr;
    lookForGround_ = true;
}

void FrameWorkWatch::sceneBuilding(const std::string& name) {
    ground_ = nullptr;
    lookForGround_ = true;
    built_ = sceneName(name);
}

void FrameWorkWatch::frameBegins() {
    before_ = now();
    // A scene is built at the end of a frame (or before the first): its
    // first frame is the next one, where its objects begin.
    entered_ = built_;
    built_ = nullptr;
}

FrameWork FrameWorkWatch::frameEnds(const char* runEndPress) {
    const Counts after = now();
    FrameWork w;
    // In the frame a scene is left the count is the new ground's, still 0.
    w.segmentsLaid = std::max(0, after.segments - before_.segments);
    w.picturesPainted = after.pictures - before_.pictures;
    w.texturesMade = after.textures - before_.textures;
    w.textsRasterised = after.texts - before_.texts;
    w.storeWrites = static_cast<int>(after.storeWrites - before_.storeWrites);
    w.sceneEntered = entered_;
    w.runEndPress = runEndPress;
    w.frozen = engine_.time().timeScale() == 0.0f || engine_.ads().covering();
    return w;
}

}  // namespace rl
