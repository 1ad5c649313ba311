#pragma once
// Where sound goes: a real device (SDL2_mixer) or nowhere (headless, --mute).
// Voices are small integer handles; 0 is never a voice.
//
// Gains run from 0 (silent) to 1 (as recorded); rates from 0.05 to 4, 1
// playing a clip as recorded and 2 twice as fast (an octave up).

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

    // As play, at `gain` from the first sample on. An output without gains
    // plays at full gain.
    virtual int playAtGain(const SoundClip& clip, bool loop, float gain) {
        (void)gain;
        return play(clip, loop);
    }
    // A loop whose rate and gain change while it plays (vary), such as an
    // engine note that follows the wheels. It fades in from silence, glides to
    // each new rate and gain within a few milliseconds and fades out on stop,
    // so it never clicks. An output that cannot change rates plays it as a
    // plain loop.
    virtual int playVarying(const SoundClip& clip, float rate, float gain) {
        (void)rate;
        return playAtGain(clip, true, gain);
    }
    // New rate and gain for a voice from playVarying; other voices ignore it.
    virtual void vary(int voice, float rate, float gain) { (void)voice, (void)rate, (void)gain; }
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
