#pragma once
// Where sound goes: a real device (SDL2_mixer) or nowhere (headless, --mute).
// Voices are small integer handles; 0 is never a voice.

#include <cstdint>

namespace rl {

struct SoundClip;

class AudioOut {
public:
    virtual ~AudioOut() = default;
    // Starts the clip; returns its voice, or 0 when nothing plays.
    virtual int play(const SoundClip& clip, bool loop) = 0;
    virtual void stop(int voice) = 0;
    virtual bool playing(int voice) const = 0;
};

// Plays nothing. Voices are still handed out so that callers behave the same.
class SilentAudio final : public AudioOut {
public:
    int play(const SoundClip&, bool) override { return ++last_; }
    void stop(int) override {}
    bool playing(int) const override { return false; }

private:
    int last_ = 0;
};

}  // namespace rl
