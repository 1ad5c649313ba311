#pragma once
// A real "Gameplay" run whose sound output keeps a record of what it was
// asked to play and how loud and fast, for the tests of what a run sounds
// and looks like.

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "ads/house_ads.hpp"
#include "content/sound/sound_bank.hpp"
#include "platform/audio/audio_out.hpp"
#include "platform/audio/sound_clip.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"
#include "platform/core/scene.hpp"
#include "platform/physics/body_2d.hpp"
#include "platform/store/prefs_store.hpp"
#include "scenes/game_assets.hpp"
#include "scenes/scenes.hpp"

namespace rl::test {

// Every start of a clip, and where each voice's gain and rate stand now.
class ListeningAudio final : public AudioOut {
public:
    struct Voice {
        std::string clip;
        float gain = 1.0f;
        float rate = 1.0f;
        bool varying = false;
        bool live = true;
    };
    std::map<int, Voice> voices;

    int play(const SoundClip& clip, bool) override { return start(clip, 1.0f, 1.0f, false); }
    int playAtGain(const SoundClip& clip, bool, float gain) override { return start(clip, gain, 1.0f, false); }
    int playVarying(const SoundClip& clip, float rate, float gain) override { return start(clip, gain, rate, true); }
    void vary(int voice, float rate, float gain) override {
        if (auto it = voices.find(voice); it != voices.end()) it->second.rate = rate, it->second.gain = gain;
    }
    void stop(int voice) override {
        if (auto it = voices.find(voice); it != voices.end()) it->second.live = false;
    }
    bool playing(int voice) const override {
        auto it = voices.find(voice);
        return it != voices.end() && it->second.live;
    }

    // The voices of a clip, oldest first.
    std::vector<const Voice*> of(const std::string& clip) const {
        std::vector<const Voice*> out;
        for (const auto& [id, v] : voices)
            if (v.clip == clip) out.push_back(&v);
        return out;
    }
    // The one voice of a clip still playing, or null.
    const Voice* live(const std::string& clip) const {
        for (const auto& [id, v] : voices)
            if (v.clip == clip && v.live) return &v;
        return nullptr;
    }

private:
    int start(const SoundClip& clip, float gain, float rate, bool varying) {
        voices[++last_] = {clip.name, gain, rate, varying, true};
        return last_;
    }
    int last_ = 0;
};

struct FeelRun {
    Log log{false};
    PrefsStore prefs;
    ListeningAudio audio;
    Engine engine{prefs, log, audio, 12345};
    HouseAdService ads{engine};
    SoundBank sounds{false};
    GameAssets assets;
    SceneObject* vehicle = nullptr;

    // `prepare` sees the store before the run starts; the run then plays
    // 1.5 s, by when the vehicle has settled on its wheels.
    explicit FeelRun(const std::function<void(PrefsStore&)>& prepare = {}) {
        log.setCapture(true);
        if (prepare) prepare(prefs);
        assets.sounds = &sounds;
        engine.setAds(ads);
        engine.registerScene("Gameplay", [this](Scene& s) { buildGameplayScene(s, assets); });
        engine.loadScene("Gameplay");
        frames(90);
        vehicle = scene().findWithTag("Player");
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.frame(1.0 / 60.0);
    }
    Scene& scene() { return *engine.scene(); }
    bool frozen() const { return const_cast<Engine&>(engine).time().timeScale() == 0.0f; }
    Body2D& body() { return *vehicle->get<Body2D>(); }
    // Lifts the vehicle by `metres`, level and at rest, to fall from there.
    void lift(float metres) {
        const Vec3 p = vehicle->position();
        vehicle->setPosition({p.x, p.y + metres, 0.0f});
        vehicle->setRotation(0.0f);
        body().setLinearVelocity({0.0f, 0.0f});
        body().setAngularVelocity(0.0f);
    }
};

}  // namespace rl::test
