#include "platform/audio/sound_synth.hpp"

#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>
#include <fstream>

namespace rl::synth {

int framesFor(double seconds) { return static_cast<int>(std::lround(std::max(0.0, seconds) * kRate)); }

float midiHz(float note) { return 440.0f * std::exp2((note - 69.0f) / 12.0f); }

float dbToGain(float db) { return std::pow(10.0f, db / 20.0f); }

// --- Oscillator

using detail::fraction;
using detail::tableSine;

namespace {

// The polynomial correction for a unit step at phase 0, over one sample either side.
float polyBlep(float t, float dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0f;
    }
    if (t > 1.0f - dt) {
        t = (t - 1.0f) / dt;
        return t * t + t + t + 1.0f;
    }
    return 0.0f;
}

}  // namespace

float Oscillator::triangle(float hz) {
    const float p = step(hz);
    return 1.0f - 4.0f * std::fabs(p - 0.5f);
}

float Oscillator::saw(float hz) {
    const float dt = std::min(0.5f, std::fabs(hz) / static_cast<float>(kRate));
    const float p = step(hz);
    return 2.0f * p - 1.0f - polyBlep(p, dt);
}

float Oscillator::square(float hz, float pulseWidth) {
    const float dt = std::min(0.5f, std::fabs(hz) / static_cast<float>(kRate));
    const float p = step(hz);
    float v = p < pulseWidth ? 1.0f : -1.0f;
    v += polyBlep(p, dt);
    const float q = fraction(p + 1.0f - pulseWidth);
    v -= polyBlep(q, dt);
    return v;
}

// --- envelopes

float attackDecay(float t, float attack, float decay) {
    if (t < 0.0f) return 0.0f;
    if (t < attack) return t / attack;
    return std::exp(-(t - attack) / decay);
}

namespace {

float adsrHeld(float t, const Adsr& e) {
    if (t < e.attack) return t / e.attack;
    t -= e.attack;
    if (t < e.decay) return 1.0f - (1.0f - e.sustain) * (t / e.decay);
    return e.sustain;
}

}  // namespace

float adsr(float t, float noteLength, const Adsr& env) {
    if (t < 0.0f) return 0.0f;
    if (t < noteLength) return adsrHeld(t, env);
    const float from = adsrHeld(noteLength, env);
    if (env.release <= 0.0f) return 0.0f;
    const float k = 1.0f - (t - noteLength) / env.release;
    return k > 0.0f ? from * k : 0.0f;
}

float smoothRamp(float t, float seconds) {
    if (t <= 0.0f) return 0.0f;
    if (t >= seconds) return 1.0f;
    // cos(πx) is sin of a quarter cycle on from x/2 cycles.
    return 0.5f - 0.5f * tableSine(0.5f * t / seconds + 0.25f);
}

AttackDecay::AttackDecay(float attack, float decay)
    : attackStep_(attack > 0.0f ? 1.0f / (attack * static_cast<float>(kRate)) : 1.0f),
      fall_(std::exp(-1.0f / (std::max(1e-5f, decay) * static_cast<float>(kRate)))) {}

Glide::Glide(float from, float to, float tau)
    : to_(to), gap_(from - to), fall_(std::exp(-1.0f / (std::max(1e-5f, tau) * static_cast<float>(kRate)))) {}

// --- filters

void OnePole::setCutoff(float hz) { a_ = 1.0f - std::exp(-kTwoPi * std::max(1.0f, hz) / static_cast<float>(kRate)); }

void Svf::set(float cutoffHz, float q) {
    const float fc = std::clamp(cutoffHz, 10.0f, 0.45f * kRate);
    const float g = std::tan(kPi * fc / static_cast<float>(kRate));
    k_ = 1.0f / std::max(0.05f, q);
    a1_ = 1.0f / (1.0f + g * (g + k_));
    a2_ = g * a1_;
    a3_ = g * a2_;
}

Resonator::Resonator(float hz, float decaySeconds) {
    const float w = kTwoPi * std::min(hz, 0.45f * kRate) / static_cast<float>(kRate);
    const float r = std::exp(-1.0f / (decaySeconds * static_cast<float>(kRate)));
    b0_ = std::sin(w);
    a1_ = 2.0f * r * std::cos(w);
    a2_ = r * r;
}

