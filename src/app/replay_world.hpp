#pragma once
// A recorded run driven again in a world of its own, beside the game: its own
// engine and "Gameplay" scene, its own store filled from the recording's
// header, its own random numbers and ads, no sound. It is fed the recording's
// presses, keys and ad answers frame by frame as --replay feeds them, so that
// its vehicle goes exactly where the recorded one went. It touches nothing of
// the game's: it shares no store, scene, physics world, random numbers, sound
// or ads with it, and what it wins is stored nowhere.
//
// The ghost of the best run is one, built unseen (GameAssets::unseen: nothing
// of it is drawn but its vehicle, by the player's scene), in which what only
// shows runs no frames (Engine::setFrameFilter); "watch again" is another,
// whose scene is drawn as it is. Each frame checks the recording's
// pedal and time lines as a replay does: a run that goes otherwise here (made
// by another build of the game) ends where it parted.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "ads/house_ads.hpp"
#include "app/script.hpp"
#include "platform/audio/audio_out.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"
#include "platform/core/ref.hpp"
#include "platform/store/prefs_store.hpp"
#include "scenes/game_assets.hpp"
#include "vehicle/ghost_car.hpp"

namespace rl {

class distanceCalculator;

class ReplayWorld : SceneListener {
public:
    // `script` and `header`: the run, read whole. `assets`: how its scene is
    // built (unseen for a ghost); they outlive the world.
    ReplayWorld(Script script, const RecordingHeader& header, const GameAssets& assets);
    ReplayWorld(const ReplayWorld&) = delete;
    ReplayWorld& operator=(const ReplayWorld&) = delete;

    // Runs the run's next frame. False once the run has ended: its last
    // frame ran, its scene was left, or it went otherwise than recorded.
    bool step();
    bool ended() const { return ended_; }
    // Why it ended before its last frame, if it did.
    const std::string& parted() const { return parted_; }
    // Frames of the run played so far.
    uint64_t frames() const { return frame_; }

    struct Poses {
        GhostCar::Pose body, frontWheel, backWheel;
        float distance = 0.0f;  // metres, as the run's distance read-out had it
    };
    // Where its vehicle is after the last frame that ran in its run.
    const Poses& poses() const { return poses_; }
    const std::string& vehicle() const { return vehicle_; }

    Engine& engine() { return engine_; }
    // The run's scene, as long as the run is on.
    Scene* scene() { return left_ ? nullptr : engine_.scene(); }

private:
    void readPoses();
    void sceneLeaving(Scene&) override { left_ = true; }
    void sceneBuilding(const std::string&) override {}

    Log log_{false};
    PrefsStore prefs_;
    SilentAudio audio_;
    const GameAssets& assets_;
    Engine engine_;
    std::unique_ptr<HouseAdService> ads_;
    ScriptPlayer player_;
    std::optional<ScriptError> error_;
    bool left_ = false;  // the run's scene has been left
    uint64_t frame_ = 0;
    bool ended_ = false;
    std::string parted_;
    std::string vehicle_;
    Poses poses_;
    // Found once: a run's live vehicle stays the same object all through it.
    Ref<SceneObject> body_, frontWheel_, backWheel_;
    Ref<distanceCalculator> distance_;
};

}  // namespace rl
