#include "content/sound/country_band.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <utility>

#include "content/sound/sound_kit.hpp"

namespace rl::sound {

using namespace synth;

CountryBand::CountryBand(double seconds) : dry_(framesFor(seconds)), lead_(dry_.frames()), send_(dry_.frames()) {}

Stereo CountryBand::mixdown() {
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

template <class Render>
const std::vector<float>& CountryBand::take(const TakeKey& key, size_t count, Render&& render) {
    Takes& t = takes_[key];
    const size_t i = t.next++ % count;
    if (t.notes.size() <= i) t.notes.push_back(render());
    return t.notes[i];
}

int CountryBand::frameAt(float seconds) const { return static_cast<int>(std::lround(seconds * kRate)); }

// Every note reaching here ends at zero (plucks, whistles and drum hits
// all fade their ends), so no note ever stops with a click.
void CountryBand::add(const std::vector<float>& v, float seconds, float gain, float pan, float reverbSend) {
    const int f = frameAt(seconds);
    mixMono(dry_, v, f, gain, pan, true);
    if (reverbSend > 0.0f) mixMono(send_, v, f, gain * reverbSend, pan, true);
}

void CountryBand::bass(float seconds, int midi, float length, float velocity) {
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

void CountryBand::strum(float seconds, const std::vector<int>& voicing, bool down, float velocity) {
    // Down-strokes sound the top four strings, leaving the low end to the
    // bass; up-strokes catch only the top three.
    std::vector<int> notes = voicing;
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
        const float rank =
            count > 1 ? static_cast<float>(down ? i : count - 1 - i) / static_cast<float>(count - 1) : 0.5f;
        add(string(p), start + spacing * static_cast<float>(i), level, -0.55f + 0.25f * rank, 0.25f);
    }
}

void CountryBand::roll(float seconds, int midi, float velocity) {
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

void CountryBand::whistle(float seconds, float length, int midi) {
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

std::vector<float> CountryBand::whistleNote(float hz, float held, const Adsr& env) {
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
void CountryBand::kick(float seconds, float velocity) {
    const std::vector<float>& v = take({3.0f}, 4, [&] {
        std::vector<float> hit(static_cast<size_t>(framesFor(0.35)));
        Oscillator o;
        OnePole click(3000.0f);
        Glide pitch(130.0f, 50.0f, 0.03f);
        AttackDecay body(0.001f, 0.11f), beater(0.0005f, 0.002f);
        for (float& x : hit)
            x = o.sine(pitch.next()) * body.next() + 0.15f * click.lowpass(noise_.next()) * beater.next();
        fadeOut(hit, 0.005f);
        return hit;
    });
    add(v, seconds, 0.53f * velocity, 0.0f, 0.0f);
}

void CountryBand::brush(float seconds, float velocity) {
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

void CountryBand::clap(float seconds, float velocity) {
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

void CountryBand::shaker(float seconds, float velocity) {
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
float CountryBand::jitter(float seconds) { return noise_.next() * seconds; }

// A plucked note, from a small round robin of takes per pitch and touch:
// repeated notes differ as a player's do, and a note is synthesised only
// a few times however often it comes.
const std::vector<float>& CountryBand::string(const Pluck& p) {
    return take({0.0f, p.hz, p.seconds, p.t60, p.brightness, p.pickPosition, p.muteAt, p.muteT60}, 3,
                [&] { return pluck(p, noise_); });
}

}  // namespace rl::sound
