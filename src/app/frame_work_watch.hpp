#pragma once
// Counts, for the benchmark, what the game did in a frame that takes time of
// its own (FrameWork): ground segments laid, pictures painted and turned into
// textures, text rasterised, values written to the store, a scene entered,
// the press that ended a run, and whether the run stood still (a panel or an
// ad in front). It reads the counters each of them keeps,
// once when the frame begins and once when it ends, and hears of scene
// changes as one of the engine's scene listeners.

#include <cstdint>
#include <string>

#include "app/benchmark.hpp"
#include "platform/core/engine.hpp"

namespace rl {

class GroundManager;
class SpriteLibrary;
class Video;

class FrameWorkWatch : public SceneListener {
public:
    // `video` is null headless, where nothing is drawn.
    FrameWorkWatch(Engine& engine, const SpriteLibrary& sprites, const Video* video);

    void frameBegins();
    // `runEndPress`: what was pressed this frame for the next run, or "".
    FrameWork frameEnds(const char* runEndPress);

    void sceneLeaving(Scene& scene) override;
    void sceneBuilding(const std::string& name) override;

private:
    struct Counts {
        int segments = 0;
        int pictures = 0;
        int textures = 0;
        int texts = 0;
        uint64_t storeWrites = 0;
    };
    Counts now();

    Engine& engine_;
    const SpriteLibrary& sprites_;
    const Video* video_;
    Counts before_;
    const char* built_ = nullptr;    // the scene built since the frame began
    const char* entered_ = nullptr;  // the scene whose first frame this is
    // The run's ground, looked up once a scene.
    bool lookForGround_ = true;
    const GroundManager* ground_ = nullptr;
};

}  // namespace rl