// --- plucked string

std::vector<float> pluck(const Pluck& p, Noise& noise) {
    const int n = framesFor(p.seconds);
    std::vector<float> out(static_cast<size_t>(n));
    if (n == 0 || p.hz <= 0.0f) return out;

    // The two-point average in the loop delays by half a sample; an all-pass
    // makes up the fraction so that high notes stay in tune.
    const float period = static_cast<float>(kRate) / p.hz;
    const float lineDelay = period - 0.5f;
    const int line = std::max(2, static_cast<int>(std::floor(lineDelay - 0.1f)));
    const float frac = lineDelay - static_cast<float>(line);
    const float apC = (1.0f - frac) / (1.0f + frac);

    const float averageGain = std::cos(kPi * p.hz / static_cast<float>(kRate));
    auto lossFor = [&](float t60) {
        const float perPeriod = std::pow(10.0f, -3.0f * period / (std::max(0.01f, t60) * kRate));
        return std::min(0.99995f, perPeriod / averageGain);
    };
    const float loss = lossFor(p.t60);
    const float muteLoss = lossFor(p.muteT60);
    const int muteFrame = p.muteAt < 0.0f ? n : framesFor(p.muteAt);
    // The damping comes on over 10 ms, as a finger settles on the string; at
    // once it would cut the next period short with a click.
    const int muteRamp = framesFor(0.01);

    // Excitation: one period of filtered noise. The comb takes out the
    // harmonics with a node at the pick point, as a real pick does.
    const int exLen = std::min(line, n);
    std::vector<float> ex(static_cast<size_t>(exLen));
    // Two poles, so that even a bright pick has little hash near the top of
    // the audio band.
    const float cutoff = 250.0f + p.brightness * p.brightness * 9000.0f;
    OnePole tone1(cutoff), tone2(cutoff);
    for (float& v : ex) v = tone2.lowpass(tone1.lowpass(noise.next()));
    const int pickGap = std::clamp(static_cast<int>(std::lround(p.pickPosition * line)), 1, std::max(1, exLen - 1));
    for (int i = exLen - 1; i >= pickGap; --i) ex[static_cast<size_t>(i)] -= ex[static_cast<size_t>(i - pickGap)];
    float mean = 0.0f;
    for (float v : ex) mean += v;
    mean /= static_cast<float>(std::max(1, exLen));
    float peak = 0.0f;
    for (float& v : ex) {
        v -= mean;
        peak = std::max(peak, std::fabs(v));
    }
    // Both ends taper to zero: the burst goes round the loop, and a step
    // where its end meets its start would buzz once every period.
    const int ramp = std::max(1, exLen / 6);
    const float scale = peak > 0.0f ? 1.0f / peak : 0.0f;
    for (int i = 0; i < exLen; ++i) {
        const float taper = smoothRamp(static_cast<float>(i) + 1.0f, static_cast<float>(ramp)) *
                            smoothRamp(static_cast<float>(exLen - i), static_cast<float>(ramp));
        ex[static_cast<size_t>(i)] *= scale * taper;
    }

    // The loop reads y[i - line] and y[i - line - 1] from a ring of the last
    // line + 2 outputs; the indices step along with i rather than being taken
    // modulo the ring, which keeps the loop cheap.
    const int hist = line + 2;
    std::vector<float> y(static_cast<size_t>(hist), 0.0f);
    float* ring = y.data();
    int w = 0;
    int r1 = hist - line;
    int r2 = hist - line - 1;
    float apX = 0.0f, apY = 0.0f;
    float* o = out.data();
    for (int i = 0; i < n; ++i) {
        const float avg = 0.5f * (ring[r1] + ring[r2]);
        const float ap = apC * avg + apX - apC * apY;
        apX = avg;
        apY = ap;
        const float in = i < exLen ? ex[static_cast<size_t>(i)] : 0.0f;
        float g = loss;
        if (i >= muteFrame)
            g = i >= muteFrame + muteRamp ? muteLoss
                                          : loss + (muteLoss - loss) * smoothRamp(static_cast<float>(i - muteFrame),
                                                                                  static_cast<float>(muteRamp));
        const float v = in + g * ap;
        ring[w] = v;
        o[i] = v;
        if (++w == hist) w = 0;
        if (++r1 == hist) r1 = 0;
        if (++r2 == hist) r2 = 0;
    }
    // A string still ringing at the end of the note is faded, never cut.
    fadeOut(out, 0.012f);
    return out;
}

