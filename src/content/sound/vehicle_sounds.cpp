#include "content/sound/vehicle_sounds.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "content/sound/sound_bank.hpp"
#include "content/sound/sound_kit.hpp"

namespace rl::sound {

using namespace synth;

Stereo landingThud() {
    const int n = framesFor(SoundBank::kLandingSeconds);
    Stereo out(n);
    Noise noise(0x1A4Du);

    // The tyres taking the weight: a low tone falling as they squash.
    {
        std::vector<float> v(static_cast<size_t>(n));
        Oscillator o;
        for (int i = 0; i < n; ++i) {
            const float t = secondsAt(i);
            const float hz = 48.0f + 70.0f * std::exp(-t / 0.03f);
            v[static_cast<size_t>(i)] = std::tanh(2.2f * o.sine(hz)) * attackDecay(t, 0.0015f, 0.085f);
        }
        normalizeMono(v, 1.0f);
        mixMono(out, v, 0, 0.9f, 0.0f);
    }
    // The suspension hitting its stop a moment later: struck steel.
    {
        struct Mode {
            float hz, decay, gain;
        };
        const Mode modes[] = {{171.0f, 0.05f, 1.0f}, {437.0f, 0.028f, 0.7f}, {1033.0f, 0.014f, 0.45f}};
        std::vector<float> hit(static_cast<size_t>(n), 0.0f);
        const int at = framesFor(0.018);
        for (int i = 0; i < framesFor(0.002); ++i) hit[static_cast<size_t>(at + i)] = noise.next();
        std::vector<float> v(static_cast<size_t>(n), 0.0f);
        for (const Mode& m : modes) {
            Resonator r(m.hz, m.decay);
            for (int i = 0; i < n; ++i) v[static_cast<size_t>(i)] += m.gain * r.tick(hit[static_cast<size_t>(i)]);
        }
        normalizeMono(v, 1.0f);
        mixMono(out, v, 0, 0.8f, 0.1f);
    }
    // Gravel thrown up: band noise, gated at random for grit, on both sides.
    for (int side = 0; side < 2; ++side) {
        std::vector<float> v(static_cast<size_t>(framesFor(0.2)));
        Svf band(1700.0f, 0.9f);
        float gate = 1.0f;
        for (size_t i = 0; i < v.size(); ++i) {
            const float t = secondsAt(static_cast<int>(i));
            if (noise.uniform() < 0.004f) gate = noise.range(0.15f, 1.0f);
            band.tick(noise.next() * gate);
            v[i] = band.band() * attackDecay(t, 0.001f, 0.035f);
        }
        normalizeMono(v, 1.0f);
        mixMono(out, v, framesFor(0.004), 0.6f, side == 0 ? -0.6f : 0.6f);
    }
    addReverb(out, out, Reverb{0.5f, 0.5f, 0.08f, 1.0f}, false);
    finishEffect(out, 0.08f, 0.85f);
    return out;
}

Stereo scrapeLoop() {
    const int n = framesFor(SoundBank::kScrapeSeconds);
    Noise noise(0x5C4Au);
    // Stick and slip: the metal grabs and lets go at random, tens of times a
    // second; the level follows, smoothed a little so it does not buzz.
    std::vector<float> grab(static_cast<size_t>(n));
    {
        float level = 0.5f;
        for (float& g : grab) {
            if (noise.uniform() < 0.0015f) level = noise.range(0.2f, 1.0f);
            g = level;
        }
        OnePole smooth(60.0f);
        grab = throughLoop(grab, [&](float x) { return smooth.lowpass(x); });
    }
    Stereo out(n);
    for (int side = 0; side < 2; ++side) {
        std::vector<float> grain(static_cast<size_t>(n));
        for (float& g : grain) g = noise.next();
        // The plate rings at a few high pitches over a duller grind.
        struct Band {
            float hz, q, gain;
        };
        const Band bands[] = {
            {520.0f, 0.8f, 0.6f}, {2150.0f, 6.0f, 0.5f}, {3370.0f, 8.0f, 0.4f}, {4810.0f, 9.0f, 0.3f}};
        std::vector<float> v(static_cast<size_t>(n), 0.0f);
        for (const Band& b : bands) {
            Svf f(b.hz * (side == 0 ? 1.0f : 1.04f), b.q);
            std::vector<float> ring = throughLoop(grain, [&](float x) {
                f.tick(x);
                return f.band();
            });
            normalizeMono(ring, b.gain);
            for (int i = 0; i < n; ++i) v[static_cast<size_t>(i)] += ring[static_cast<size_t>(i)];
        }
        for (int i = 0; i < n; ++i) v[static_cast<size_t>(i)] *= grab[static_cast<size_t>(i)];
        normalizeMono(v, 1.0f);
        mixMono(out, v, 0, 0.8f, side == 0 ? -0.4f : 0.4f);
    }
    removeDc(out);
    normalize(out, 0.7f);
    return out;
}

Stereo boosterRoar() {
    const int n = framesFor(SoundBank::kBoosterSeconds);
    Stereo out(n);
    Noise noise(0xB005u);
    for (int side = 0; side < 2; ++side) {
        std::vector<float> v(static_cast<size_t>(n));
        Svf roar(500.0f, 1.2f), whump(300.0f, 0.7f);
        OnePole flutter(30.0f);
        for (int i = 0; i < n; ++i) {
            const float t = secondsAt(i);
            // Ignition: a dark burst that opens up in a tenth of a second.
            whump.set(250.0f + 2200.0f * (1.0f - std::exp(-t / 0.05f)), 0.7f);
            whump.tick(noise.next());
            const float ignition = whump.low() * attackDecay(t, 0.004f, 0.09f);
            // The flame: band noise that climbs in pitch as the push builds,
            // fluttering like a jet, then dies away at the end of the second.
            roar.set(600.0f + 1300.0f * smoothRamp(t, 0.8f), 1.2f);
            roar.tick(noise.next());
            const float shake = 0.75f + 0.5f * std::fabs(flutter.lowpass(noise.next()) * 6.0f);
            const float body = smoothRamp(t, 0.06f) * (1.0f - smoothRamp(t - 0.85f, 0.25f));
            v[static_cast<size_t>(i)] = 1.4f * ignition + roar.band() * body * shake;
        }
        normalizeMono(v, 1.0f);
        mixMono(out, v, 0, 0.8f, side == 0 ? -0.35f : 0.35f);
    }
    addReverb(out, out, Reverb{0.6f, 0.45f, 0.1f, 1.0f}, false);
    finishEffect(out, 0.1f, 0.8f);
    return out;
}

}  // namespace rl::sound
