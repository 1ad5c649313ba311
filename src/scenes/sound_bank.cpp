#include "scenes/sound_bank.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/audio/sound_synth.hpp"

namespace rl {

namespace {

using namespace synth;

float secondsAt(int frame) { return static_cast<float>(frame) / static_cast<float>(kRate); }

void normalizeMono(std::vector<float>& v, float peak) {
    float now = 0.0f;
    for (float x : v) now = std::max(now, std::fabs(x));
    if (now <= 0.0f) return;
    for (float& x : v) x *= peak / now;
}

// Every one-shot ends the same way: clean edges and a common peak level, so
// that no effect jumps out over the others.
void finishEffect(Stereo& out, float fadeOutSeconds, float peak) {
    removeDc(out);
    fadeEdges(out, 0.0005f, fadeOutSeconds);
    normalize(out, peak);
}

// --- coin: two quick bell notes a fourth apart (B5, E6)

Stereo coinChime() {
    Stereo out(framesFor(SoundBank::kCoinSeconds));
    struct Note {
        float start, midi, pan, decay, gain;
    };
    const Note notes[] = {{0.0f, 83.0f, -0.25f, 0.05f, 0.7f}, {0.07f, 88.0f, 0.25f, 0.10f, 1.0f}};
    for (const Note& n : notes) {
        const double hz = midiHz(n.midi);
        const int start = framesFor(n.start);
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
    addEcho(out, out, Echo{0.045f, 0.07f, 0.3f, 0.2f, 6000.0f}, false);
    addReverb(out, out, Reverb{0.6f, 0.4f, 0.12f, 1.0f}, false);
    finishEffect(out, 0.04f, 0.8f);
    return out;
}

// --- diamond: a rising E major-seven arpeggio of glassy tones with sparkles

Stereo diamondSparkle() {
    Stereo out(framesFor(SoundBank::kDiamondSeconds));
    Noise noise(0xD1A3u);
    const float notes[] = {88.0f, 92.0f, 95.0f, 99.0f, 100.0f, 104.0f};  // E6 G#6 B6 D#7 E7 G#7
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
            Glide second(0.25f, 0.0f, 0.03f), glass(0.12f, 0.0f, 0.012f);
            AttackDecay env(0.001f, decay);
            for (float& x : v) {
                const float s = o1.sine(hz) + second.next() * o2.sine(2.0f * hz) + glass.next() * o3.sine(3.98f * hz);
                x = s * env.next();
            }
            mixMono(out, v, at, gain * 0.5f, voice == 0 ? pan : -0.5f * pan);
        }
    }
    // Tiny high pings scattered over the arpeggio.
    for (int g = 0; g < 28; ++g) {
        const float start = noise.range(0.02f, 0.48f);
        const float hz = noise.range(5000.0f, 9000.0f);
        const float tau = noise.range(0.005f, 0.014f);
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

// --- fuel: glugs whose pitch climbs as the tank fills

// One bubble: a sine whose pitch rises as it rings down (a bubble shrinking
// near the surface).
std::vector<float> bubble(float hz, float tau, float rise) {
    std::vector<float> v(static_cast<size_t>(framesFor(tau * 6.0f)));
    Oscillator o;
    for (size_t i = 0; i < v.size(); ++i) {
        const float t = secondsAt(static_cast<int>(i));
        const float f = hz * (1.0f + (rise - 1.0f) * (1.0f - std::exp(-t / (tau * 1.5f))));
        v[i] = o.sine(f) * attackDecay(t, 0.002f, tau);
    }
    return v;
}

Stereo fuelGlug() {
    Stereo out(framesFor(SoundBank::kFuelSeconds));
    Noise noise(0xF0E1u);
    constexpr int kGlugs = 6;
    for (int g = 0; g < kGlugs; ++g) {
        const float start = 0.015f + 0.1f * static_cast<float>(g) + noise.range(-0.012f, 0.012f);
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
        normalizeMono(gulp, 1.0f);
        mixMono(out, gulp, framesFor(start), 0.35f * amp, -pan);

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
            const float w = 0.6f + 4.0f * std::fabs(wobble.lowpass(noise.next()));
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

// --- crash: body thump, crunch, metal panels rattling and debris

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
            v[static_cast<size_t>(i)] = 0.7f * s * attackDecay(t, 0.002f, 0.17f) + 0.6f * m * attackDecay(t, 0.002f, 0.09f);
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
        auto ring = [&](const Mode (&modes)[6], const std::vector<float>& ex) {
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

// --- low fuel: four beeps, high–low–high–low (A5, E5)

Stereo lowFuelAlarm() {
    Stereo out(framesFor(SoundBank::kLowFuelSeconds));
    const Adsr env{0.005f, 0.06f, 0.75f, 0.035f};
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

// --- click: a short soft pop with a faint tick on top

Stereo buttonClick() {
    const int n = framesFor(SoundBank::kClickSeconds);
    Stereo out(n);
    Noise noise(0xC11Cu);
    std::vector<float> v(static_cast<size_t>(n));
    Oscillator pop, body;
    Svf tick(3800.0f, 1.5f);
    for (int i = 0; i < n; ++i) {
        const float t = secondsAt(i);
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

// --- music: a light country two-beat in G at 120 beats a minute
//
// Sixteen bars: a verse of eight (G C G D G C D G) and a chorus of eight
// (C G D Em C G Am D); the closing D leads back into the opening G. Bass on
// beats one and three (root, then fifth, walking into chord changes), strummed
// guitar on two and four, a soft whistle melody with echo, a banjo-like roll
// in the chorus, brushes, shaker and clap. Every note and effect tail that
// runs past the end wraps round to the start, so the loop has no seam.

constexpr float kBeat = 0.5f;
constexpr int kBars = 16;

struct Chord {
    int root, fifth;               // bass notes, MIDI
    std::vector<int> strum;        // guitar voicing, low to high
    std::array<int, 3> roll;       // picked notes for the roll
};

struct MelodyNote {
    int bar;
    float beat, length;
    int midi;
};

const std::vector<MelodyNote>& melody() {
    static const std::vector<MelodyNote> notes = {
        // verse
        {0, 0, 1, 74}, {0, 1, .5f, 71}, {0, 1.5f, .5f, 74}, {0, 2, 1.5f, 79}, {0, 3.5f, .5f, 78},
        {1, 0, 1, 76}, {1, 1, .5f, 79}, {1, 1.5f, .5f, 76}, {1, 2, 2, 72},
        {2, 0, .5f, 74}, {2, .5f, .5f, 76}, {2, 1, 1, 74}, {2, 2, 1, 71}, {2, 3, .5f, 67}, {2, 3.5f, .5f, 69},
        {3, 0, 1.5f, 69}, {3, 1.5f, .5f, 71}, {3, 2, 1, 69},
        {4, 0, 1, 74}, {4, 1, .5f, 71}, {4, 1.5f, .5f, 74}, {4, 2, 1.5f, 79}, {4, 3.5f, .5f, 78},
        {5, 0, 1, 76}, {5, 1, .5f, 79}, {5, 1.5f, .5f, 81}, {5, 2, 1, 79}, {5, 3, 1, 76},
        {6, 0, 1, 78}, {6, 1, .5f, 76}, {6, 1.5f, .5f, 74}, {6, 2, 1, 76}, {6, 3, 1, 78},
        {7, 0, 2.5f, 79},
        // chorus
        {8, 0, 1, 79}, {8, 1, .5f, 76}, {8, 1.5f, .5f, 79}, {8, 2, 1.5f, 81}, {8, 3.5f, .5f, 79},
        {9, 0, 1, 83}, {9, 1, .5f, 81}, {9, 1.5f, .5f, 79}, {9, 2, 2, 74},
        {10, 0, 1, 78}, {10, 1, 1, 81}, {10, 2, .5f, 81}, {10, 2.5f, .5f, 78}, {10, 3, 1, 76},
        {11, 0, 1, 79}, {11, 1, 1, 76}, {11, 2, 2, 71},
        {12, 0, .5f, 72}, {12, .5f, .5f, 76}, {12, 1, 1, 79}, {12, 2, .5f, 76}, {12, 2.5f, .5f, 79}, {12, 3, 1, 81},
        {13, 0, 1.5f, 83}, {13, 1.5f, .5f, 81}, {13, 2, 1, 79}, {13, 3, 1, 74},
        {14, 0, 1, 72}, {14, 1, 1, 76}, {14, 2, 1, 81}, {14, 3, .5f, 79}, {14, 3.5f, .5f, 76},
        {15, 0, 1.5f, 78}, {15, 1.5f, .5f, 76}, {15, 2, 2, 74},
    };
    return notes;
}

class MusicWriter {
public:
    MusicWriter() : dry_(framesFor(SoundBank::kMusicSeconds)), lead_(dry_.frames()), send_(dry_.frames()) {}

    Stereo render() {
        const Chord G{43, 38, {43, 47, 50, 55, 59, 67}, {55, 59, 62}};
        const Chord C{48, 43, {48, 52, 55, 60, 64}, {55, 60, 64}};
        const Chord D{38, 45, {50, 57, 62, 66}, {57, 62, 66}};
        const Chord Em{40, 47, {40, 47, 52, 55, 59, 64}, {55, 59, 64}};
        const Chord Am{45, 40, {45, 52, 57, 60, 64}, {57, 60, 64}};
        const Chord* bars[kBars] = {&G, &C, &G, &D, &G, &C, &D, &G, &C, &G, &D, &Em, &C, &G, &Am, &D};

        for (int bar = 0; bar < kBars; ++bar) {
            const Chord& c = *bars[bar];
            const Chord& next = *bars[(bar + 1) % kBars];
            const bool chorus = bar >= 8;
            const float t0 = static_cast<float>(bar) * 4.0f * kBeat;
            auto at = [&](float beat) { return t0 + beat * kBeat; };

            // Bass: root on one, fifth on three; into a new chord it walks a
            // step on four (from a semitone below when climbing, a tone above
            // when falling).
            bass(at(0), c.root, 1.0f * kBeat, 1.0f);
            if (next.root != c.root) {
                bass(at(2), c.fifth, 1.0f * kBeat, 0.85f);
                const int approach = next.root > c.root ? next.root - 1 : next.root + 2;
                bass(at(3), approach, 1.0f * kBeat, 0.8f);
            } else {
                bass(at(2), c.fifth, 2.0f * kBeat, 0.85f);
            }

            // Guitar: down-strokes on two and four, light up-strokes after
            // them from the second half of the verse on.
            strum(at(1), c, true, 1.0f);
            strum(at(3), c, true, 0.9f);
            if (bar >= 4) {
                strum(at(1.5f), c, false, 0.55f);
                strum(at(3.5f), c, false, 0.5f);
            }

            // Chorus: a forward roll of eighths, three notes against four beats.
            if (chorus) {
                static constexpr int kRoll[8] = {0, 1, 2, 0, 1, 2, 0, 2};
                for (int e = 0; e < 8; ++e)
                    roll(at(0.5f * static_cast<float>(e)), c.roll[static_cast<size_t>(kRoll[e])], e % 3 == 0 ? 1.0f : 0.75f);
            }

            // Drums: soft kick on one and three, brushes on two and four.
            kick(at(0), 1.0f);
            kick(at(2), 0.8f);
            brush(at(1), 1.0f);
            brush(at(3), 1.0f);
            if (chorus) {
                clap(at(1), 1.0f);
                clap(at(3), 1.0f);
            }
            // The last bar turns round with two quick brush strokes.
            if (bar == kBars - 1) {
                brush(at(3.5f), 0.6f);
                brush(at(3.75f), 0.75f);
            }
            // Shaker: eighths, the off-beats leaning; sixteenths in the chorus.
            const int steps = chorus ? 16 : 8;
            for (int s = 0; s < steps; ++s) {
                const float beat = 4.0f * static_cast<float>(s) / static_cast<float>(steps);
                const bool offBeat = std::fmod(beat, 1.0f) == 0.5f;
                const bool onBeat = std::fmod(beat, 1.0f) == 0.0f;
                shaker(at(beat), offBeat ? 1.0f : onBeat ? 0.6f : 0.35f);
            }
        }
        for (const MelodyNote& m : melody())
            whistle(static_cast<float>(m.bar) * 4.0f * kBeat + m.beat * kBeat, m.length * kBeat, m.midi);

        // Echo on the melody (dotted eighth, then eighth), then one room for all.
        addEcho(lead_, dry_, Echo{0.375f, 0.25f, 0.3f, 0.2f, 3000.0f}, true);
        mixStereo(dry_, lead_, 0, 1.0f);
        addReverb(send_, dry_, Reverb{0.82f, 0.35f, 1.0f, 1.0f, true}, true);
        // Master: a steady level under the effects (-20.5 dB RMS), with the
        // few kick-and-bass peaks held under -6 dB.
        removeDc(dry_);
        const float rms = rmsOf(dry_);
        if (rms > 0.0f) {
            const float k = dbToGain(-20.5f) / rms;
            for (float& x : dry_.left) x *= k;
            for (float& x : dry_.right) x *= k;
        }
        limitPeaks(dry_, dbToGain(-6.0f), 0.08f, true);
        return std::move(dry_);
    }

private:
    int frameAt(float seconds) const { return static_cast<int>(std::lround(seconds * kRate)); }

    // Every note reaching here ends at zero (plucks, whistles and drum hits
    // all fade their ends), so no note ever stops with a click.
    void add(const std::vector<float>& v, float seconds, float gain, float pan, float reverbSend) {
        const int f = frameAt(seconds);
        mixMono(dry_, v, f, gain, pan, true);
        if (reverbSend > 0.0f) mixMono(send_, v, f, gain * reverbSend, pan, true);
    }

    void bass(float seconds, int midi, float length, float velocity) {
        const float hz = midiHz(static_cast<float>(midi));
        Pluck p;
        p.hz = hz;
        p.seconds = length + 0.15f;
        p.t60 = 2.0f;
        p.brightness = 0.22f;
        p.pickPosition = 0.25f;
        p.muteAt = length * 0.92f;
        p.muteT60 = 0.06f;
        const std::vector<float>& v = take({1.0f, hz, length}, 3, [&] {
            std::vector<float> note = pluck(p, noise_);
            // A sine under the string for a round low end.
            const Adsr env{0.004f, 0.25f, 0.5f, 0.05f};
            Oscillator o;
            for (size_t i = 0; i < note.size(); ++i)
                note[i] += 0.6f * o.sine(hz) * adsr(secondsAt(static_cast<int>(i)), length * 0.92f, env);
            return note;
        });
        add(v, seconds + jitter(0.002f), 0.5f * velocity, 0.0f, 0.06f);
    }

    void strum(float seconds, const Chord& c, bool down, float velocity) {
        // Down-strokes sound the top four strings, leaving the low end to the
        // bass; up-strokes catch only the top three.
        std::vector<int> notes = c.strum;
        const size_t keep = std::min<size_t>(down ? 4 : 3, notes.size());
        notes.erase(notes.begin(), notes.end() - static_cast<std::ptrdiff_t>(keep));
        const int count = static_cast<int>(notes.size());
        const float spacing = down ? 0.011f : 0.007f;
        const float start = seconds + jitter(0.003f);
        const float mute = down ? 0.34f : 0.2f;  // the strumming hand damps the chord
        for (int i = 0; i < count; ++i) {
            const int note = down ? notes[static_cast<size_t>(i)] : notes[static_cast<size_t>(count - 1 - i)];
            Pluck p;
            p.hz = midiHz(static_cast<float>(note));
            p.seconds = mute + 0.15f;
            p.t60 = 1.4f;
            p.brightness = down ? 0.65f : 0.75f;
            p.pickPosition = 0.2f;
            p.muteAt = mute - spacing * static_cast<float>(i);
            p.muteT60 = 0.07f;
            const float level = velocity * 0.5f * noise_.range(0.9f, 1.1f);
            // Low strings sit a little left of the high ones.
            const float rank = count > 1 ? static_cast<float>(down ? i : count - 1 - i) / static_cast<float>(count - 1) : 0.5f;
            add(string(p), start + spacing * static_cast<float>(i), level, -0.55f + 0.25f * rank, 0.25f);
        }
    }

    void roll(float seconds, int midi, float velocity) {
        Pluck p;
        p.hz = midiHz(static_cast<float>(midi));
        p.seconds = 0.5f;
        p.t60 = 0.6f;
        p.brightness = 0.6f;
        p.pickPosition = 0.12f;  // picked near the bridge for twang
        // One draw at a time: the order of arguments is not fixed in C++.
        const std::vector<float>& v = string(p);
        const float at = seconds + jitter(0.003f);
        const float level = 0.45f * velocity * noise_.range(0.9f, 1.1f);
        add(v, at, level, 0.55f, 0.3f);
    }

    void whistle(float seconds, float length, int midi) {
        const float hz = midiHz(static_cast<float>(midi));
        const float held = length * 0.9f;
        const Adsr env{0.035f, 0.12f, 0.75f, 0.1f};
        // The tune repeats its phrases; a note of the same pitch and length is
        // made once.
        const std::vector<float>& v = take({2.0f, hz, length}, 1, [&] { return whistleNote(hz, held, env); });
        const int f = frameAt(seconds);
        mixMono(lead_, v, f, 0.3f, 0.0f, true);
        mixMono(send_, v, f, 0.3f * 0.3f, 0.0f, true);
    }

    std::vector<float> whistleNote(float hz, float held, const Adsr& env) {
        std::vector<float> v(static_cast<size_t>(framesFor(held + env.release + 0.01f)));
        Oscillator osc, vibrato;
        Svf breath(hz, 2.0f);
        // A slight scoop up into the note, and vibrato that grows in after a
        // moment, as a whistler's does.
        Glide scoop(0.988f, 1.0f, 0.025f);
        Glide depth(0.0f, 0.0055f, 0.08f);
        const int vibratoFrom = framesFor(0.12);
        for (size_t i = 0; i < v.size(); ++i) {
            const float t = secondsAt(static_cast<int>(i));
            const float vib = static_cast<int>(i) < vibratoFrom ? 0.0f : depth.next() * vibrato.sine(5.3f);
            const float c = osc.step(hz * (1.0f + vib) * scoop.next());
            // Second and third harmonics from the fundamental's sine and cosine.
            const float s1 = sineOfCycles(c);
            const float c1 = sineOfCycles(c + 0.25f);
            const float s2 = 2.0f * s1 * c1;
            const float s3 = s1 * (3.0f - 4.0f * s1 * s1);
            const float e = adsr(t, held, env);
            breath.tick(noise_.next());
            v[i] = (s1 + 0.1f * s2 + 0.04f * s3 + 0.08f * breath.band() * (0.5f + e)) * e;
        }
        return v;
    }

    // Drum hits come from round robins of takes too: four each, used in turn.
    void kick(float seconds, float velocity) {
        const std::vector<float>& v = take({3.0f}, 4, [&] {
            std::vector<float> hit(static_cast<size_t>(framesFor(0.35)));
            Oscillator o;
            OnePole click(3000.0f);
            Glide pitch(130.0f, 50.0f, 0.03f);
            AttackDecay body(0.001f, 0.11f), beater(0.0005f, 0.002f);
            for (float& x : hit) x = o.sine(pitch.next()) * body.next() + 0.15f * click.lowpass(noise_.next()) * beater.next();
            fadeOut(hit, 0.005f);
            return hit;
        });
        add(v, seconds, 0.53f * velocity, 0.0f, 0.0f);
    }

    void brush(float seconds, float velocity) {
        const std::vector<float>& v = take({4.0f}, 4, [&] {
            std::vector<float> hit(static_cast<size_t>(framesFor(0.25)));
            Svf band(2500.0f, 0.6f);
            Oscillator tone;
            AttackDecay swish(0.003f, 0.07f), drum(0.001f, 0.04f);
            for (float& x : hit) {
                band.tick(noise_.next());
                x = band.band() * swish.next() + 0.35f * tone.sine(190.0f) * drum.next();
            }
            fadeOut(hit, 0.005f);
            return hit;
        });
        add(v, seconds + jitter(0.002f), 0.55f * velocity, 0.1f, 0.2f);
    }

    void clap(float seconds, float velocity) {
        const std::vector<float>& v = take({5.0f}, 4, [&] {
            std::vector<float> hit(static_cast<size_t>(framesFor(0.2)));
            Svf band(1400.0f, 0.9f);
            // Three hands a hair apart, then the room.
            AttackDecay hands[3] = {{0.0005f, 0.004f}, {0.0005f, 0.004f}, {0.0005f, 0.004f}};
            AttackDecay room(0.002f, 0.05f);
            const int apart = framesFor(0.011), roomAt = framesFor(0.03);
            for (size_t i = 0; i < hit.size(); ++i) {
                const int f = static_cast<int>(i);
                float e = 0.0f;
                for (int h = 0; h < 3; ++h)
                    if (f >= apart * h) e += hands[h].next();
                if (f >= roomAt) e += 0.5f * room.next();
                band.tick(noise_.next());
                hit[i] = band.band() * e;
            }
            fadeOut(hit, 0.005f);
            return hit;
        });
        add(v, seconds + jitter(0.002f), 0.9f * velocity, -0.15f, 0.4f);
    }

    void shaker(float seconds, float velocity) {
        const std::vector<float>& v = take({6.0f}, 4, [&] {
            std::vector<float> hit(static_cast<size_t>(framesFor(0.09)));
            // Beads in a shell: noise around 6.5 kHz, neither hissy nor dull.
            Svf band(6500.0f, 0.9f);
            AttackDecay env(0.006f, 0.025f);
            for (float& x : hit) {
                band.tick(noise_.next());
                x = band.band() * env.next();
            }
            fadeOut(hit, 0.005f);
            return hit;
        });
        add(v, seconds + jitter(0.004f), 0.3f * velocity, 0.4f, 0.1f);
    }

    // Players are never exactly on the grid.
    float jitter(float seconds) { return noise_.next() * seconds; }

    // A plucked note, from a small round robin of takes per pitch and touch:
    // repeated notes differ as a player's do, and a note is synthesised only
    // a few times however often it comes.
    const std::vector<float>& string(const Pluck& p) {
        return take({0.0f, p.hz, p.seconds, p.t60, p.brightness, p.pickPosition, p.muteAt, p.muteT60}, 3,
                    [&] { return pluck(p, noise_); });
    }

    // Rendered notes by what they are (the first number says which kind:
    // 0 string, 1 bass, 2 whistle, 3 kick, 4 brush, 5 clap, 6 shaker), each
    // with its takes, used in turn.
    using TakeKey = std::array<float, 8>;
    struct Takes {
        std::vector<std::vector<float>> notes;
        size_t next = 0;
    };
    template <class Render>
    const std::vector<float>& take(const TakeKey& key, size_t count, Render&& render) {
        Takes& t = takes_[key];
        const size_t i = t.next++ % count;
        if (t.notes.size() <= i) t.notes.push_back(render());
        return t.notes[i];
    }
    std::map<TakeKey, Takes> takes_;

    Noise noise_{0x5EEDu};
    Stereo dry_;
    Stereo lead_;  // the melody, before its echo
    Stereo send_;  // what goes to the room
};

SoundClip silentClip(std::string name, double seconds) {
    SoundClip clip;
    clip.name = std::move(name);
    // The same length a rendered clip would have: whole frames at 44.1 kHz.
    clip.seconds = static_cast<double>(framesFor(seconds)) / kRate;
    return clip;
}

}  // namespace

SoundBank::SoundBank(bool renderSamples) {
    if (!renderSamples) {
        coin = silentClip("coin", kCoinSeconds);
        diamond = silentClip("diamond", kDiamondSeconds);
        fuel = silentClip("fuel", kFuelSeconds);
        crash = silentClip("crash", kCrashSeconds);
        lowFuel = silentClip("lowfuel", kLowFuelSeconds);
        click = silentClip("click", kClickSeconds);
        music = silentClip("music", kMusicSeconds);
        return;
    }
    coin = toClip("coin", coinChime());
    diamond = toClip("diamond", diamondSparkle());
    fuel = toClip("fuel", fuelGlug());
    crash = toClip("crash", crashThud());
    lowFuel = toClip("lowfuel", lowFuelAlarm());
    click = toClip("click", buttonClick());
    music = toClip("music", MusicWriter().render());
}

const SoundClip* SoundBank::find(std::string_view name) const {
    for (const SoundClip* c : all())
        if (c->name == name) return c;
    return nullptr;
}

}  // namespace rl
