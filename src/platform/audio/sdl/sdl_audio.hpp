#pragma once
// Sound on a real device through SDL2_mixer: 44.1 kHz, 16-bit, stereo, like
// the clips themselves, so that they play straight from their samples. The
// device owns its table of the mixer's functions (MixerLibrary).
//
// Each clip becomes a mixer chunk the first time it plays; the chunk points
// into the clip's samples, so every clip played must outlive this output.
// A voice is one start of a clip on one of the mixer's channels, or, for a
// loop whose rate changes as it plays, on one of our own varying voices: the
// mixer has no per-channel rate, so those are resampled by VarispeedLoop and
// added to the mix after the channels (a post-mix hook on the audio thread,
// told what to play through atomics; the game thread never waits for it).

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/audio/audio_out.hpp"
#include "platform/core/sdl_library.hpp"

struct Mix_Chunk;

namespace rl {

class Log;
class MixerLibrary;

class SdlAudio final : public AudioOut {
public:
    static constexpr int kChannels = 32;      // sounds that can play at once
    static constexpr int kVaryingVoices = 4;  // of them, loops whose rate changes

    // Opens the default sound device, loading SDL2 and SDL2_mixer first if
    // nothing has yet. Null, after one log line, when there is no device or
    // either library cannot be loaded (the game then plays silently). On
    // success one diagnostic line names the device's driver.
    static std::unique_ptr<SdlAudio> open(Log& log);
    // The same with the mixer and SDL2 looked up under other names (tests).
    static std::unique_ptr<SdlAudio> open(Log& log, const std::string& mixerLibrary,
                                          const std::string& sdlLibrary = SdlLibrary::kSoname);
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    // 0 when the clip has no samples or every channel is busy.
    int play(const SoundClip& clip, bool loop) override;
    void stop(int voice) override;
    bool playing(int voice) const override;
    int playAtGain(const SoundClip& clip, bool loop, float gain) override;
    // 0 when the clip has no samples or every varying voice is busy.
    int playVarying(const SoundClip& clip, float rate, float gain) override;
    void vary(int voice, float rate, float gain) override;

private:
    struct Varying;

    explicit SdlAudio(std::unique_ptr<MixerLibrary> mix);
    Mix_Chunk* chunkFor(const SoundClip& clip);
    int channelOf(int voice) const;  // -1 when the voice has no channel
    Varying* varyingOf(int voice) const;
    int nextVoice();
    // The post-mix hook, on the audio thread: adds the varying voices.
    static void postMix(void* self, unsigned char* stream, int bytes);
    void mixVarying(int16_t* stream, int frames);

    std::unique_ptr<MixerLibrary> mix_;  // loaded when the device opened
    std::unordered_map<const SoundClip*, Mix_Chunk*> chunks_;
    std::vector<int> channelVoice_;  // the voice last started on each channel
    std::unique_ptr<Varying[]> varying_;
    std::vector<float> scratch_;  // the audio thread's mix of the varying voices
    int lastVoice_ = 0;
};

}  // namespace rl
