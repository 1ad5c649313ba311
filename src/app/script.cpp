#include "app/script.hpp"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <sstream>

#include "app/pedals.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/scene.hpp"
#include "platform/core/scene_object.hpp"
#include "platform/ui/canvas_fit.hpp"
#include "platform/ui/ui_button.hpp"
#include "platform/ui/ui_router.hpp"

namespace rl {

namespace {

// Pointer ids of the script's own, apart from the mouse, the window's
// fingers and the autopilot: the two pedals, clicks and taps, the fingers of
// `touch` (from kScriptFingers up) and drags (from kScriptDrags up).
constexpr int kScriptAccelerator = 1 << 20;
constexpr int kScriptBrake = (1 << 20) + 1;
constexpr int kScriptTap = (1 << 20) + 2;
constexpr int kScriptFingers = (1 << 20) + 1000;
constexpr int kScriptDrags = (1 << 20) + 100000;
constexpr int kMaxFinger = 9999;
constexpr int kMaxDragFrames = 1000000;

std::optional<Key> keyNamed(const std::string& s) {
    if (s == "right") return Key::Right;
    if (s == "left") return Key::Left;
    if (s == "down") return Key::Down;
    if (s == "b") return Key::B;
    if (s == "escape") return Key::Escape;
    if (s == "backspace") return Key::Backspace;
    return std::nullopt;
}

const PedalHandlers& pedalNamed(const std::string& s) { return s == "accelerator" ? kAcceleratorPedal : kBrakePedal; }

int pointerFor(const std::string& pedal) { return pedal == "accelerator" ? kScriptAccelerator : kScriptBrake; }

// A finite number, the whole word.
bool parseNumber(const std::string& s, float& out) {
    const char* begin = s.c_str();
    char* end = nullptr;
    const double v = std::strtod(begin, &end);
    if (end == begin || *end != '\0' || !std::isfinite(v) || std::fabs(v) > 1e7) return false;
    out = static_cast<float>(v);
    return true;
}

bool parseInt(const std::string& s, int lo, int hi, int& out) {
    auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && ptr == s.data() + s.size() && out >= lo && out <= hi;
}

void send(Engine& engine, PointerEvent::Kind kind, int pointer, Vec2 window) {
    const Vec2 canvas = outputToCanvas(engine.windowFit(), window);
    engine.ui().dispatch(*engine.scene(), {kind, pointer, canvas});
}

// "button Canvas/Start (OnStartPress) is covered by panel Canvas/Popup"
std::string unreachable(const UiTarget& t, const std::string& handler) {
    return "button " + t.button->object().path() + " (" + handler + ") " + UiRouter::whyUnreachable(t);
}

}  // namespace

std::optional<ScriptError> parseScript(std::istream& in, const std::string& fileName, Script& out) {
    out.fileName = fileName;
    out.commands.clear();
    std::string raw;
    int lineNo = 0;
    uint64_t lastFrame = 0;
    auto fail = [&](const std::string& what) {
        return ScriptError{fileName + ":" + std::to_string(lineNo) + ": " + what};
    };
    while (std::getline(in, raw)) {
        ++lineNo;
        if (auto hash = raw.find('#'); hash != std::string::npos) raw.erase(hash);
        std::istringstream words(raw);
        std::vector<std::string> w;
        for (std::string t; words >> t;) w.push_back(t);
        if (w.empty()) continue;

        ScriptCommand c;
        c.line = lineNo;
        const std::string& f = w[0];
        auto [ptr, ec] = std::from_chars(f.data(), f.data() + f.size(), c.frame);
        if (ec != std::errc() || ptr != f.data() + f.size()) return fail("expected a frame number, got '" + f + "'");
        if (c.frame < lastFrame) return fail("frame " + f + " comes before frame " + std::to_string(lastFrame));
        lastFrame = c.frame;
        if (w.size() < 2) return fail("a command must follow the frame number");

        const std::string& cmd = w[1];
        auto expectArgs = [&](size_t n) { return w.size() == 2 + n; };
        if (cmd == "hold" || cmd == "release") {
            if (!expectArgs(1) || (w[2] != "accelerator" && w[2] != "brake"))
                return fail(cmd + " takes accelerator or brake");
            c.kind = cmd == "hold" ? ScriptCommand::Kind::Hold : ScriptCommand::Kind::Release;
            c.arg = w[2];
        } else if (cmd == "key") {
            if (!expectArgs(2) || (w[2] != "down" && w[2] != "up")) return fail("key takes down or up and a key name");
            auto k = keyNamed(w[3]);
            if (!k) return fail("unknown key '" + w[3] + "' (right, left, down, b, escape, backspace)");
            c.kind = w[2] == "down" ? ScriptCommand::Kind::KeyDown : ScriptCommand::Kind::KeyUp;
            c.key = *k;
        } else if (cmd == "click") {
            if (!expectArgs(1)) return fail("click takes one handler name");
            c.kind = ScriptCommand::Kind::Click;
            c.arg = w[2];
        } else if (cmd == "tap") {
            if (!expectArgs(2) || !parseNumber(w[2], c.at.x) || !parseNumber(w[3], c.at.y))
                return fail("tap takes a window point X Y");
            c.kind = ScriptCommand::Kind::Tap;
        } else if (cmd == "touch") {
            if (!expectArgs(4) || (w[2] != "down" && w[2] != "move" && w[2] != "up"))
                return fail("touch takes down, move or up, a finger ID and a window point X Y");
            if (!parseInt(w[3], 0, kMaxFinger, c.finger))
                return fail("touch: finger ID must be a whole number from 0 to " + std::to_string(kMaxFinger));
            if (!parseNumber(w[4], c.at.x) || !parseNumber(w[5], c.at.y)) return fail("touch takes a window point X Y");
            c.kind = ScriptCommand::Kind::Touch;
            c.touch = w[2] == "down" ? PointerEvent::Kind::Down
                      : w[2] == "up" ? PointerEvent::Kind::Up
                                     : PointerEvent::Kind::Move;
        } else if (cmd == "drag") {
            if (!expectArgs(5) || !parseNumber(w[2], c.at.x) || !parseNumber(w[3], c.at.y) ||
                !parseNumber(w[4], c.to.x) || !parseNumber(w[5], c.to.y))
                return fail("drag takes two window points X1 Y1 X2 Y2 and a number of frames");
            if (!parseInt(w[6], 1, kMaxDragFrames, c.frames))
                return fail("drag: FRAMES must be a whole number from 1 to " + std::to_string(kMaxDragFrames));
            c.kind = ScriptCommand::Kind::Drag;
        } else if (cmd == "ad") {
            if (!expectArgs(1) || (w[2] != "watch" && w[2] != "close")) return fail("ad takes watch or close");
            c.kind = ScriptCommand::Kind::Ad;
            c.arg = w[2];
        } else if (cmd == "quit") {
            if (!expectArgs(0)) return fail("quit takes nothing");
            c.kind = ScriptCommand::Kind::Quit;
        } else {
            return fail("unknown command '" + cmd + "'");
        }
        out.commands.push_back(std::move(c));
    }
    return std::nullopt;
}

std::string ScriptPlayer::where(const ScriptCommand& c) const {
    return script_.fileName + ":" + std::to_string(c.line) + ": ";
}

std::optional<ScriptError> ScriptPlayer::runFrame(Engine& engine, uint64_t frame) {
    moveDrags(engine, frame);
    while (next_ < script_.commands.size() && script_.commands[next_].frame <= frame) {
        const ScriptCommand& c = script_.commands[next_++];
        if (auto err = play(engine, c, frame)) return err;
    }
    return std::nullopt;
}

void ScriptPlayer::moveDrags(Engine& engine, uint64_t frame) {
    // A drag started on frame s is at step k/FRAMES of its way on frame s + k
    // and lifts at its end.
    for (auto it = drags_.begin(); it != drags_.end();) {
        const uint64_t k = frame - it->start;
        if (k == 0) {
            ++it;
            continue;
        }
        if (k >= static_cast<uint64_t>(it->frames)) {
            send(engine, PointerEvent::Kind::Move, it->pointer, it->to);
            send(engine, PointerEvent::Kind::Up, it->pointer, it->to);
            it = drags_.erase(it);
            continue;
        }
        const float f = static_cast<float>(k) / static_cast<float>(it->frames);
        send(engine, PointerEvent::Kind::Move, it->pointer, it->from + (it->to - it->from) * f);
        ++it;
    }
}

std::optional<ScriptError> ScriptPlayer::play(Engine& engine, const ScriptCommand& c, uint64_t frame) {
    Scene& scene = *engine.scene();
    using K = ScriptCommand::Kind;
    switch (c.kind) {
        case K::Hold: {
            const UiTarget t = pressPedal(engine, pedalNamed(c.arg), pointerFor(c.arg));
            if (!t.button) return ScriptError{where(c) + "no " + c.arg + " pedal in scene " + scene.name()};
            if (!t.reachable)
                return ScriptError{where(c) + "hold " + c.arg + ": " + unreachable(t, pedalNamed(c.arg).down)};
            break;
        }
        case K::Release:
            if (!releasePedal(engine, pedalNamed(c.arg), pointerFor(c.arg)))
                return ScriptError{where(c) + "no " + c.arg + " pedal in scene " + scene.name()};
            break;
        case K::KeyDown:
            engine.input().press(c.key);
            break;
        case K::KeyUp:
            engine.input().release(c.key);
            break;
        case K::Click: {
            // A control that acts as the finger goes down (the booster) has
            // no press handler: its down handler names it instead.
            UiTarget t = UiRouter::target(scene, c.arg, UiRouter::Which::Press);
            if (!t.button) t = UiRouter::target(scene, c.arg, UiRouter::Which::Down);
            if (!t.button)
                return ScriptError{where(c) + "no showing button with handler " + c.arg + " in scene " + scene.name()};
            if (!t.reachable) return ScriptError{where(c) + "click " + c.arg + ": " + unreachable(t, c.arg)};
            const Vec2 centre = t.rect.centre();
            engine.ui().dispatch(scene, {PointerEvent::Kind::Down, kScriptTap, centre});
            engine.ui().dispatch(scene, {PointerEvent::Kind::Up, kScriptTap, centre});
            break;
        }
        case K::Tap:
            send(engine, PointerEvent::Kind::Down, kScriptTap, c.at);
            send(engine, PointerEvent::Kind::Up, kScriptTap, c.at);
            break;
        case K::Touch: {
            const bool down = fingersDown_.count(c.finger) > 0;
            if (c.touch == PointerEvent::Kind::Down && down)
                return ScriptError{where(c) + "finger " + std::to_string(c.finger) + " is already down"};
            if (c.touch != PointerEvent::Kind::Down && !down)
                return ScriptError{where(c) + "finger " + std::to_string(c.finger) + " is not down"};
            if (c.touch == PointerEvent::Kind::Down) fingersDown_.insert(c.finger);
            if (c.touch == PointerEvent::Kind::Up) fingersDown_.erase(c.finger);
            send(engine, c.touch, kScriptFingers + c.finger, c.at);
            break;
        }
        case K::Drag: {
            const int pointer = kScriptDrags + nextDrag_++;
            send(engine, PointerEvent::Kind::Down, pointer, c.at);
            drags_.push_back({pointer, c.at, c.to, frame, c.frames});
            break;
        }
        case K::Ad:
            if (!answerAd || !answerAd(c.arg == "watch")) return ScriptError{where(c) + "no full-screen ad is showing"};
            break;
        case K::Quit:
            engine.quit();
            break;
    }
    return std::nullopt;
}

}  // namespace rl
