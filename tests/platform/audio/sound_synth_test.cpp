/*
 * Checks the synthesis helpers by measuring what they produce: the bytes of a written WAV file,
 * the pitch of plucked notes, the peaks left by the limiter, and what effects and mixing do at the
 * end of a looped buffer. The effect test has no stored reference; it compares a looped run with
 * the middle of three copies played in a row. Noise comes from fixed seeds, so runs can be
 * repeated.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <unistd.h>

#include "platform/audio/sound_synth.hpp"

namespace rl {
namespace {

using namespace synth;

// Joins four bytes, lowest first: 44 AC 00 00 in hex gives 0xAC44, which is 44100. Each char goes
// through uint8_t because a signed char above 0x7F would otherwise spread its sign over the higher
// bytes.
uint32_t readU32(const std::string& b, size_t at) {
    return static_cast<uint32_t>(static_cast<uint8_t>(b[at])) |
           static_cast<uint32_t>(static_cast<uint8_t>(b[at + 1])) << 8 |
           static_cast<uint32_t>(static_cast<uint8_t>(b[at + 2])) << 16 |
           static_cast<uint32_t>(static_cast<uint8_t>(b[at + 3])) << 24;
}
uint16_t readU16(const std::string& b, size_t at) {
    return static_cast<uint16_t>(static_cast<uint8_t>(b[at]) | static_cast<uint8_t>(b[at + 1]) << 8);
}

TEST(SoundSynth, WavFileHoldsTheClipAndAnUnwritablePathFails) {
    SoundClip clip;
    clip.name = "t";
    // Six samples make three stereo frames, hence the 3.0 below. Both ends of the 16-bit range are
    // in, so a lost sign or swapped bytes would show.
    clip.samples = {0, 1, -1, 32767, -32768, 1234};
    clip.seconds = 3.0 / SoundClip::kSampleRate;
    const auto path =
        std::filesystem::temp_directory_path() / ("ridgeline_wav_test_" + std::to_string(::getpid()) + ".wav");
    ASSERT_TRUE(writeWav(clip, path));
    std::ifstream in(path, std::ios::binary);
    const std::string b((std::istreambuf_iterator<char>(in)), {});
    // Removed before the checks, so a failed one leaves no file behind.
    std::filesystem::remove(path);

    ASSERT_EQ(b.size(), 44u + 12u);
    EXPECT_EQ(b.substr(0, 4), "RIFF");
    // The RIFF size leaves out its own first eight bytes: 56 - 8 = 48.
    EXPECT_EQ(readU32(b, 4), b.size() - 8);
    EXPECT_EQ(b.substr(8, 8), "WAVEfmt ");
    EXPECT_EQ(readU16(b, 20), 1);  // integer PCM
    EXPECT_EQ(readU16(b, 22), 2);
    EXPECT_EQ(readU32(b, 24), 44100u);
    // Bytes per second: each frame is two samples of two bytes.
    EXPECT_EQ(readU32(b, 28), 44100u * 4);
    EXPECT_EQ(readU16(b, 34), 16);
    EXPECT_EQ(b.substr(36, 4), "data");
    EXPECT_EQ(readU32(b, 40), 12u);
    for (size_t i = 0; i < clip.samples.size(); ++i)
        EXPECT_EQ(static_cast<int16_t>(readU16(b, 44 + 2 * i)), clip.samples[i]);

    EXPECT_FALSE(writeWav(clip, "/nonexistent-folder/x/clip.wav"));
}

// The strongest period near the expected one, from the autocorrelation of a
// stretch after the attack; refined between lags.
double measuredHz(const std::vector<float>& v, double expectedHz) {
    // The note must outlast the window plus the longest lag. The lowest one tested, about 41 Hz,
    // needs roughly 0.2 + 0.25 + 0.027 s of its 0.6 s.
    const int from = framesFor(0.2), width = framesFor(0.25);
    const double period = kRate / expectedHz;
    // Staying within a tenth of the expected period keeps out its multiples, which would match
    // about as well and read as a lower octave.
    const int lo = static_cast<int>(period * 0.9), hi = static_cast<int>(period * 1.1) + 1;
    auto corr = [&](int lag) {
        double s = 0, a = 0, b = 0;
        for (int i = from; i < from + width; ++i) {
            s += v[static_cast<size_t>(i)] * v[static_cast<size_t>(i + lag)];
            a += v[static_cast<size_t>(i)] * v[static_cast<size_t>(i)];
            b += v[static_cast<size_t>(i + lag)] * v[static_cast<size_t>(i + lag)];
        }
        // Dividing by the energy of both stretches keeps the note's decay from favouring short
        // lags.
        return s / std::sqrt(a * b);
    };
    int best = lo;
    for (int lag = lo; lag <= hi; ++lag)
        if (corr(lag) > corr(best)) best = lag;
    const double l = corr(best - 1), c = corr(best), r = corr(best + 1);
    // Puts a parabola through the best lag and its neighbours and takes its top. With 0.90, 1.00
    // and 0.96 the top lies about 0.21 of a lag past the best. Whole lags are too coarse for high
    // notes: at 44100 frames a second, one lag at midi 88 is about 50 cents.
    return kRate / (best + 0.5 * (l - r) / (l - 2 * c + r));
}

TEST(SoundSynth, PluckedStringsAreInTuneAcrossTheRange) {
    // Low bass to high lead: the fractional delay keeps every note in tune.
    for (float midi : {28.0f, 43.0f, 57.5f, 69.0f, 88.0f}) {
        SCOPED_TRACE(midi);
        Noise noise(3);
        Pluck p;
        p.hz = midiHz(midi);
        p.seconds = 0.6f;
        p.t60 = 2.0f;
        const std::vector<float> v = pluck(p, noise);
        // A semitone is 100 cents, so the 3 allowed are about 0.76 Hz at 440 Hz.
        const double cents = 1200.0 * std::log2(measuredHz(v, p.hz) / p.hz);
        EXPECT_NEAR(cents, 0.0, 3.0);
        EXPECT_EQ(v.back(), 0.0f);  // a note still ringing is faded, never cut
    }
}

TEST(SoundSynth, LimiterHoldsPeaksUnderTheCeilingAndLeavesQuietPartsAlone) {
    Stereo s(framesFor(1.0));
    Oscillator o;
    for (int i = 0; i < s.frames(); ++i) {
        const float burst = i > framesFor(0.5) && i < framesFor(0.52) ? 3.0f : 0.2f;  // a loud spike mid-way
        s.left[static_cast<size_t>(i)] = burst * o.sine(220.0f);
        // The sides cancel when summed, so a limiter that measured their sum would miss the spike.
        s.right[static_cast<size_t>(i)] = -s.left[static_cast<size_t>(i)];
    }
    const Stereo before = s;
    limitPeaks(s, 0.5f, 0.05f, /*loop=*/true);
    EXPECT_LE(peakOf(s), 0.5f + 1e-6f);
    // Well before the spike, and long after its release, nothing changed.
    for (int i : {framesFor(0.1), framesFor(0.3), framesFor(0.95)})
        EXPECT_EQ(s.left[static_cast<size_t>(i)], before.left[static_cast<size_t>(i)]) << i;
}

