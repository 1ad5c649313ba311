#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/audio/audio_out.hpp"
#include "platform/audio/audio_player.hpp"
#include "platform/audio/sound_clip.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"
#include "platform/core/scene.hpp"
#include "platform/store/prefs_store.hpp"

namespace rl {
namespace {

// An output that keeps a journal of what it was asked and reports a voice as
// playing until it is stopped.
class RecordingAudio final : public AudioOut {
public:
    std::vector<std::string> journal;

    int play(const SoundClip& clip, bool loop) override {
        ++last_;
        journal.push_back("play " + clip.name + (loop ? " loop" : "") + " -> " + std::to_string(last_));
        live_.push_back(last_);
        return last_;
    }
    void stop(int voice) override {
        journal.push_back("stop " + std::to_string(voice));
        std::erase(live_, voice);
    }
    bool playing(int voice) const override { return std::find(live_.begin(), live_.end(), voice) != live_.end(); }
    int playAtGain(const SoundClip& clip, bool loop, float gain) override {
        const int v = play(clip, loop);
        journal.back() += " at " + level(gain);
        return v;
    }
    int playVarying(const SoundClip& clip, float rate, float gain) override {
        const int v = play(clip, true);
        journal.back() += " varying " + level(rate) + " " + level(gain);
        return v;
    }
    void vary(int voice, float rate, float gain) override {
        journal.push_back("vary " + std::to_string(voice) + " " + level(rate) + " " + level(gain));
    }

private:
    static std::string level(float v) { return std::to_string(static_cast<int>(std::lround(v * 100.0f))) + "%"; }

    int last_ = 0;
    std::vector<int> live_;
};

// Clips with lengths only, as a silent sound bank makes them.
const SoundClip kCoin{"coin", 0.35, {}};
const SoundClip kMusic{"music", 32.0, {}};

struct Fixture {
    Log log{false};
    PrefsStore prefs;
    RecordingAudio audio;
    Engine engine{prefs, log, audio, 7};
    AudioPlayer* player = nullptr;
    SceneObject* holder = nullptr;

