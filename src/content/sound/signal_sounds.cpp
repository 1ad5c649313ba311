/*
 * Builds each signal sample by sample in a mono scratch buffer, mixes that into the centre of a
 * stereo buffer, adds the effects and passes the result to finishEffect. The stereo buffers are
 * sized from SoundBank's lengths, the same constants the silent clips use.
 */
#include "content/sound/signal_sounds.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "content/sound/sound_bank.hpp"
#include "content/sound/sound_kit.hpp"

namespace rl::sound {

using namespace synth;

Stereo lowFuelAlarm() {
    Stereo out(framesFor(SoundBank::kLowFuelSeconds));
    const Adsr env{0.005f, 0.06f, 0.75f, 0.035f};
    // Four slots of 0.3 s fill the 1.2 s clip. A beep lasts 0.19 + 0.035 + 0.005 = 0.23 s, so
    // neighbours don't overlap, and the last ends at 1.13 s, leaving 0.07 s for the echo and
    // reverb to ring.
    constexpr float kSlot = 0.3f;
    constexpr float kOn = 0.19f;
    for (int k = 0; k < 4; ++k) {
        const float hz = midiHz(k % 2 == 0 ? 81.0f : 76.0f);
        std::vector<float> v(static_cast<size_t>(framesFor(kOn + env.release + 0.005f)));
        Oscillator sq, sn;
        Svf lp(2600.0f, 0.7f);
        for (size_t i = 0; i < v.size(); ++i) {
            const float t = secondsAt(static_cast<int>(i));
            lp.tick(sq.square(hz));
            // A softened square for presence on small speakers, over a sine for body.
            v[i] = (0.45f * lp.low() + 0.55f * sn.sine(hz)) * adsr(t, kOn, env);
        }
        mixMono(out, v, framesFor(kSlot * static_cast<float>(k)), 1.0f, 0.0f);
    }
    addEcho(out, out, Echo{0.08f, 0.12f, 0.25f, 0.16f, 4000.0f}, false);
    addReverb(out, out, Reverb{0.5f, 0.5f, 0.08f, 1.0f}, false);
    finishEffect(out, 0.03f, 0.45f);
    return out;
}

Stereo buttonClick() {
    const int n = framesFor(SoundBank::kClickSeconds);
    Stereo out(n);
    Noise noise(0xC11Cu);
    std::vector<float> v(static_cast<size_t>(n));
    Oscillator pop, body;
    Svf tick(3800.0f, 1.5f);
    for (int i = 0; i < n; ++i) {
        const float t = secondsAt(i);
        // The pop's pitch drops from 1950 Hz at the start towards 650 Hz; after 4 ms it is near
        // 1128 Hz.
        const float f = 650.0f + 1300.0f * std::exp(-t / 0.004f);
        tick.tick(noise.next());
        v[static_cast<size_t>(i)] = pop.sine(f) * attackDecay(t, 0.0004f, 0.008f) +
                                    0.5f * tick.band() * attackDecay(t, 0.0002f, 0.0012f) +
                                    0.35f * body.sine(240.0f) * attackDecay(t, 0.0008f, 0.012f);
    }
    mixMono(out, v, 0, 1.0f, 0.0f);
    addReverb(out, out, Reverb{0.4f, 0.5f, 0.05f, 1.0f}, false);
    finishEffect(out, 0.012f, 0.55f);
    return out;
}

}  // namespace rl::sound