TEST(SoundSynth, LoopedEffectsRunOnAcrossTheSeamAsIfTheBufferRepeated) {
    // A looped effect on a buffer must sound like the buffer played over and
    // over: the same as the middle pass over three copies of it.
    const int n = framesFor(1.5);
    Stereo once(n);
    Noise noise(11);
    for (int burst : {framesFor(0.1), framesFor(1.2), n - 400}) {  // the last one's tail crosses the seam
        // The last burst ends 100 frames before the buffer does, so only the effect's tail crosses
        // the seam, not the burst itself.
        for (int i = 0; i < 300 && burst + i < n; ++i) {
            once.left[static_cast<size_t>(burst + i)] = noise.next();
            once.right[static_cast<size_t>(burst + i)] = noise.next();
        }
    }
    Stereo thrice(3 * n);
    for (int k = 0; k < 3; ++k) mixStereo(thrice, once, k * n, 1.0f);

    struct Case {
        const char* name;
        void (*run)(const Stereo&, Stereo&, bool);
    };
    const Case cases[] = {
        {"reverb", [](const Stereo& in, Stereo& out, bool loop) { addReverb(in, out, Reverb{}, loop); }},
        {"half-rate reverb",
         [](const Stereo& in, Stereo& out, bool loop) {
             Reverb r;
             r.halfRate = true;
             addReverb(in, out, r, loop);
         }},
        {"echo", [](const Stereo& in, Stereo& out, bool loop) { addEcho(in, out, Echo{}, loop); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Stereo looped(n), cut(n), steady(3 * n);
        c.run(once, looped, true);
        c.run(once, cut, false);
        // Run without looping, but its middle copy already carries the tail of the first, which is
        // what a looped run must match.
        c.run(thrice, steady, false);
        float worst = 0.0f, tailAtStart = 0.0f;
        for (int i = 0; i < n; ++i) {
            const size_t j = static_cast<size_t>(n + i), k = static_cast<size_t>(i);
            worst = std::max(worst, std::fabs(looped.left[k] - steady.left[j]));
            worst = std::max(worst, std::fabs(looped.right[k] - steady.right[j]));
            // The cut run lacks only the tail carried over the seam, so this difference is that
            // tail. Without it, an effect that wrote nothing would pass the comparison above.
            if (i < framesFor(0.5)) tailAtStart = std::max(tailAtStart, std::fabs(looped.left[k] - cut.left[k]));
        }
        EXPECT_LT(worst, 1e-5f);
        EXPECT_GT(tailAtStart, 1e-3f);  // and the tail really is there at the start
    }
}

TEST(SoundSynth, WrappedMixCarriesTheTailIntoTheStart) {
    struct Case {
        bool wrap;
        std::vector<float> want;
    };
    for (const Case& c : {Case{true, {1, 1, 0, 0, 0, 0, 0, 0, 1, 1}}, Case{false, {0, 0, 0, 0, 0, 0, 0, 0, 1, 1}}}) {
        SCOPED_TRACE(c.wrap);
        Stereo out(10);
        // Four frames from 8 in a buffer of 10 fill 8 and 9; the other two land on 0 and 1 when
        // wrapping and are dropped otherwise.
        mixMono(out, std::vector<float>(4, 1.0f), 8, 1.0f, 0.0f, c.wrap);
        for (size_t i = 0; i < c.want.size(); ++i) {
            EXPECT_NEAR(out.left[i], c.want[i], 1e-6f) << i;  // centre: unit gain on both sides
            EXPECT_NEAR(out.right[i], c.want[i], 1e-6f) << i;
        }
    }
}

}  // namespace
}  // namespace rl
