#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/audio/sdl/sdl_audio.hpp"
#include "platform/audio/sound_clip.hpp"
#include "platform/core/log.hpp"

namespace rl {
namespace {

// Points SDL at one audio driver for the life of the object, then puts the
// environment back as it was.
class AudioDriver {
public:
    explicit AudioDriver(const char* name) {
        if (const char* old = std::getenv("SDL_AUDIODRIVER")) old_ = old;
        setenv("SDL_AUDIODRIVER", name, 1);
    }
    ~AudioDriver() {
        if (old_)
            setenv("SDL_AUDIODRIVER", old_->c_str(), 1);
        else
            unsetenv("SDL_AUDIODRIVER");
    }
    AudioDriver(const AudioDriver&) = delete;
    AudioDriver& operator=(const AudioDriver&) = delete;

private:
    std::optional<std::string> old_;
};

// A second of quiet tone: long enough to be still playing while a test runs.
SoundClip toneClip() {
    SoundClip c;
    c.name = "tone";
    c.seconds = 1.0;
    c.samples.resize(static_cast<size_t>(SoundClip::kSampleRate) * 2);
    for (size_t i = 0; i < c.samples.size(); ++i) c.samples[i] = static_cast<int16_t>((i / 2) % 100 < 50 ? 300 : -300);
    return c;
}

// SDL's "dummy" driver mixes like a device and sends the result nowhere.
std::unique_ptr<SdlAudio> openDummy(Log& log) {
    AudioDriver driver("dummy");
    return SdlAudio::open(log);
}

TEST(SdlAudio, NoDeviceGivesNullAndOneLogLine) {
    Log log{false};
    log.setCapture(true);
    AudioDriver driver("no-such-driver");
    EXPECT_EQ(SdlAudio::open(log), nullptr);
    ASSERT_EQ(log.captured().size(), 1u);
    EXPECT_NE(log.captured()[0].find("audio"), std::string::npos);
}

TEST(SdlAudio, VoicePlaysUntilStoppedAndEmptyClipsDoNotPlay) {
    Log log{false};
    auto audio = openDummy(log);
    if (!audio) GTEST_SKIP() << "SDL has no dummy audio driver here";
    const SoundClip tone = toneClip();
    const int v = audio->play(tone, /*loop=*/true);
    EXPECT_NE(v, 0);
    EXPECT_TRUE(audio->playing(v));
    audio->stop(v);
    EXPECT_FALSE(audio->playing(v));

    const SoundClip lengthOnly{"silent", 1.0, {}};
    EXPECT_EQ(audio->play(lengthOnly, false), 0);
    EXPECT_FALSE(audio->playing(0));
}

TEST(SdlAudio, StoppingAnOldVoiceLeavesItsChannelsNewSoundAlone) {
    Log log{false};
    auto audio = openDummy(log);
    if (!audio) GTEST_SKIP() << "SDL has no dummy audio driver here";
    const SoundClip tone = toneClip();
    std::vector<int> voices;
    for (int i = 0; i < SdlAudio::kChannels; ++i) voices.push_back(audio->play(tone, true));
    for (int v : voices) EXPECT_NE(v, 0);
    // Every channel busy: nothing more can start.
    EXPECT_EQ(audio->play(tone, true), 0);

    audio->stop(voices[0]);
    const int fresh = audio->play(tone, true);  // takes the freed channel
    ASSERT_NE(fresh, 0);
    EXPECT_NE(fresh, voices[0]);
    audio->stop(voices[0]);  // stale: that start is long over
    EXPECT_TRUE(audio->playing(fresh));
    for (size_t i = 1; i < voices.size(); ++i) EXPECT_TRUE(audio->playing(voices[i]));
}

TEST(SdlAudio, ReopensAfterClosing) {
    // The output closes the device completely, so that a later one can open it.
    Log log{false};
    const SoundClip tone = toneClip();
    for (int round = 0; round < 2; ++round) {
        auto audio = openDummy(log);
        if (!audio) GTEST_SKIP() << "SDL has no dummy audio driver here";
        const int v = audio->play(tone, false);
        EXPECT_TRUE(audio->playing(v));
    }
}

}  // namespace
}  // namespace rl
