/*
 * Synthesises three pickup effects: a two-note chime, a rising sparkle and a run of bubbling
 * gulps. They take the same course: voices are built as mono buffers and mixed into a stereo
 * buffer at a start frame, gain and pan, then the sum goes through the room effects, with
 * finishEffect last. The random parts of an effect draw in turn from one constant-seeded Noise
 * local to its function, so adding, removing or reordering a draw changes what follows it.
 */
#include "content/sound/pickup_sounds.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "content/sound/sound_bank.hpp"
#include "content/sound/sound_kit.hpp"

namespace rl::sound {

using namespace synth;

Stereo coinChime() {
    Stereo out(framesFor(SoundBank::kCoinSeconds));
    struct Note {
        float start, midi, pan, decay, gain;
    };
    // A fourth upward, B5 to E6, 0.07 s apart; the second note is louder and decays half as fast,
    // so the ear lands on it.
    const Note notes[] = {{0.0f, 83.0f, -0.25f, 0.05f, 0.7f}, {0.07f, 88.0f, 0.25f, 0.10f, 1.0f}};
    for (const Note& n : notes) {
        const double hz = midiHz(n.midi);
        const int start = framesFor(n.start);
        // The note gets the rest of the mix to ring in, so its start must lie within kCoinSeconds:
        // a negative length would turn into a huge size here.
        std::vector<float> v(static_cast<size_t>(out.frames() - start));
        for (size_t i = 0; i < v.size(); ++i) {
            const float t = secondsAt(static_cast<int>(i));
            const double ph = 2.0 * 3.14159265358979 * hz * t;
            // Phase modulation at the note's own frequency: a bright, full
            // attack that mellows to a pure tone as the index falls.
            const double index = 0.3 + 2.0 * std::exp(-t / 0.035);
            double s = std::sin(ph + index * std::sin(ph));
            s += 0.35 * std::sin(2.0 * ph) * std::exp(-t / 0.07);
            // An inharmonic partial for the metallic "ting" of the strike.
            s += 0.25 * std::sin(2.76 * ph) * std::exp(-t / 0.025);
            v[i] = n.gain * static_cast<float>(s) * attackDecay(t, 0.0015f, n.decay);
        }
        mixMono(out, v, start, 1.0f, n.pan);
    }
    // The echo comes before the reverb so that the repeats sound in the room too.
    addEcho(out, out, Echo{0.045f, 0.07f, 0.3f, 0.2f, 6000.0f}, false);
    addReverb(out, out, Reverb{0.6f, 0.4f, 0.12f, 1.0f}, false);
    finishEffect(out, 0.04f, 0.8f);
    return out;
}

Stereo diamondSparkle() {
    Stereo out(framesFor(SoundBank::kDiamondSeconds));
    Noise noise(0xD1A3u);
    const float notes[] = {88.0f, 92.0f, 95.0f, 99.0f, 100.0f, 104.0f};  // E6 G#6 B6 D#7 E7 G#7
    // Must match the length of notes; it also spreads the pan evenly from -0.6 to 0.6.
    constexpr int kNotes = 6;
    for (int k = 0; k < kNotes; ++k) {
        const float start = 0.048f * static_cast<float>(k);
        const float pan = -0.6f + 1.2f * static_cast<float>(k) / (kNotes - 1);
        const float gain = 0.9f - 0.07f * static_cast<float>(k);
        const float decay = 0.08f + 0.035f * static_cast<float>(k);  // the last note rings on
        const int at = framesFor(start);
        // Two voices nine cents apart on opposite sides: their slow beating is
        // the shimmer.
        for (int voice = 0; voice < 2; ++voice) {
            const float hz = midiHz(notes[k] + (voice == 0 ? 0.0f : 0.09f));
            std::vector<float> v(static_cast<size_t>(out.frames() - at));
            Oscillator o1, o2, o3;
            // The overtones start at 0.25 and 0.12 and die before the fundamental, leaving a purer
            // ring; 3.98 rather than 4 keeps the top one slightly out of tune, like glass.
            Glide second(0.25f, 0.0f, 0.03f), glass(0.12f, 0.0f, 0.012f);
            AttackDecay env(0.001f, decay);
            for (float& x : v) {
                const float s = o1.sine(hz) + second.next() * o2.sine(2.0f * hz) + glass.next() * o3.sine(3.98f * hz);
                x = s * env.next();
            }
            // The second voice sits at half the pan on the other side: the first note has its
            // voices at -0.6 and 0.3.
            mixMono(out, v, at, gain * 0.5f, voice == 0 ? pan : -0.5f * pan);
        }
    }
    // Tiny high pings scattered over the arpeggio.
    for (int g = 0; g < 28; ++g) {
        const float start = noise.range(0.02f, 0.48f);
        const float hz = noise.range(5000.0f, 9000.0f);
        const float tau = noise.range(0.005f, 0.014f);
        // Later pings are softer: the factor runs from 0.98 at 0.02 s to 0.52 at 0.48 s.
        const float amp = noise.range(0.04f, 0.11f) * (1.0f - start);
        const float pan = noise.next() * 0.9f;
        Oscillator o(noise.uniform());
        AttackDecay env(0.0008f, tau);
        std::vector<float> v(static_cast<size_t>(framesFor(tau * 6.0f)));
        for (float& x : v) x = o.sine(hz) * env.next();
        mixMono(out, v, framesFor(start), amp, pan);
    }
    addEcho(out, out, Echo{0.06f, 0.09f, 0.35f, 0.25f, 7000.0f}, false);
    addReverb(out, out, Reverb{0.78f, 0.25f, 0.2f, 1.0f}, false);
    finishEffect(out, 0.1f, 0.75f);
    return out;
}

namespace {

// One bubble: a sine whose pitch rises as it rings down (a bubble shrinking
// near the surface).
std::vector<float> bubble(float hz, float tau, float rise) {
    std::vector<float> v(static_cast<size_t>(framesFor(tau * 6.0f)));
    Oscillator o;
    for (size_t i = 0; i < v.size(); ++i) {
        const float t = secondsAt(static_cast<int>(i));
        // Climbs from hz towards hz * rise. With a rise of 1.8 the factor is 1 at the start, about
        // 1.51 after 1.5 tau and about 1.79 at the buffer's end.
        const float f = hz * (1.0f + (rise - 1.0f) * (1.0f - std::exp(-t / (tau * 1.5f))));
        v[i] = o.sine(f) * attackDecay(t, 0.002f, tau);
    }
    return v;
}

}  // namespace

Stereo fuelGlug() {
    Stereo out(framesFor(SoundBank::kFuelSeconds));
    Noise noise(0xF0E1u);
    constexpr int kGlugs = 6;
    for (int g = 0; g < kGlugs; ++g) {
        // The 0.015 s offset exceeds the 0.012 s jitter, so even the first glug cannot start
        // before frame zero.
        const float start = 0.015f + 0.1f * static_cast<float>(g) + noise.range(-0.012f, 0.012f);
        // The glugs climb by 8% each, from about 300 to 441 Hz before the jitter, as in a filling
        // vessel.
        const float hz = 300.0f * std::pow(1.08f, static_cast<float>(g)) * noise.range(0.95f, 1.05f);
        const float amp = noise.range(0.85f, 1.0f);
        const float pan = noise.range(-0.15f, 0.15f);
        mixMono(out, bubble(hz, 0.045f, 1.8f), framesFor(start), amp, pan);

        // The gulp of liquid around it: noise ringing near the bubble's pitch.
        Svf body(hz * 1.2f, 3.0f);
        std::vector<float> gulp(static_cast<size_t>(framesFor(0.14)));
        for (size_t i = 0; i < gulp.size(); ++i) {
            const float t = secondsAt(static_cast<int>(i));
            body.tick(noise.next());
            gulp[i] = body.band() * attackDecay(t, 0.004f, 0.03f);
        }
        fadeOut(gulp, 0.01f);
        // Levelled before mixing, so that 0.35 sets the balance against the bubble whatever the
        // noise and filter gave.
        normalizeMono(gulp, 1.0f);
        mixMono(out, gulp, framesFor(start), 0.35f * amp, -pan);

        // Two and three small bubbles by turns, 15 over the six glugs.
        const int smalls = 2 + (g % 2);
        for (int s = 0; s < smalls; ++s) {
            const float at = start + noise.range(0.01f, 0.07f);
            const float shz = noise.range(900.0f, 2000.0f);
            const float tau = noise.range(0.012f, 0.02f);
            mixMono(out, bubble(shz, tau, 2.0f), framesFor(at), 0.22f * amp, noise.range(-0.5f, 0.5f));
        }
    }
    // The stream pouring in: soft band noise, its level wobbling.
    {
        const int n = out.frames();
        Svf left(1100.0f, 0.7f), right(1100.0f, 0.7f);
        OnePole wobble(18.0f);
        std::vector<float> l(static_cast<size_t>(n)), r(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i) {
            const float t = secondsAt(i);
            left.tick(noise.next());
            right.tick(noise.next());
            // One wobble drives both sides, so the stream swells as a whole while separate noise
            // keeps it wide; the level never drops below 0.6.
            const float w = 0.6f + 4.0f * std::fabs(wobble.lowpass(noise.next()));
            // Fades in over 0.04 s, and out from 0.48 s to 0.66 s, as the last glug rings down.
            const float env = smoothRamp(t, 0.04f) * (1.0f - smoothRamp(t - 0.48f, 0.18f)) * w;
            l[static_cast<size_t>(i)] = left.band() * env;
            r[static_cast<size_t>(i)] = right.band() * env;
        }
        normalizeMono(l, 0.1f);
        normalizeMono(r, 0.1f);
        mixMono(out, l, 0, 1.0f, -1.0f);
        mixMono(out, r, 0, 1.0f, 1.0f);
    }
    addReverb(out, out, Reverb{0.55f, 0.5f, 0.12f, 1.0f}, false);
    finishEffect(out, 0.05f, 0.75f);
    return out;
}

}  // namespace rl::sound
