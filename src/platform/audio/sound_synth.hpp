#pragma once
// Building blocks for the game's synthesised sound: a seeded noise source,
// oscillators, envelopes, filters, a plucked string, stereo mixing, a couple of
// effects and the conversion to a 16-bit clip. Everything works on float
// buffers at 44.1 kHz with full scale at ±1, and everything is deterministic:
// the same calls give the same samples on every run.

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/audio/sound_clip.hpp"

namespace rl::synth {

inline constexpr int kRate = SoundClip::kSampleRate;
inline constexpr float kPi = 3.14159265358979f;
inline constexpr float kTwoPi = 2.0f * kPi;

// Frames (samples per channel) in `seconds`, rounded to the nearest.
int framesFor(double seconds);
// Equal-tempered pitch: MIDI note 69 is A4 at 440 Hz.
float midiHz(float note);
float dbToGain(float db);

// White noise from a 32-bit xorshift generator. The seed fixes the sequence.
class Noise {
public:
    explicit Noise(uint32_t seed = 0x2545F491u) : state_(seed != 0 ? seed : 1u) {}
    float uniform() {  // uniform in [0, 1), 24 bits
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<float>(state_ >> 8) * (1.0f / 16777216.0f);
    }
    float next() { return uniform() * 2.0f - 1.0f; }                        // uniform in [-1, 1)
    float range(float lo, float hi) { return lo + (hi - lo) * uniform(); }  // uniform in [lo, hi)

private:
    uint32_t state_;
};

namespace detail {

// One cycle of sine with a guard point, filled at compile time. Linear
// interpolation over 4096 steps is within 3e-7 of the true value.
inline constexpr int kSineSteps = 4096;

constexpr double constexprSin(double x) {
    // x is within [0, 2π]: fold to [-π, π], then a Taylor series well past
    // double precision.
    constexpr double pi = 3.14159265358979323846;
    if (x > pi) x -= 2.0 * pi;
    double term = x, sum = x;
    for (int k = 1; k < 30; ++k) {
        term *= -x * x / ((2.0 * k) * (2.0 * k + 1.0));
        sum += term;
    }
    return sum;
}

constexpr std::array<float, kSineSteps + 1> makeSineTable() {
    std::array<float, kSineSteps + 1> t{};
    for (int i = 0; i <= kSineSteps; ++i)
        t[static_cast<size_t>(i)] = static_cast<float>(constexprSin(2.0 * 3.14159265358979323846 * i / kSineSteps));
    return t;
}

inline constexpr std::array<float, kSineSteps + 1> kSineTable = makeSineTable();

// sin(2π·c) for c in [0, 1).
inline float tableSine(float c) {
    const float x = c * kSineSteps;
    const int i = std::min(static_cast<int>(x), kSineSteps - 1);
    const float f = x - static_cast<float>(i);
    const float a = kSineTable[static_cast<size_t>(i)];
    return a + f * (kSineTable[static_cast<size_t>(i) + 1] - a);
}

// x minus its floor, without a library call.
inline float fraction(float x) {
    const float f = x - static_cast<float>(static_cast<int64_t>(x));
    return f < 0.0f ? f + 1.0f : f;
}

}  // namespace detail

// sin(2π · cycles), from a table: cheaper than std::sin in long renders.
inline float sineOfCycles(float cycles) { return detail::tableSine(detail::fraction(cycles)); }

// A phase accumulator; the waveforms take the frequency of this sample, so a
// pitch may glide. Saw and square are band-limited (polyBLEP) so that high
// notes do not alias into a hiss.
class Oscillator {
public:
    explicit Oscillator(float phase = 0.0f) : phase_(phase) {}
    float sine(float hz) { return detail::tableSine(step(hz)); }
    float triangle(float hz);
    float saw(float hz);
    float square(float hz, float pulseWidth = 0.5f);
    float phase() const { return phase_; }  // in cycles, [0, 1)