    // A scene with one object carrying a player of `clip`, plus an empty
    // scene to leave to.
    explicit Fixture(const SoundClip* clip, bool loop = false, bool playOnBegin = false) {
        engine.registerScene("S", [=, this](Scene& s) {
            holder = &s.addRoot("Music");
            player = &holder->add<AudioPlayer>();
            player->setClip(clip);
            player->loop = loop;
            player->playOnBegin = playOnBegin;
        });
        engine.registerScene("Other", [](Scene& s) { s.addRoot("x"); });
        engine.loadScene("S");
    }
    void frames(int n, double dt = 1.0 / 60.0) {
        for (int i = 0; i < n; ++i) engine.frame(dt);
    }
};

TEST(AudioPlayer, PlayStartsTheClipAndStopStopsThatVoice) {
    Fixture f(nullptr);
    f.player->setClip(&kCoin);
    f.frames(1);
    f.player->play();
    EXPECT_TRUE(f.player->isPlaying());
    f.player->stop();
    EXPECT_FALSE(f.player->isPlaying());
    EXPECT_EQ(f.audio.journal, (std::vector<std::string>{"play coin -> 1", "stop 1"}));
    // Stopping again has no voice left to stop.
    f.player->stop();
    EXPECT_EQ(f.audio.journal.size(), 2u);
}

TEST(AudioPlayer, PlayingAgainStopsThePreviousVoiceFirst) {
    Fixture f(&kMusic, /*loop=*/true);
    f.frames(1);
    f.player->play();
    f.player->play();
    EXPECT_EQ(f.audio.journal, (std::vector<std::string>{"play music loop -> 1", "stop 1", "play music loop -> 2"}));
    EXPECT_TRUE(f.audio.playing(2));
    EXPECT_FALSE(f.audio.playing(1));
}

TEST(AudioPlayer, GainAndAVaryingRateReachTheOutput) {
    // A quieter one-shot starts at its gain; a varying loop starts at its rate
    // and gain and passes each new level on while it plays, and only then.
    Fixture thud(&kCoin);
    thud.frames(1);
    thud.player->gain = 0.4f;
    thud.player->play();
    EXPECT_EQ(thud.audio.journal, (std::vector<std::string>{"play coin -> 1 at 40%"}));

    Fixture engine(&kMusic);
    engine.frames(1);
    engine.player->varying = true;
    engine.player->setLevel(0.8f, 0.0f);  // not playing: kept for the start
    engine.player->play();
    engine.player->setLevel(1.6f, 0.5f);
    EXPECT_TRUE(engine.player->isPlaying()) << "a varying source loops";
    engine.player->stop();
    engine.player->setLevel(2.0f, 1.0f);
    EXPECT_EQ(engine.audio.journal,
              (std::vector<std::string>{"play music loop -> 1 varying 80% 0%", "vary 1 160% 50%", "stop 1"}));
}

TEST(AudioPlayer, PlayWithoutAClipDoesNothing) {
    Fixture f(nullptr);
    f.frames(1);
    f.player->play();
    EXPECT_FALSE(f.player->isPlaying());
    EXPECT_TRUE(f.audio.journal.empty());
}

TEST(AudioPlayer, OneShotEndsAfterItsLengthOnTheUnscaledClockLoopNever) {
    // Frozen game time (time scale 0) must not hold a one-shot open: the
    // device plays on, and so does the record of it.
    struct Case {
        bool loop;
        float timeScale;
        bool playingAfter;
    };
    for (Case c :
         {Case{false, 1.0f, false}, Case{false, 0.0f, false}, Case{true, 1.0f, true}, Case{true, 0.0f, true}}) {
        SCOPED_TRACE(testing::Message() << "loop " << c.loop << " time scale " << c.timeScale);
        Fixture f(&kCoin, c.loop);
        f.frames(1);
        f.engine.time().setTimeScale(c.timeScale);
        f.player->play();
        f.frames(18, 0.01);  // 0.18 s: half-way
        EXPECT_TRUE(f.player->isPlaying());
        f.frames(18, 0.01);  // 0.36 s: past the 0.35 s clip
        EXPECT_EQ(f.player->isPlaying(), c.playingAfter);
    }
}

TEST(AudioPlayer, PlayOnBeginStartsBeforeTheFirstFrameOnlyWhenAsked) {
    for (bool playOnBegin : {false, true}) {
        SCOPED_TRACE(playOnBegin);
        Fixture f(&kMusic, /*loop=*/true, playOnBegin);
        EXPECT_TRUE(f.audio.journal.empty());  // nothing on creation
        f.frames(1);
        EXPECT_EQ(f.player->isPlaying(), playOnBegin);
        EXPECT_EQ(f.audio.journal.size(), playOnBegin ? 1u : 0u);
    }
}

TEST(AudioPlayer, HidingTheObjectOrLeavingTheSceneStopsTheSound) {
    {
        Fixture f(&kMusic, /*loop=*/true, /*playOnBegin=*/true);
        f.frames(1);
        f.holder->hide();
        EXPECT_FALSE(f.player->isPlaying());
        EXPECT_FALSE(f.audio.playing(1));
    }
    {
        Fixture f(&kMusic, /*loop=*/true, /*playOnBegin=*/true);
        f.frames(1);
        f.engine.loadScene("Other");
        f.frames(1);
        EXPECT_EQ(f.audio.journal, (std::vector<std::string>{"play music loop -> 1", "stop 1"}));
    }
}

TEST(AudioPlayer, SilentOutputStillKeepsTheSameRecord) {
    // Headless: nothing sounds, but the game sees a one-shot play for its length.
    Log log{false};
    PrefsStore prefs;
    SilentAudio silent;
    Engine engine{prefs, log, silent, 7};
    SoundClip clip{"crash", 0.9, {}};
    AudioPlayer* player = nullptr;
    engine.registerScene("S", [&](Scene& s) { player = &s.addRoot("a").add<AudioPlayer>(); });
    engine.loadScene("S");
    player->setClip(&clip);
    engine.frame(0.5);
    player->play();
    engine.frame(0.5);
    EXPECT_TRUE(player->isPlaying());
    engine.frame(0.5);
    EXPECT_FALSE(player->isPlaying());
}

}  // namespace
}  // namespace rl