// --- mixing

void panGains(float pan, float& gainLeft, float& gainRight) {
    const float a = (std::clamp(pan, -1.0f, 1.0f) + 1.0f) * 0.25f * kPi;
    // √2 keeps the centre at unit gain on both sides.
    gainLeft = std::cos(a) * 1.41421356f;
    gainRight = std::sin(a) * 1.41421356f;
}

void mixMono(Stereo& out, const std::vector<float>& src, int at, float gain, float pan, bool wrap) {
    float gl, gr;
    panGains(pan, gl, gr);
    gl *= gain;
    gr *= gain;
    const int frames = out.frames();
    if (frames == 0) return;
    const int n = static_cast<int>(src.size());
    if (wrap) {
        // In runs that do not cross the end of the buffer.
        int j = ((at % frames) + frames) % frames;
        int i = 0;
        while (i < n) {
            const int run = std::min(n - i, frames - j);
            float* l = out.left.data() + j;
            float* r = out.right.data() + j;
            const float* x = src.data() + i;
            for (int k = 0; k < run; ++k) {
                l[k] += gl * x[k];
                r[k] += gr * x[k];
            }
            i += run;
            j = 0;
        }
        return;
    }
    const int from = std::max(0, -at);
    const int to = std::min(n, frames - at);
    for (int i = from; i < to; ++i) {
        out.left[static_cast<size_t>(at + i)] += gl * src[static_cast<size_t>(i)];
        out.right[static_cast<size_t>(at + i)] += gr * src[static_cast<size_t>(i)];
    }
}

void mixStereo(Stereo& out, const Stereo& src, int at, float gain, bool wrap) {
    const int frames = out.frames();
    if (frames == 0) return;
    const int n = src.frames();
    for (int i = 0; i < n; ++i) {
        int j = at + i;
        if (wrap) {
            j = ((j % frames) + frames) % frames;
        } else if (j < 0 || j >= frames) {
            continue;
        }
        out.left[static_cast<size_t>(j)] += gain * src.left[static_cast<size_t>(i)];
        out.right[static_cast<size_t>(j)] += gain * src.right[static_cast<size_t>(i)];
    }
}

// --- effects

