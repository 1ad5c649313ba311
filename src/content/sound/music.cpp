#include "content/sound/music.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <utility>
#include <vector>

#include "content/sound/country_band.hpp"
#include "content/sound/sound_bank.hpp"

namespace rl::sound {

using namespace synth;

namespace {

// The score. Sixteen bars: a verse of eight (G C G D G C D G) and a chorus of
// eight (C G D Em C G Am D); the closing D leads back into the opening G. Bass
// on beats one and three (root, then fifth, walking into chord changes),
// strummed guitar on two and four, a soft whistle melody with echo, a
// banjo-like roll in the chorus, brushes, shaker and clap.

constexpr float kBeat = 0.5f;
constexpr int kBars = 16;

struct Chord {
    int root, fifth;          // bass notes, MIDI
    std::vector<int> strum;   // guitar voicing, low to high
    std::array<int, 3> roll;  // picked notes for the roll
};

struct MelodyNote {
    int bar;
    float beat, length;
    int midi;
};

const std::vector<MelodyNote>& melody() {
    static const std::vector<MelodyNote> notes = {
        // verse
        {0, 0, 1, 74},
        {0, 1, .5f, 71},
        {0, 1.5f, .5f, 74},
        {0, 2, 1.5f, 79},
        {0, 3.5f, .5f, 78},
        {1, 0, 1, 76},
        {1, 1, .5f, 79},
        {1, 1.5f, .5f, 76},
        {1, 2, 2, 72},
        {2, 0, .5f, 74},
        {2, .5f, .5f, 76},
        {2, 1, 1, 74},
        {2, 2, 1, 71},
        {2, 3, .5f, 67},
        {2, 3.5f, .5f, 69},
        {3, 0, 1.5f, 69},
        {3, 1.5f, .5f, 71},
        {3, 2, 1, 69},
        {4, 0, 1, 74},
        {4, 1, .5f, 71},
        {4, 1.5f, .5f, 74},
        {4, 2, 1.5f, 79},
        {4, 3.5f, .5f, 78},
        {5, 0, 1, 76},
        {5, 1, .5f, 79},
        {5, 1.5f, .5f, 81},
        {5, 2, 1, 79},
        {5, 3, 1, 76},
        {6, 0, 1, 78},
        {6, 1, .5f, 76},
        {6, 1.5f, .5f, 74},
        {6, 2, 1, 76},
        {6, 3, 1, 78},
        {7, 0, 2.5f, 79},
        // chorus
        {8, 0, 1, 79},
        {8, 1, .5f, 76},
        {8, 1.5f, .5f, 79},
        {8, 2, 1.5f, 81},
        {8, 3.5f, .5f, 79},
        {9, 0, 1, 83},
        {9, 1, .5f, 81},
        {9, 1.5f, .5f, 79},
        {9, 2, 2, 74},
        {10, 0, 1, 78},
        {10, 1, 1, 81},
        {10, 2, .5f, 81},
        {10, 2.5f, .5f, 78},
        {10, 3, 1, 76},
        {11, 0, 1, 79},
        {11, 1, 1, 76},
        {11, 2, 2, 71},
        {12, 0, .5f, 72},
        {12, .5f, .5f, 76},
        {12, 1, 1, 79},
        {12, 2, .5f, 76},
        {12, 2.5f, .5f, 79},
        {12, 3, 1, 81},
        {13, 0, 1.5f, 83},
        {13, 1.5f, .5f, 81},
        {13, 2, 1, 79},
        {13, 3, 1, 74},
        {14, 0, 1, 72},
        {14, 1, 1, 76},
        {14, 2, 1, 81},
        {14, 3, .5f, 79},
        {14, 3.5f, .5f, 76},
        {15, 0, 1.5f, 78},
        {15, 1.5f, .5f, 76},
        {15, 2, 2, 74},
    };
    return notes;
}

}  // namespace

Stereo backgroundMusic() {
    CountryBand band(SoundBank::kMusicSeconds);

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
        band.bass(at(0), c.root, 1.0f * kBeat, 1.0f);
        if (next.root != c.root) {
            band.bass(at(2), c.fifth, 1.0f * kBeat, 0.85f);
            const int approach = next.root > c.root ? next.root - 1 : next.root + 2;
            band.bass(at(3), approach, 1.0f * kBeat, 0.8f);
        } else {
            band.bass(at(2), c.fifth, 2.0f * kBeat, 0.85f);
        }

        // Guitar: down-strokes on two and four, light up-strokes after
        // them from the second half of the verse on.
        band.strum(at(1), c.strum, true, 1.0f);
        band.strum(at(3), c.strum, true, 0.9f);
        if (bar >= 4) {
            band.strum(at(1.5f), c.strum, false, 0.55f);
            band.strum(at(3.5f), c.strum, false, 0.5f);
        }

        // Chorus: a forward roll of eighths, three notes against four beats.
        if (chorus) {
            static constexpr int kRoll[8] = {0, 1, 2, 0, 1, 2, 0, 2};
            for (int e = 0; e < 8; ++e)
                band.roll(at(0.5f * static_cast<float>(e)), c.roll[static_cast<size_t>(kRoll[e])],
                          e % 3 == 0 ? 1.0f : 0.75f);
        }

        // Drums: soft kick on one and three, brushes on two and four.
        band.kick(at(0), 1.0f);
        band.kick(at(2), 0.8f);
        band.brush(at(1), 1.0f);
        band.brush(at(3), 1.0f);
        if (chorus) {
            band.clap(at(1), 1.0f);
            band.clap(at(3), 1.0f);
        }
        // The last bar turns round with two quick brush strokes.
        if (bar == kBars - 1) {
            band.brush(at(3.5f), 0.6f);
            band.brush(at(3.75f), 0.75f);
        }
        // Shaker: eighths, the off-beats leaning; sixteenths in the chorus.
        const int steps = chorus ? 16 : 8;
        for (int s = 0; s < steps; ++s) {
            const float beat = 4.0f * static_cast<float>(s) / static_cast<float>(steps);
            const bool offBeat = std::fmod(beat, 1.0f) == 0.5f;
            const bool onBeat = std::fmod(beat, 1.0f) == 0.0f;
            band.shaker(at(beat), offBeat ? 1.0f : onBeat ? 0.6f : 0.35f);
        }
    }
    for (const MelodyNote& m : melody())
        band.whistle(static_cast<float>(m.bar) * 4.0f * kBeat + m.beat * kBeat, m.length * kBeat, m.midi);

    return band.mixdown();
}

}  // namespace rl::sound