    // Moves on by one sample at `hz`; returns the phase before the step, for
    // waveforms made from the phase directly. A step is always less than a
    // cycle (hz is below the sample rate), so one conditional wrap keeps the
    // phase in [0, 1) on a short dependency chain.
    float step(float hz) {
        const float before = phase_;
        float p = phase_ + hz * (1.0f / static_cast<float>(kRate));
        if (p >= 1.0f) p -= 1.0f;
        if (p < 0.0f) p += 1.0f;
        phase_ = p;
        return before;
    }

private:
    float phase_;
};

// --- envelopes; t in seconds from the note's start

// A linear rise over `attack`, then an exponential fall with time constant
// `decay` (the level drops to 1/e after `decay` seconds).
float attackDecay(float t, float attack, float decay);
// The same shape as attackDecay, stepped one sample at a time (no exp per
// sample); for long renders with many notes.
class AttackDecay {
public:
    AttackDecay(float attack, float decay);
    float next() {
        const float v = level_;
        if (rising_) {
            level_ += attackStep_;
            if (level_ >= 1.0f) {
                level_ = 1.0f;
                rising_ = false;
            }
        } else {
            level_ *= fall_;
        }
        return v;
    }

private:
    float attackStep_;
    float fall_;
    float level_ = 0.0f;
    bool rising_ = true;
};

// A value that moves from `from` towards `to` exponentially with time
// constant `tau`, one sample per next(): to + (from - to)·e^(-t/tau).
class Glide {
public:
    Glide(float from, float to, float tau);
    float next() {
        const float v = to_ + gap_;
        gap_ *= fall_;
        return v;
    }

private:
    float to_, gap_, fall_;
};

// Attack, decay to the sustain level, hold until `noteLength`, then a linear
// release. Zero before the start and after the release.
struct Adsr {
    float attack = 0.01f;
    float decay = 0.1f;
    float sustain = 0.7f;
    float release = 0.1f;
};
float adsr(float t, float noteLength, const Adsr& env);
// 0 → 1 over `seconds` along a raised cosine: no corner at either end.
float smoothRamp(float t, float seconds);

// --- filters

// One-pole low-pass; high-pass is the input minus the low-pass.
class OnePole {
public:
    explicit OnePole(float cutoffHz = 1000.0f) { setCutoff(cutoffHz); }
    void setCutoff(float hz);
    float lowpass(float x) { return y_ += a_ * (x - y_); }
    float highpass(float x) { return x - lowpass(x); }

private:
    float a_ = 0.0f;
    float y_ = 0.0f;
};

// State-variable filter (trapezoidal, stable under fast cutoff changes).
class Svf {
public:
    Svf(float cutoffHz = 1000.0f, float q = 0.707f) { set(cutoffHz, q); }
    void set(float cutoffHz, float q);
    // Runs one sample; read the three responses afterwards.
    void tick(float x) {
        const float v3 = x - ic2_;
        const float v1 = a1_ * ic1_ + a2_ * v3;
        const float v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
        ic1_ = 2.0f * v1 - ic1_;
        ic2_ = 2.0f * v2 - ic2_;
        low_ = v2;
        band_ = v1;
        high_ = x - k_ * v1 - v2;
    }
    float low() const { return low_; }
    float band() const { return band_; }
    float high() const { return high_; }

private:
    float a1_ = 0, a2_ = 0, a3_ = 0, k_ = 1;
    float ic1_ = 0, ic2_ = 0;
    float low_ = 0, band_ = 0, high_ = 0;
};

// A two-pole resonator: a struck mode that rings at `hz` and falls to 1/e in
// `decaySeconds`. Input impulses of 1 ring at roughly unit amplitude.
class Resonator {
public:
    Resonator(float hz, float decaySeconds);
    float tick(float x) {
        const float y = b0_ * x + a1_ * y1_ - a2_ * y2_;
        y2_ = y1_;
        y1_ = y;
        return y;
    }

private:
    float b0_, a1_, a2_;
    float y1_ = 0, y2_ = 0;
};

// --- plucked string (Karplus–Strong with a tuned fractional delay)

struct Pluck {
    float hz = 220.0f;
    float seconds = 1.0f;       // length of the rendered note
    float t60 = 1.5f;           // time for the fundamental to fall by 60 dB
    float brightness = 0.5f;    // 0 dark … 1 bright pick
    float pickPosition = 0.2f;  // along the string, 0..0.5; nearer the bridge is thinner
    float muteAt = -1.0f;       // seconds after which the string is damped; < 0 never
    float muteT60 = 0.08f;
};
// A mono note starting at its first sample, peak near 1 (before gain).
std::vector<float> pluck(const Pluck& p, Noise& noise);

// --- stereo buffers and mixing

struct Stereo {
    explicit Stereo(int frames = 0) : left(static_cast<size_t>(frames)), right(static_cast<size_t>(frames)) {}
    int frames() const { return static_cast<int>(left.size()); }
    std::vector<float> left, right;
};

// Equal-power pan: -1 left, 0 centre, +1 right.
void panGains(float pan, float& gainLeft, float& gainRight);
// Adds `src` starting at frame `at`. With `wrap`, what runs past the end comes
// in again at the start (for seamless loops); otherwise it is cut.
void mixMono(Stereo& out, const std::vector<float>& src, int at, float gain, float pan, bool wrap = false);
void mixStereo(Stereo& out, const Stereo& src, int at, float gain, bool wrap = false);

// Freeverb-style room: parallel damped combs and serial all-passes per side.
struct Reverb {
    float roomSize = 0.8f;  // comb feedback, 0.7 (small) … 0.95 (hall)
    float damping = 0.3f;   // high-frequency loss in the tail, 0..1
    float wet = 0.25f;
    float width = 1.0f;  // 0 mono tail … 1 full stereo
    // Runs the room at 22.05 kHz: half the cost, and nothing above 11 kHz in
    // the tail, which a damped room hardly has anyway. For long renders.
    bool halfRate = false;
};
// Adds the room that `in` excites to `out` (which may be `in` itself, or a
// mix bus when `in` is a send). With `loop`, the tail of the end runs on into
// the start, as it does when the buffer is played over and over.
void addReverb(const Stereo& in, Stereo& out, const Reverb& r, bool loop);

// Ping-pong echo: taps alternate between the sides, each darker than the last.
struct Echo {
    float leftSeconds = 0.25f;
    float rightSeconds = 0.375f;
    float feedback = 0.35f;
    float wet = 0.3f;
    float toneHz = 3500.0f;
};
void addEcho(const Stereo& in, Stereo& out, const Echo& e, bool loop);

// --- levels and edges

float peakOf(const Stereo& buf);
// Scales so that the largest sample magnitude is `peak`. A silent buffer stays silent.
void normalize(Stereo& buf, float peak);
// Gentle saturation above `threshold`: unchanged below it and never beyond 1.
void softLimit(Stereo& buf, float threshold);
// A look-ahead peak limiter: the gain dips smoothly just before each peak that
// would pass `ceiling` and recovers over `releaseSeconds`, so no sample ends
// above the ceiling and nothing is clipped. With `loop`, the gain runs on
// across the seam as if the buffer repeated.
void limitPeaks(Stereo& buf, float ceiling, float releaseSeconds, bool loop);
float rmsOf(const Stereo& buf);
// Short raised-cosine fades so that the clip starts and ends at zero.
void fadeEdges(Stereo& buf, float inSeconds, float outSeconds);
// The same fade at the end of one mono note, so that a note cut to length
// ends at zero rather than with a click.
void fadeOut(std::vector<float>& note, float seconds);
// Takes out the mean of each side (no DC offset; keeps a loop's seam intact).
void removeDc(Stereo& buf);

// Rounds to 16 bits, interleaved, with `seconds` matching the frame count.
SoundClip toClip(std::string name, const Stereo& buf);

}  // namespace rl::synth

namespace rl {

// Writes the clip as a 16-bit PCM stereo WAV file, for listening to a clip or
// checking it in another program. False when the file cannot be written.
bool writeWav(const SoundClip& clip, const std::filesystem::path& path);

}  // namespace rl
