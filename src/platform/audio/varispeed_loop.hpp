#pragma once
// A clip played round and round at a rate and a gain that change while it
// plays: an engine note that rises and falls with the wheels. The device's
// mixer plays clips only at their own rate, so the output mixes these itself.
//
// Rate 1 plays the clip as recorded, 2 twice as fast (an octave up). A new
// rate or gain is reached along a short exponential glide (time constant
// kGlideSeconds), so a jump of either never makes a step in the waveform: no
// click. A start fades in and a release fades out the same way. Between its
// samples the clip is read by 4-point Hermite interpolation, across the seam
// too, so a clip whose end runs on into its start loops without a seam.
//
// Plain code with no locks: whoever mixes it (the audio thread) owns it.

#include <cstdint>

namespace rl {

struct SoundClip;

class VarispeedLoop {
public:
    static constexpr float kGlideSeconds = 0.012f;
    static constexpr float kMinRate = 0.05f;
    static constexpr float kMaxRate = 4.0f;

    // Plays `clip` (which must outlive the playing) from its first frame,
    // fading in from silence to `gain`. A clip without samples plays nothing.
    void start(const SoundClip& clip, float rate, float gain);
    // The rate (clamped to kMinRate..kMaxRate) and gain (0..1) to glide to.
    void setTarget(float rate, float gain);
    // Fades out; the loop is idle once silent.
    void release();
    // Playing or fading out.
    bool active() const { return frames_ > 0 && !(releasing_ && gain_ < kSilent); }

    // Adds `frames` stereo frames (interleaved left, right, full scale ±1) to `out`.
    void mixInto(float* out, int frames);

    // Where the glides stand now, for tests.
    float rate() const { return rate_; }
    float gain() const { return gain_; }

private:
    static constexpr float kSilent = 1e-4f;

    const int16_t* samples_ = nullptr;  // interleaved stereo
    int frames_ = 0;
    double position_ = 0.0;  // in frames, [0, frames_)
    float rate_ = 1.0f, targetRate_ = 1.0f;
    float gain_ = 0.0f, targetGain_ = 0.0f;
    bool releasing_ = false;
};

}  // namespace rl