namespace {

class Allpass {
public:
    explicit Allpass(int length) : buf_(static_cast<size_t>(length), 0.0f) {}
    void run(float* __restrict io, int count) {
        float* __restrict buf = buf_.data();
        const size_t len = buf_.size();
        size_t idx = idx_;
        for (int k = 0; k < count; ++k) {
            const float x = io[k];
            const float b = buf[idx];
            buf[idx] = x + b * 0.5f;
            idx = idx + 1 == len ? 0 : idx + 1;
            io[k] = b - x;
        }
        idx_ = idx;
    }

private:
    std::vector<float> buf_;
    size_t idx_ = 0;
};

class Delay {
public:
    explicit Delay(int length) : buf_(static_cast<size_t>(std::max(1, length)), 0.0f) {}
    float read() const { return buf_[idx_]; }
    void write(float x) {
        buf_[idx_] = x;
        if (++idx_ == buf_.size()) idx_ = 0;
    }

private:
    std::vector<float> buf_;
    size_t idx_ = 0;
};

constexpr int kBlock = 128;

// Runs a stateful stereo effect over `in`, adding its output to `out`. For a
// loop the effect first hears the end of the input, so that it enters the
// start in the state it would have after the previous pass.
template <class Effect>
void runEffect(const Stereo& inRef, Stereo& out, Effect& fx, int primeFrames, bool loop) {
    assert(inRef.frames() == out.frames());
    // Working in place, the input is kept aside so that the effect never hears
    // its own output.
    Stereo copy;
    if (&inRef == &out) copy = inRef;
    const Stereo& in = &inRef == &out ? copy : inRef;
    const int n = in.frames();
    float l[kBlock], r[kBlock];
    if (loop) {
        for (int i = n - std::min(n, primeFrames); i < n; i += kBlock) {
            const int count = std::min(kBlock, n - i);
            fx.process(in.left.data() + i, in.right.data() + i, l, r, count);
        }
    }
    for (int i = 0; i < n; i += kBlock) {
        const int count = std::min(kBlock, n - i);
        fx.process(in.left.data() + i, in.right.data() + i, l, r, count);
        float* ol = out.left.data() + i;
        float* orr = out.right.data() + i;
        for (int k = 0; k < count; ++k) {
            ol[k] += l[k];
            orr[k] += r[k];
        }
    }
}

class Room {
public:
    // `rateDivisor` 2 runs the room at 22.05 kHz: the same delays in seconds
    // on half the samples.
    Room(const Reverb& r, int rateDivisor) {
        // Classic Freeverb lengths at 44.1 kHz; the right side is spread by 23
        // samples so that the two tails are uncorrelated.
        static constexpr std::array<int, kCombs> kCombLengths{1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
        static constexpr std::array<int, 4> kAllpasses{556, 441, 341, 225};
        constexpr int kSpread = 23;
        for (int side = 0; side < 2; ++side) {
            for (int c = 0; c < kCombs; ++c) {
                const int len = (kCombLengths[static_cast<size_t>(c)] + side * kSpread) / rateDivisor;
                comb_[side][c].assign(static_cast<size_t>(len), 0.0f);
                len_[side][c] = len;
            }
        }
        for (int a : kAllpasses) {
            apL_.emplace_back(a / rateDivisor);
            apR_.emplace_back((a + kSpread) / rateDivisor);
        }
        feedback_ = std::clamp(r.roomSize, 0.0f, 0.98f);
        // The damping filter runs once per sample, so at half the rate it
        // must lose twice as much per step for the same tone.
        damp_ = std::pow(std::clamp(r.damping, 0.0f, 0.95f), static_cast<float>(rateDivisor));
        const float w = std::clamp(r.width, 0.0f, 1.0f);
        wet1_ = r.wet * (0.5f + 0.5f * w);
        wet2_ = r.wet * (0.5f - 0.5f * w);
    }

    void process(const float* inL, const float* inR, float* outL, float* outR, int count) {
        float mono[kBlock], l[kBlock] = {}, r[kBlock] = {};
        // Freeverb's fixed input gain keeps the eight summed combs near unity.
        for (int k = 0; k < count; ++k) mono[k] = (inL[k] + inR[k]) * 0.015f;
        for (int g = 0; g < kCombs; g += 4) {
            runFour(0, g, mono, l, count);
            runFour(1, g, mono, r, count);
        }
        for (size_t i = 0; i < apL_.size(); ++i) {
            apL_[i].run(l, count);
            apR_[i].run(r, count);
        }
        for (int k = 0; k < count; ++k) {
            outL[k] = l[k] * wet1_ + r[k] * wet2_;
            outR[k] = r[k] * wet1_ + l[k] * wet2_;
        }
    }

private:
    static constexpr int kCombs = 8;

    // Four combs of one side step together, sample by sample. Their feedback
    // chains are independent, so the processor works on them side by side;
    // the state lives in locals so that the compiler keeps it in registers.
    void runFour(int side, int first, const float* in, float* acc, int count) {
        float* __restrict b0 = comb_[side][first].data();
        float* __restrict b1 = comb_[side][first + 1].data();
        float* __restrict b2 = comb_[side][first + 2].data();
        float* __restrict b3 = comb_[side][first + 3].data();
        const int n0 = len_[side][first], n1 = len_[side][first + 1];
        const int n2 = len_[side][first + 2], n3 = len_[side][first + 3];
        int i0 = idx_[side][first], i1 = idx_[side][first + 1];
        int i2 = idx_[side][first + 2], i3 = idx_[side][first + 3];
        float s0 = store_[side][first], s1 = store_[side][first + 1];
        float s2 = store_[side][first + 2], s3 = store_[side][first + 3];
        const float fb = feedback_, d = damp_, keep = 1.0f - damp_;
        for (int k = 0; k < count; ++k) {
            const float x = in[k];
            const float y0 = b0[i0], y1 = b1[i1], y2 = b2[i2], y3 = b3[i3];
            s0 = y0 * keep + s0 * d;
            s1 = y1 * keep + s1 * d;
            s2 = y2 * keep + s2 * d;
            s3 = y3 * keep + s3 * d;
            b0[i0] = x + s0 * fb;
            b1[i1] = x + s1 * fb;
            b2[i2] = x + s2 * fb;
            b3[i3] = x + s3 * fb;
            i0 = i0 + 1 == n0 ? 0 : i0 + 1;
            i1 = i1 + 1 == n1 ? 0 : i1 + 1;
            i2 = i2 + 1 == n2 ? 0 : i2 + 1;
            i3 = i3 + 1 == n3 ? 0 : i3 + 1;
            acc[k] += (y0 + y1) + (y2 + y3);
        }
        idx_[side][first] = i0;
        idx_[side][first + 1] = i1;
        idx_[side][first + 2] = i2;
        idx_[side][first + 3] = i3;
        store_[side][first] = s0;
        store_[side][first + 1] = s1;
        store_[side][first + 2] = s2;
        store_[side][first + 3] = s3;
    }

    std::vector<float> comb_[2][kCombs];
    int len_[2][kCombs] = {};
    int idx_[2][kCombs] = {};
    float store_[2][kCombs] = {};
    std::vector<Allpass> apL_, apR_;
    float feedback_ = 0.8f, damp_ = 0.3f, wet1_ = 0.0f, wet2_ = 0.0f;
};

class PingPong {
public:
    explicit PingPong(const Echo& e)
        : e_(e),
          left_(framesFor(e.leftSeconds)),
          right_(framesFor(e.rightSeconds)),
          toneL_(e.toneHz),
          toneR_(e.toneHz) {}

