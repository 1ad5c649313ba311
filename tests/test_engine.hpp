#pragma once
// A small engine for tests: in-memory store, silent audio, quiet log, a fixed
// seed, and a scene built by the test itself.

#include <functional>
#include <string>

#include "platform/audio/audio_out.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"
#include "platform/core/scene.hpp"
#include "platform/store/prefs_store.hpp"

namespace rl::test {

struct TestEngine {
    Log log{false};
    PrefsStore prefs;
    SilentAudio audio;
    Engine engine{prefs, log, audio, 12345};

    TestEngine() { log.setCapture(true); }

    // Registers and loads a scene built by `build`.
    Scene& load(const std::string& name, std::function<void(Scene&)> build) {
        engine.registerScene(name, std::move(build));
        engine.loadScene(name);
        return *engine.scene();
    }
    void frames(int n, double dt = 1.0 / 60.0) {
        for (int i = 0; i < n; ++i) engine.frame(dt);
    }
    Scene& scene() { return *engine.scene(); }
};

}  // namespace rl::test
