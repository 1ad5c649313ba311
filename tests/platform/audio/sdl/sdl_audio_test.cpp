#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <SDL.h>
#include <unistd.h>

#include "platform/audio/sdl/mixer_library.hpp"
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

TEST(SdlAudio, NoDeviceOrNoMixerGivesNullAndOneLogLine) {
    struct Case {
        const char* driver;
        std::string mixer;
        const char* said;  // what the log line must name
    };
    const Case cases[] = {
        {"no-such-driver", MixerLibrary::kSoname, "no sound device"},
        // A mixer that will not load: the device is never asked for.
        {"dummy", "libridgeline-no-such-mixer.so.0", "libridgeline-no-such-mixer.so.0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.said);
        Log log{false};
        log.setCapture(true);
        AudioDriver driver(c.driver);
        EXPECT_EQ(SdlAudio::open(log, c.mixer), nullptr);
        ASSERT_EQ(log.captured().size(), 1u);
        EXPECT_NE(log.captured()[0].find("audio"), std::string::npos) << log.captured()[0];
        EXPECT_NE(log.captured()[0].find(c.said), std::string::npos) << log.captured()[0];
        EXPECT_NE(log.captured()[0].find("playing silently"), std::string::npos) << log.captured()[0];
        EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u) << "a failed open leaves no audio running";
    }
}

TEST(SdlAudio, VoicePlaysUntilStoppedAndEmptyClipsDoNotPlay) {
    Log log{false};
    const SoundClip tone = toneClip();  // outlives the device that plays it
    auto audio = openDummy(log);
    if (!audio) GTEST_SKIP() << "SDL has no dummy audio driver here";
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
    const SoundClip tone = toneClip();  // outlives the device that plays it
    auto audio = openDummy(log);
    if (!audio) GTEST_SKIP() << "SDL has no dummy audio driver here";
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

TEST(SdlAudio, VaryingVoicesPlayUntilStoppedAndTheirSlotsComeBackOnceFadedOut) {
    Log log{false};
    const SoundClip tone = toneClip();  // outlives the device that plays it
    auto audio = openDummy(log);
    if (!audio) GTEST_SKIP() << "SDL has no dummy audio driver here";
    std::vector<int> voices;
    for (int i = 0; i < SdlAudio::kVaryingVoices; ++i) voices.push_back(audio->playVarying(tone, 1.0f + i, 0.5f));
    for (int v : voices) {
        EXPECT_NE(v, 0);
        EXPECT_TRUE(audio->playing(v));
    }
    EXPECT_EQ(audio->playVarying(tone, 1.0f, 0.5f), 0) << "every varying voice is busy";
    EXPECT_NE(audio->play(tone, false), 0) << "the mixer's channels are apart from them";
    audio->vary(voices[1], 2.5f, 0.2f);

    const SoundClip lengthOnly{"silent", 1.0, {}};
    EXPECT_EQ(audio->playVarying(lengthOnly, 1.0f, 1.0f), 0);

    // A stopped voice is over for the game at once; its slot is free again
    // once the audio thread has faded it out, a few milliseconds later.
    audio->stop(voices[0]);
    EXPECT_FALSE(audio->playing(voices[0]));
    int fresh = 0;
    for (int i = 0; i < 200 && fresh == 0; ++i) {
        fresh = audio->playVarying(tone, 1.0f, 0.5f);
        if (fresh == 0) SDL_Delay(5);
    }
    EXPECT_NE(fresh, 0) << "the faded voice's slot was never given back";
    EXPECT_TRUE(audio->playing(voices[1]));
}

// SDL's "disk" driver writes what it mixes to a file: what a speaker would get.
TEST(SdlAudio, AVaryingVoiceSoundsAtItsRateInTheMix) {
    const auto file =
        std::filesystem::temp_directory_path() / ("ridgeline_disk_audio_" + std::to_string(::getpid()) + ".raw");
    setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
    Log log{false};
    // A sine of 441 Hz, 44 whole cycles: it loops without a seam.
    SoundClip tone{"tone", 0.0, {}};
    for (int i = 0; i < 4400; ++i) {
        const auto s = static_cast<int16_t>(std::lround(8000.0 * std::sin(2.0 * 3.14159265358979 * 441.0 * i / 44100)));
        tone.samples.insert(tone.samples.end(), {s, s});
    }
    tone.seconds = 0.1;
    {
        AudioDriver driver("disk");
        auto audio = SdlAudio::open(log);
        if (!audio) {
            unsetenv("SDL_DISKAUDIOFILE");
            GTEST_SKIP() << "SDL has no disk audio driver here";
        }
        audio->playVarying(tone, 1.5f, 1.0f);
        SDL_Delay(400);
    }
    unsetenv("SDL_DISKAUDIOFILE");
    std::string bytes;
    {
        std::ifstream in(file, std::ios::binary);
        bytes.assign((std::istreambuf_iterator<char>(in)), {});
    }
    std::filesystem::remove(file);
    std::vector<int16_t> left;
    for (size_t i = 0; i + 3 < bytes.size(); i += 4) {
        int16_t v;
        std::memcpy(&v, bytes.data() + i, sizeof v);
        left.push_back(v);
    }
    // Past the fade-in, count the upward zero crossings of a tenth of a second.
    ASSERT_GT(left.size(), 44100u / 4) << "the driver wrote too little to measure";
    int ups = 0, peak = 0;
    for (size_t i = 4410; i < 4410 + 4410; ++i) {
        if (left[i - 1] < 0 && left[i] >= 0) ++ups;
        peak = std::max(peak, std::abs(static_cast<int>(left[i])));
    }
    EXPECT_NEAR(ups, 66, 2) << "441 Hz played at 1.5 is 661.5 Hz";
    EXPECT_NEAR(peak, 8000, 300);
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
