#pragma once
// Sound on a real device through SDL2_mixer: 44.1 kHz, 16-bit, stereo, like
// the clips themselves, so that they play straight from their samples.
//
// Each clip becomes a mixer chunk the first time it plays; the chunk points
// into the clip's samples, so every clip played must outlive this output.
// A voice is one start of a clip on one of the mixer's channels.

#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/audio/audio_out.hpp"

struct Mix_Chunk;

namespace rl {

class Log;

class SdlAudio final : public AudioOut {
public:
    static constexpr int kChannels = 32;  // sounds that can play at once

    // Opens the default sound device. Null, after one log line, when there is
    // none (the game then plays silently).
    static std::unique_ptr<SdlAudio> open(Log& log);
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    // 0 when the clip has no samples or every channel is busy.
    int play(const SoundClip& clip, bool loop) override;
    void stop(int voice) override;
    bool playing(int voice) const override;

private:
    SdlAudio();
    Mix_Chunk* chunkFor(const SoundClip& clip);
    int channelOf(int voice) const;  // -1 when the voice has no channel

    std::unordered_map<const SoundClip*, Mix_Chunk*> chunks_;
    std::vector<int> channelVoice_;  // the voice last started on each channel
    int lastVoice_ = 0;
};

}  // namespace rl
