#include "app/replay_world.hpp"

#include "app/frame_loop.hpp"
#include "app/unseen_frames.hpp"
#include "effects/camera_rig.hpp"
#include "platform/core/scene.hpp"
#include "platform/render/camera.hpp"
#include "platform/ui/anim_controller.hpp"
#include "platform/ui/canvas.hpp"
#include "run/distance_calculator.hpp"
#include "run/run_summary.hpp"
#include "scenes/scenes.hpp"
#include "shared/scene_names.hpp"
#include "vehicle/follow_object.hpp"
#include "vehicle/needle.hpp"
#include "vehicle/player_state.hpp"
#include "vehicle/speed.hpp"

namespace rl {

namespace {

PrefsStore& filled(PrefsStore& prefs, const RecordingHeader& header) {
    for (const auto& [key, value] : header.save) {
        if (const auto* i = std::get_if<int32_t>(&value))
            prefs.SetInt(IntKey(key), *i);
        else
            prefs.SetString(StringKey(key), std::get<std::string>(value));
    }
    return prefs;
}

HouseAdSettings adsOf(const RecordingHeader& header) {
    HouseAdSettings s;
    const std::optional<double> loads = header.adLoadSeconds;
    s.interstitialLoadSeconds = header.adFill == "none" ? std::nullopt : loads;
    s.rewardedLoadSeconds = header.adFill == "all" ? loads : std::nullopt;
    return s;
}

GhostCar::Pose poseOf(const SceneObject& o) { return {o.position().xy(), o.rotation()}; }

template <class T>
bool is(const Component& c) {
    return c.isKind(&kKindKey<T>);
}

// Whether a component's frames run in a world nobody sees. Left out is what
// only shows, whose frames no body, collider, store value, clock, random
// number, delayed call or press depends on: the stop panels' figures, the
// speed and the needle, the camera's rig and the camera's follow of it, and
// the animations of things in the world (the pickups going, the wheels'
// dirt), which draw nothing a press can meet.
bool runsFramesUnseen(const Component& c) {
    if (is<RunSummary>(c) || is<speed>(c) || is<Needle>(c) || is<CameraRig>(c)) return false;
    if (is<followObject>(c)) return c.object().get<Camera>() == nullptr;
    return runsFramesUndrawn(c);
}

}  // namespace

ReplayWorld::ReplayWorld(Script script, const RecordingHeader& header, const GameAssets& assets)
    : assets_(assets), engine_(filled(prefs_, header), log_, audio_, header.seed), player_(std::move(script), true) {
    engine_.random() = Random(header.seed, header.drawn);
    engine_.time().setTimeScale(header.timeScale);
    ads_ = std::make_unique<HouseAdService>(engine_, adsOf(header));
    engine_.setAds(*ads_);
    player_.answerAd = [this](bool watch) { return watch ? ads_->watchToEnd() : ads_->closeNow(); };
    // Only the run is driven; where its last press leads is not.
    engine_.registerScene(kGameplayScene, [this](Scene& s) { buildGameplayScene(s, assets_); });
    engine_.registerScene(kMainMenuScene, [](Scene&) {});
    engine_.registerScene(kSplashScene, [](Scene&) {});
    engine_.registerScene(kWatchAgainScene, [](Scene&) {});
    // Unseen, the UI is laid out only after the frames before those whose
    // lines press it: where the game laid it out for them.
    engine_.setLayoutAfterFrames(!assets_.unseen);
    if (assets_.unseen) engine_.setFrameFilter(runsFramesUnseen);
    engine_.setInputStep([this] {
        if (!error_) error_ = player_.runFrame(engine_, frame_);
    });
    // The recorded presses' canvas points are places on a canvas of the
    // recorded window's shape.
    engine_.setWindowSize(header.windowW, header.windowH);
    engine_.loadScene(header.scene == kGameplayScene ? kGameplayScene : kMainMenuScene);
    engine_.setSceneListener(this);
    if (header.scene != kGameplayScene) ended_ = true, parted_ = "not a run";
}

bool ReplayWorld::step() {
    if (ended_) return false;
    // The run's frames are those before its end line's: that frame is the
    // one whose press left the run (its press is not recorded), or the one
    // the game would have run next when it closed. Not run, so that the
    // run's scene stays to be seen as it was at its end.
    if (player_.end() && frame_ >= *player_.end()) {
        ended_ = true;
        return false;
    }
    engine_.frame(FrameLoop::kStep);
    if (!error_) error_ = player_.checkFrame(engine_, frame_);
    ++frame_;
    if (assets_.unseen && player_.actsAt(frame_)) engine_.layOut();
    if (left_) {
        ended_ = true;
        return false;
    }
    readPoses();
    if (error_) {
        ended_ = true;
        parted_ = error_->message;
    }
    return !ended_;
}

void ReplayWorld::readPoses() {
    if (!body_) {
        SceneObject* body = engine_.scene()->findWithTag("Player");
        if (!body) return;
        body_ = body;
        if (body->parent()) vehicle_ = body->parent()->name();
        frontWheel_ = body->find("FrontWheel");
        backWheel_ = body->find("BackWheel");
        if (SceneObject* main = engine_.scene()->find("MAIN")) distance_ = main->get<distanceCalculator>();
    }
    poses_.body = poseOf(*body_);
    if (frontWheel_) poses_.frontWheel = poseOf(*frontWheel_);
    if (backWheel_) poses_.backWheel = poseOf(*backWheel_);
    if (distance_) poses_.distance = distance_->DistanceCovered;
}

}  // namespace rl