    void process(const float* inL, const float* inR, float* outL, float* outR, int count) {
        for (int k = 0; k < count; ++k) {
            const float l = left_.read();
            const float r = right_.read();
            left_.write(0.5f * (inL[k] + inR[k]) + e_.feedback * toneR_.lowpass(r));
            right_.write(e_.feedback * toneL_.lowpass(l));
            outL[k] = e_.wet * l;
            outR[k] = e_.wet * r;
        }
    }

private:
    Echo e_;
    Delay left_, right_;
    OnePole toneL_, toneR_;
};

}  // namespace

void addReverb(const Stereo& in, Stereo& out, const Reverb& r, bool loop) {
    assert(in.frames() == out.frames());
    // Priming long enough for the tail to fall far below hearing before the seam.
    if (!r.halfRate) {
        Room room(r, 1);
        runEffect(in, out, room, framesFor(3.0), loop);
        return;
    }
    // Pairs of samples are averaged down, the room runs on them, and its
    // output is drawn back up between its samples.
    const int n = in.frames();
    const int half = (n + 1) / 2;
    Stereo down(half);
    for (int k = 0; k < half; ++k) {
        const size_t a = static_cast<size_t>(2 * k);
        const size_t b = static_cast<size_t>(std::min(2 * k + 1, n - 1));
        down.left[static_cast<size_t>(k)] = 0.5f * (in.left[a] + in.left[b]);
        down.right[static_cast<size_t>(k)] = 0.5f * (in.right[a] + in.right[b]);
    }
    Stereo tail(half);
    Room room(r, 2);
    runEffect(down, tail, room, framesFor(3.0) / 2, loop);
    for (int k = 0; k < half; ++k) {
        // The sample after the last is the first again in a loop, silence otherwise.
        const int next = k + 1 < half ? k + 1 : (loop ? 0 : -1);
        const float l0 = tail.left[static_cast<size_t>(k)], r0 = tail.right[static_cast<size_t>(k)];
        const float l1 = next < 0 ? 0.0f : tail.left[static_cast<size_t>(next)];
        const float r1 = next < 0 ? 0.0f : tail.right[static_cast<size_t>(next)];
        out.left[static_cast<size_t>(2 * k)] += l0;
        out.right[static_cast<size_t>(2 * k)] += r0;
        if (2 * k + 1 < n) {
            out.left[static_cast<size_t>(2 * k + 1)] += 0.5f * (l0 + l1);
            out.right[static_cast<size_t>(2 * k + 1)] += 0.5f * (r0 + r1);
        }
    }
}

void addEcho(const Stereo& in, Stereo& out, const Echo& e, bool loop) {
    PingPong echo(e);
    runEffect(in, out, echo, framesFor(8.0 * (e.leftSeconds + e.rightSeconds)), loop);
}

// --- levels and edges

float peakOf(const Stereo& buf) {
    float peak = 0.0f;
    for (float v : buf.left) peak = std::max(peak, std::fabs(v));
    for (float v : buf.right) peak = std::max(peak, std::fabs(v));
    return peak;
}

void normalize(Stereo& buf, float peak) {
    const float now = peakOf(buf);
    if (now <= 0.0f) return;
    const float k = peak / now;
    for (float& v : buf.left) v *= k;
    for (float& v : buf.right) v *= k;
}

void softLimit(Stereo& buf, float threshold) {
    const float th = std::clamp(threshold, 0.0f, 0.99f);
    const float room = 1.0f - th;
    auto shape = [&](float& v) {
        const float a = std::fabs(v);
        if (a <= th) return;
        const float y = th + room * std::tanh((a - th) / room);
        v = v < 0.0f ? -y : y;
    };
    for (float& v : buf.left) shape(v);
    for (float& v : buf.right) shape(v);
}

void limitPeaks(Stereo& buf, float ceiling, float releaseSeconds, bool loop) {
    const int n = buf.frames();
    if (n == 0 || ceiling <= 0.0f) return;
    std::vector<float> env(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
        env[static_cast<size_t>(i)] =
            std::max(std::fabs(buf.left[static_cast<size_t>(i)]), std::fabs(buf.right[static_cast<size_t>(i)]));
    // Forward: instant rise, exponential fall (the release). Backward: the
    // same with a 1.5 ms fall, which lifts the envelope just before each peak
    // (the look-ahead). The envelope never drops below the signal, so the
    // gain ceiling / envelope keeps every sample under the ceiling.
    const float release = std::exp(-1.0f / (std::max(0.001f, releaseSeconds) * static_cast<float>(kRate)));
    const float attack = std::exp(-1.0f / (0.0015f * static_cast<float>(kRate)));
    // For a loop each pass first runs over the end it wraps in from (one
    // second holds far more than either fall), so that the envelope at the
    // seam is the one the previous repeat leaves.
    const int releasePrime = loop ? std::min(n, framesFor(1.0)) : 0;
    const int attackPrime = loop ? std::min(n, framesFor(0.05)) : 0;
    float held = 0.0f;
    for (int i = n - releasePrime; i < n; ++i) held = std::max(env[static_cast<size_t>(i)], held * release);
    for (int i = 0; i < n; ++i) {
        float& e = env[static_cast<size_t>(i)];
        held = std::max(e, held * release);
        e = held;
    }
    held = 0.0f;
    for (int i = attackPrime - 1; i >= 0; --i) held = std::max(env[static_cast<size_t>(i)], held * attack);
    for (int i = n - 1; i >= 0; --i) {
        float& e = env[static_cast<size_t>(i)];
        held = std::max(e, held * attack);
        e = held;
    }
    for (int i = 0; i < n; ++i) {
        const float e = env[static_cast<size_t>(i)];
        if (e <= ceiling) continue;
        const float g = ceiling / e;
        buf.left[static_cast<size_t>(i)] *= g;
        buf.right[static_cast<size_t>(i)] *= g;
    }
}

float rmsOf(const Stereo& buf) {
    const int n = buf.frames();
    if (n == 0) return 0.0f;
    double sum = 0.0;
    for (int i = 0; i < n; ++i) {
        const double l = buf.left[static_cast<size_t>(i)], r = buf.right[static_cast<size_t>(i)];
        sum += l * l + r * r;
    }
    return static_cast<float>(std::sqrt(sum / (2.0 * n)));
}

void fadeEdges(Stereo& buf, float inSeconds, float outSeconds) {
    const int n = buf.frames();
    const int fin = std::min(n, framesFor(inSeconds));
    const int fout = std::min(n, framesFor(outSeconds));
    for (int i = 0; i < fin; ++i) {
        const float g = smoothRamp(static_cast<float>(i), static_cast<float>(fin));
        buf.left[static_cast<size_t>(i)] *= g;
        buf.right[static_cast<size_t>(i)] *= g;
    }
    for (int i = 0; i < fout; ++i) {
        const float g = smoothRamp(static_cast<float>(i), static_cast<float>(fout));
        buf.left[static_cast<size_t>(n - 1 - i)] *= g;
        buf.right[static_cast<size_t>(n - 1 - i)] *= g;
    }
}

void fadeOut(std::vector<float>& note, float seconds) {
    const int n = static_cast<int>(note.size());
    const int fade = std::min(n, framesFor(seconds));
    for (int i = 0; i < fade; ++i)
        note[static_cast<size_t>(n - 1 - i)] *= smoothRamp(static_cast<float>(i), static_cast<float>(fade));
}

void removeDc(Stereo& buf) {
    const int n = buf.frames();
    if (n == 0) return;
    double sl = 0.0, sr = 0.0;
    for (int i = 0; i < n; ++i) {
        sl += buf.left[static_cast<size_t>(i)];
        sr += buf.right[static_cast<size_t>(i)];
    }
    const float ml = static_cast<float>(sl / n), mr = static_cast<float>(sr / n);
    for (float& v : buf.left) v -= ml;
    for (float& v : buf.right) v -= mr;
}

SoundClip toClip(std::string name, const Stereo& buf) {
    SoundClip clip;
    clip.name = std::move(name);
    const int n = buf.frames();
    clip.seconds = static_cast<double>(n) / kRate;
    clip.samples.resize(static_cast<size_t>(n) * 2);
    auto to16 = [](float v) {
        const float x = std::clamp(v, -1.0f, 1.0f) * 32767.0f;
        return static_cast<int16_t>(x < 0.0f ? x - 0.5f : x + 0.5f);
    };
    for (int i = 0; i < n; ++i) {
        clip.samples[static_cast<size_t>(2 * i)] = to16(buf.left[static_cast<size_t>(i)]);
        clip.samples[static_cast<size_t>(2 * i + 1)] = to16(buf.right[static_cast<size_t>(i)]);
    }
    return clip;
}

}  // namespace rl::synth

namespace rl {

namespace {

void put16(std::string& out, uint16_t v) {
    out.push_back(static_cast<char>(v & 0xFF));
    out.push_back(static_cast<char>(v >> 8));
}

void put32(std::string& out, uint32_t v) {
    put16(out, static_cast<uint16_t>(v & 0xFFFF));
    put16(out, static_cast<uint16_t>(v >> 16));
}

}  // namespace

bool writeWav(const SoundClip& clip, const std::filesystem::path& path) {
    constexpr uint16_t kChannels = SoundClip::kChannels;
    constexpr uint32_t kRate = SoundClip::kSampleRate;
    constexpr uint16_t kBits = 16;
    const uint32_t dataBytes = static_cast<uint32_t>(clip.samples.size() * sizeof(int16_t));

    std::string bytes;
    bytes.reserve(44 + dataBytes);
    bytes += "RIFF";
    put32(bytes, 36 + dataBytes);
    bytes += "WAVEfmt ";
    put32(bytes, 16);  // size of the PCM format block
    put16(bytes, 1);   // integer PCM
    put16(bytes, kChannels);
    put32(bytes, kRate);
    put32(bytes, kRate * kChannels * kBits / 8);
    put16(bytes, kChannels * kBits / 8);
    put16(bytes, kBits);
    bytes += "data";
    put32(bytes, dataBytes);
    for (int16_t s : clip.samples) put16(bytes, static_cast<uint16_t>(s));

    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file) return false;
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    file.close();
    return static_cast<bool>(file);
}

}  // namespace rl
