#include "app/run_end_presses.hpp"

#include "platform/core/engine.hpp"
#include "platform/ui/ui_router.hpp"

namespace rl {

namespace {

// The pointer of these presses, apart from the mouse, fingers, scripts and
// the autopilot's thumbs on the pedals.
constexpr int kRunEndFinger = (1 << 21) + 2;

// A press at the centre of the showing button with that handler, when a
// press there reaches it. False when it does not.
bool tap(Engine& engine, const char* handler) {
    const UiTarget t = UiRouter::target(*engine.scene(), handler, UiRouter::Which::Press);
    if (!t.reachable) return false;
    engine.ui().dispatch(*engine.scene(), {PointerEvent::Kind::Down, kRunEndFinger, t.rect.centre()});
    engine.ui().dispatch(*engine.scene(), {PointerEvent::Kind::Up, kRunEndFinger, t.rect.centre()});
    return true;
}

}  // namespace

RunEndPresses::Press RunEndPresses::press(Engine& engine, const std::function<bool()>& watchAd) {
    if (watchAd && watchAd()) return Press::AdWatched;
    // The run's panels are up only while its time stands still.
    if (engine.time().timeScale() != 0.0f) return Press::None;
    if (tap(engine, "OnWatchYes")) return Press::Rescue;
    if (tap(engine, "OnContinueClick")) return Press::Continue;
    if (tap(engine, "OnReplay")) return Press::Replay;
    return Press::None;
}

const char* nameOf(RunEndPresses::Press press) {
    switch (press) {
        case RunEndPresses::Press::AdWatched:
            return "ad";
        case RunEndPresses::Press::Rescue:
            return "rescue";
        case RunEndPresses::Press::Continue:
            return "continue";
        case RunEndPresses::Press::Replay:
            return "replay";
        case RunEndPresses::Press::None:
            break;
    }
    return "";
}

}  // namespace rl
