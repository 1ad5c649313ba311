#include "content/sound/crash_sound.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "content/sound/sound_bank.hpp"
#include "content/sound/sound_kit.hpp"

namespace rl::sound {

using namespace synth;

Stereo crashThud() {
    const int n = framesFor(SoundBank::kCrashSeconds);
    Stereo out(n);
    Noise noise(0xC7A5u);

    // The thump: a falling sub tone for weight, and a driven "body" tone
    // whose overtones carry the hit on small phone speakers.
    {
        std::vector<float> v(static_cast<size_t>(n));
        Oscillator sub, mid;
        for (int i = 0; i < n; ++i) {
            const float t = secondsAt(i);
            const float fs = 42.0f + 80.0f * std::exp(-t / 0.035f);
            const float fm = 100.0f + 80.0f * std::exp(-t / 0.03f);
            const float s = std::tanh(1.8f * sub.sine(fs)) / std::tanh(1.8f);
            const float m = std::tanh(3.0f * mid.sine(fm)) / std::tanh(3.0f);
            v[static_cast<size_t>(i)] =
                0.7f * s * attackDecay(t, 0.002f, 0.17f) + 0.6f * m * attackDecay(t, 0.002f, 0.09f);
        }
        normalizeMono(v, 1.0f);
        mixMono(out, v, 0, 0.9f, 0.0f);
    }
    // The crunch: noise through a low-pass that closes quickly, separate on
    // each side for width.
    for (int side = 0; side < 2; ++side) {
        std::vector<float> v(static_cast<size_t>(framesFor(0.5)));
        Svf f;
        // Grit: the noise is gated on and off at random, a few hundred times a
        // second, like crumpling metal and breaking plastic.
        float gate = 1.0f;
        for (size_t i = 0; i < v.size(); ++i) {
            const float t = secondsAt(static_cast<int>(i));
            if (noise.uniform() < 0.006f) gate = noise.range(0.2f, 1.0f);
            f.set(300.0f + 5000.0f * std::exp(-t / 0.05f), 0.9f);
            f.tick(noise.next() * gate);
            v[i] = f.low() * attackDecay(t, 0.0008f, 0.07f);
        }
        normalizeMono(v, 1.0f);
        mixMono(out, v, 0, 0.6f, side == 0 ? -0.8f : 0.8f);
    }
    // The rattle: panels (struck resonant modes) hit again and again as the
    // vehicle settles, each hit weaker, alternating sides.
    {
        struct Mode {
            float hz, decay, gain;
        };
        const Mode leftModes[] = {{431, 0.22f, 0.6f},  {1017, 0.18f, 0.8f}, {1583, 0.14f, 0.7f},
                                  {2243, 0.11f, 0.6f}, {3119, 0.08f, 0.5f}, {4211, 0.06f, 0.4f}};
        const Mode rightModes[] = {{487, 0.22f, 0.6f},  {1129, 0.18f, 0.8f}, {1741, 0.14f, 0.7f},
                                   {2467, 0.11f, 0.6f}, {3371, 0.08f, 0.5f}, {4597, 0.06f, 0.4f}};
        const float hitTimes[] = {0.0f, 0.07f, 0.13f, 0.2f, 0.26f, 0.34f, 0.41f, 0.5f, 0.58f, 0.67f};
        std::vector<float> exL(static_cast<size_t>(n), 0.0f), exR(static_cast<size_t>(n), 0.0f);
        float amp = 1.0f;
        int k = 0;
        for (float ht : hitTimes) {
            const int at = std::max(0, framesFor(ht + (k == 0 ? 0.0f : noise.range(-0.008f, 0.008f))));
            const float toLeft = k % 2 == 0 ? 1.0f : 0.55f;
            const float toRight = k % 2 == 0 ? 0.55f : 1.0f;
            const int burst = framesFor(0.0015);
            for (int i = 0; i < burst && at + i < n; ++i) {
                const float x = noise.next() * amp;
                exL[static_cast<size_t>(at + i)] += x * toLeft;
                exR[static_cast<size_t>(at + i)] += x * toRight;
            }
            amp *= 0.72f;
            ++k;
        }
        auto ring = [&](const Mode(&modes)[6], const std::vector<float>& ex) {
            std::vector<Resonator> res;
            for (const Mode& m : modes) res.emplace_back(m.hz, m.decay);
            std::vector<float> v(static_cast<size_t>(n));
            for (int i = 0; i < n; ++i) {
                float s = 0.0f;
                for (size_t j = 0; j < res.size(); ++j) s += modes[j].gain * res[j].tick(ex[static_cast<size_t>(i)]);
                v[static_cast<size_t>(i)] = s;
            }
            return v;
        };
        std::vector<float> l = ring(leftModes, exL);
        std::vector<float> r = ring(rightModes, exR);
        float peak = 0.0f;
        for (float x : l) peak = std::max(peak, std::fabs(x));
        for (float x : r) peak = std::max(peak, std::fabs(x));
        if (peak > 0.0f) {
            for (float& x : l) x /= peak;
            for (float& x : r) x /= peak;
        }
        mixMono(out, l, 0, 0.55f, -0.7f);
        mixMono(out, r, 0, 0.55f, 0.7f);
    }
    // Debris: short bright crackles dying away.
    {
        OnePole hp(2000.0f);
        for (int c = 0; c < 14; ++c) {
            const float start = noise.range(0.04f, 0.7f);
            std::vector<float> v(static_cast<size_t>(framesFor(0.02)));
            for (size_t i = 0; i < v.size(); ++i) {
                const float t = secondsAt(static_cast<int>(i));
                v[i] = hp.highpass(noise.next()) * attackDecay(t, 0.0003f, 0.003f);
            }
            mixMono(out, v, framesFor(start), 0.25f * (1.0f - start / 0.8f), noise.next() * 0.9f);
        }
    }
    addReverb(out, out, Reverb{0.62f, 0.45f, 0.1f, 1.0f}, false);
    // Squeeze the first peak so that the rattle and debris come through.
    normalize(out, 1.0f);
    softLimit(out, 0.55f);
    finishEffect(out, 0.12f, 0.85f);
    return out;
}

}  // namespace rl::sound
