#include "content/sound/engine_sound.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "content/sound/sound_bank.hpp"
#include "content/sound/sound_kit.hpp"

namespace rl::sound {

using namespace synth;

namespace {

// Scales a buffer to an RMS level: the parts of the engine are balanced by
// the energy they bring, not by their peaks.
void toRms(std::vector<float>& v, float level) {
    double sum = 0.0;
    for (float x : v) sum += static_cast<double>(x) * x;
    const double rms = std::sqrt(sum / static_cast<double>(std::max<size_t>(v.size(), 1)));
    if (rms <= 0.0) return;
    for (float& x : v) x = static_cast<float>(x * (level / rms));
}

}  // namespace

Stereo engineLoop() {
    const int n = framesFor(SoundBank::kEngineSeconds);
    const int cycles = static_cast<int>(std::lround(SoundBank::kEngineSeconds * SoundBank::kEngineFiringHz));
    const float period = static_cast<float>(n) / static_cast<float>(cycles);
    Noise noise(0xE46Eu);

    // The firing: a short pressure bump and a crackle of combustion per
    // cycle, each cycle a little early or late, loud or soft. Pulses near
    // the end run on into the start.
    std::vector<float> fire(static_cast<size_t>(n), 0.0f);
    std::vector<float> cycleLevel(static_cast<size_t>(n), 0.0f);
    const int bump = framesFor(0.0035);
    const int crackle = framesFor(0.009);
    for (int k = 0; k < cycles; ++k) {
        const int at = static_cast<int>(std::lround(period * (static_cast<float>(k) + noise.range(-0.015f, 0.015f))));
        const float amp = noise.range(0.82f, 1.0f);
        for (int i = 0; i < std::max(bump, crackle); ++i) {
            float v = 0.0f;
            if (i < bump)
                v += amp * 0.5f * (1.0f - std::cos(kTwoPi * static_cast<float>(i) / static_cast<float>(bump)));
            if (i < crackle) v += 0.6f * amp * noise.next() * std::exp(-static_cast<float>(i) / (0.25f * crackle));
            fire[static_cast<size_t>((at + i) % n)] += v;
        }
        // The level of the cycle, for the rumble that pulses with it.
        for (int i = 0; i < static_cast<int>(period); ++i)
            cycleLevel[static_cast<size_t>((at + i) % n)] = amp * std::exp(-static_cast<float>(i) / (0.35f * period));
    }

    // The pipe and the body ring at their own pitches; the lowest gives the
    // beat its weight on a big speaker, the upper ones carry it on a phone's.
    struct Mode {
        float hz, decay, gain;
    };
    const Mode modes[] = {{96.0f, 0.03f, 0.22f},
                          {233.0f, 0.02f, 0.32f},
                          {587.0f, 0.011f, 0.34f},
                          {1320.0f, 0.006f, 0.24f},
                          {2650.0f, 0.003f, 0.1f}};
    std::vector<float> body(static_cast<size_t>(n), 0.0f);
    for (const Mode& m : modes) {
        // A band-pass, not a bare resonator: the pulses' own low thump must
        // not leak into the pipe's higher modes.
        Svf mode(m.hz, kPi * m.hz * m.decay);
        std::vector<float> ringing = throughLoop(fire, [&](float x) {
            mode.tick(x);
            return mode.band();
        });
        toRms(ringing, m.gain);
        for (int i = 0; i < n; ++i) body[static_cast<size_t>(i)] += ringing[static_cast<size_t>(i)];
    }
    {
        OnePole thump(160.0f);
        std::vector<float> low = throughLoop(fire, [&](float x) { return thump.lowpass(x); });
        toRms(low, 0.2f);
        for (int i = 0; i < n; ++i) body[static_cast<size_t>(i)] += low[static_cast<size_t>(i)];
    }

    // The rumble of the block: dark noise that swells with each firing.
    {
        std::vector<float> grain(static_cast<size_t>(n));
        for (float& g : grain) g = noise.next();
        Svf dark(520.0f, 0.7f);
        std::vector<float> rumble = throughLoop(grain, [&](float x) {
            dark.tick(x);
            return dark.low();
        });
        for (int i = 0; i < n; ++i) rumble[static_cast<size_t>(i)] *= 0.35f + cycleLevel[static_cast<size_t>(i)];
        toRms(rumble, 0.12f);
        for (int i = 0; i < n; ++i) body[static_cast<size_t>(i)] += rumble[static_cast<size_t>(i)];
    }

    // Driven a little for grit, then darkened: played faster the loop must
    // not alias, and a hot top end tires the ear over a whole run.
    normalizeMono(body, 1.0f);
    for (float& x : body) x = std::tanh(1.8f * x) / std::tanh(1.8f);
    OnePole lp1(4200.0f), lp2(4200.0f);
    std::vector<float> mono = throughLoop(body, [&](float x) { return lp2.lowpass(lp1.lowpass(x)); });

    Stereo out(n);
    mixMono(out, mono, 0, 1.0f, 0.0f);
    removeDc(out);
    normalize(out, 0.8f);
    return out;
}

}  // namespace rl::sound
