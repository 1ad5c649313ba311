#include "app/script.hpp"

#include <charconv>
#include <sstream>

#include "app/pedals.hpp"
#include "platform/engine.hpp"
#include "platform/scene.hpp"
#include "platform/ui_button.hpp"
#include "platform/ui_router.hpp"

namespace rl {

namespace {

// Pointer ids for the scripted pedals, apart from the mouse and any finger.
constexpr int kScriptAccelerator = 1 << 20;
constexpr int kScriptBrake = (1 << 20) + 1;

std::optional<Key> keyNamed(const std::string& s) {
    if (s == "right") return Key::Right;
    if (s == "left") return Key::Left;
    if (s == "down") return Key::Down;
    if (s == "b") return Key::B;
    if (s == "escape") return Key::Escape;
    if (s == "backspace") return Key::Backspace;
    return std::nullopt;
}

const PedalHandlers& pedalNamed(const std::string& s) {
    return s == "accelerator" ? kAcceleratorPedal : kBrakePedal;
}

int pointerFor(const std::string& pedal) { return pedal == "accelerator" ? kScriptAccelerator : kScriptBrake; }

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
        if (ec != std::errc() || ptr != f.data() + f.size())
            return fail("expected a frame number, got '" + f + "'");
        if (c.frame < lastFrame)
            return fail("frame " + f + " comes before frame " + std::to_string(lastFrame));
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
            if (!expectArgs(2) || (w[2] != "down" && w[2] != "up"))
                return fail("key takes down or up and a key name");
            auto k = keyNamed(w[3]);
            if (!k) return fail("unknown key '" + w[3] + "' (right, left, down, b, escape, backspace)");
            c.kind = w[2] == "down" ? ScriptCommand::Kind::KeyDown : ScriptCommand::Kind::KeyUp;
            c.key = *k;
        } else if (cmd == "click") {
            if (!expectArgs(1)) return fail("click takes one handler name");
            c.kind = ScriptCommand::Kind::Click;
            c.arg = w[2];
        } else if (cmd == "ad") {
            if (!expectArgs(1) || (w[2] != "watch" && w[2] != "close"))
                return fail("ad takes watch or close");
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
    while (next_ < script_.commands.size() && script_.commands[next_].frame <= frame) {
        const ScriptCommand& c = script_.commands[next_++];
        if (auto err = run(engine, c)) return err;
    }
    return std::nullopt;
}

std::optional<ScriptError> ScriptPlayer::run(Engine& engine, const ScriptCommand& c) {
    Scene& scene = *engine.scene();
    using K = ScriptCommand::Kind;
    switch (c.kind) {
        case K::Hold:
            if (!pressPedal(scene, pedalNamed(c.arg), pointerFor(c.arg)))
                return ScriptError{where(c) + "no " + c.arg + " pedal in scene " + scene.name()};
            break;
        case K::Release:
            if (!releasePedal(scene, pedalNamed(c.arg), pointerFor(c.arg)))
                return ScriptError{where(c) + "no " + c.arg + " pedal in scene " + scene.name()};
            break;
        case K::KeyDown:
            engine.input().press(c.key);
            break;
        case K::KeyUp:
            engine.input().release(c.key);
            break;
        case K::Click: {
            UiButton* b = UiRouter::findByHandler(scene, c.arg, UiRouter::Which::Press);
            if (!b)
                return ScriptError{where(c) + "no showing button with handler " + c.arg + " in scene " +
                                   scene.name()};
            b->click();
            break;
        }
        case K::Ad:
            if (!answerAd || !answerAd(c.arg == "watch"))
                return ScriptError{where(c) + "no full-screen ad is showing"};
            break;
        case K::Quit:
            engine.quit();
            break;
    }
    return std::nullopt;
}

}  // namespace rl
