#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "content/sound/sound_bank.hpp"

namespace rl {
namespace {

// Rendering takes a moment, so the suite shares one rendered bank.
class SoundBankTest : public testing::Test {
protected:
    static void SetUpTestSuite() { bank_ = std::make_unique<SoundBank>(true); }
    static void TearDownTestSuite() { bank_.reset(); }
    static const SoundBank& bank() { return *bank_; }

private:
    static inline std::unique_ptr<SoundBank> bank_;
};

struct Expected {
    const char* name;
    double seconds;
};

const Expected kClips[] = {
    {"coin", 0.35},  {"diamond", 0.6}, {"fuel", 0.7},    {"crash", 0.9},  {"lowfuel", 1.2}, {"click", 0.06},
    {"music", 32.0}, {"engine", 0.4},  {"landing", 0.4}, {"scrape", 0.5}, {"booster", 1.1},
};

int16_t left(const SoundClip& c, size_t frame) { return c.samples[2 * frame]; }
int16_t right(const SoundClip& c, size_t frame) { return c.samples[2 * frame + 1]; }
size_t frames(const SoundClip& c) { return c.samples.size() / 2; }

double peakOf(const SoundClip& c) {
    int peak = 0;
    for (int16_t s : c.samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
    return peak / 32767.0;
}

double rmsOf(const SoundClip& c, size_t from, size_t to) {
    double sum = 0.0;
    for (size_t i = 2 * from; i < 2 * to; ++i) sum += (c.samples[i] / 32767.0) * (c.samples[i] / 32767.0);
    return std::sqrt(sum / static_cast<double>(2 * (to - from)));
}

double db(double gain) { return 20.0 * std::log10(std::max(gain, 1e-9)); }

TEST_F(SoundBankTest, EveryClipHasItsNameAndTheSamplesItsLengthDeclares) {
    ASSERT_EQ(std::size(kClips), bank().all().size());
    std::set<std::string> names;
    for (const Expected& e : kClips) {
        SCOPED_TRACE(e.name);
        const SoundClip* c = bank().find(e.name);
        ASSERT_NE(c, nullptr);
        EXPECT_TRUE(names.insert(c->name).second) << "name used twice";
        EXPECT_NEAR(c->seconds, e.seconds, 1e-9);
        ASSERT_FALSE(c->samples.empty());
        EXPECT_EQ(c->samples.size(), static_cast<size_t>(std::lround(c->seconds * SoundClip::kSampleRate)) * 2);
    }
    EXPECT_EQ(bank().find("no such clip"), nullptr);
}

TEST_F(SoundBankTest, SilentBankKnowsTheSameLengthsButHasNoSamples) {
    const SoundBank silent(false);
    for (size_t i = 0; i < silent.all().size(); ++i) {
        const SoundClip& quiet = *silent.all()[i];
        const SoundClip& loud = *bank().all()[i];
        SCOPED_TRACE(loud.name);
        EXPECT_EQ(quiet.name, loud.name);
        EXPECT_EQ(quiet.seconds, loud.seconds);  // exactly: players time one-shots by it
        EXPECT_TRUE(quiet.samples.empty());
    }
}

TEST_F(SoundBankTest, LevelsAreModerateAndNothingClips) {
    for (const SoundClip* c : bank().all()) {
        SCOPED_TRACE(c->name);
        const double peak = peakOf(*c);
        EXPECT_LE(db(peak), -0.5) << "too hot";
        EXPECT_GE(db(peak), -12.0) << "too quiet";
        const auto atRail =
            std::count_if(c->samples.begin(), c->samples.end(), [](int16_t s) { return s >= 32767 || s <= -32767; });
        EXPECT_LE(static_cast<double>(atRail), 1e-3 * static_cast<double>(c->samples.size()));
        EXPECT_GT(db(rmsOf(*c, 0, frames(*c))), -40.0) << "mostly silence";
    }
    // The background music sits under the effects.
    EXPECT_LT(peakOf(bank().music), peakOf(bank().coin));
}

bool isLoop(const SoundBank& b, const SoundClip* c) {
    const auto loops = b.loops();
    return std::find(loops.begin(), loops.end(), c) != loops.end();
}

// The largest jump between neighbouring frames, over the clip and over its
// seam (the last frame back to the first).
int largestStep(const SoundClip& c, bool acrossSeam) {
    int step = 0;
    const size_t n = frames(c);
    for (size_t i = acrossSeam ? 0 : 1; i < n; ++i) {
        const size_t before = i == 0 ? n - 1 : i - 1;
        step = std::max({step, std::abs(left(c, i) - left(c, before)), std::abs(right(c, i) - right(c, before))});
    }
    return step;
}

TEST_F(SoundBankTest, EffectsStartAndEndAtSilenceSoTheyNeverClick) {
    for (const SoundClip* c : bank().all()) {
        if (isLoop(bank(), c)) continue;
        SCOPED_TRACE(c->name);
        const size_t last = frames(*c) - 1;
        for (int16_t s : {left(*c, 0), right(*c, 0), left(*c, last), right(*c, last)}) EXPECT_LE(std::abs(s), 8);
    }
}

TEST_F(SoundBankTest, MusicIsLongStereoAndItsLoopHasNoSeam) {
    const SoundClip& m = bank().music;
    EXPECT_GE(m.seconds, 30.0);

    // The jump from the last frame back to the first is no bigger than a
    // one-in-a-hundred step inside the track. (That the tails of the end run
    // on into the start is checked on the effects and the mixing themselves.)
    std::vector<int> steps;
    steps.reserve(frames(m));
    for (size_t i = 1; i < frames(m); ++i)
        steps.push_back(std::max(std::abs(left(m, i) - left(m, i - 1)), std::abs(right(m, i) - right(m, i - 1))));
    std::nth_element(steps.begin(), steps.begin() + static_cast<long>(steps.size() * 99 / 100), steps.end());
    const int rareStep = steps[steps.size() * 99 / 100];
    const size_t last = frames(m) - 1;
    EXPECT_LE(std::abs(left(m, 0) - left(m, last)), rareStep);
    EXPECT_LE(std::abs(right(m, 0) - right(m, last)), rareStep);

    // Nor does it fade out and in at the seam: the music carries on through.
    const size_t tenth = SoundClip::kSampleRate / 10;
    const double whole = db(rmsOf(m, 0, frames(m)));
    EXPECT_GT(db(rmsOf(m, 0, tenth)), whole - 10.0);
    EXPECT_GT(db(rmsOf(m, frames(m) - tenth, frames(m))), whole - 10.0);

    // The two sides differ: instruments sit across the stereo field.
    double ll = 0, rr = 0, lr = 0;
    for (size_t i = 0; i < frames(m); ++i) {
        const double l = left(m, i), r = right(m, i);
        ll += l * l;
        rr += r * r;
        lr += l * r;
    }
    EXPECT_LT(lr / std::sqrt(ll * rr), 0.98);
}

TEST_F(SoundBankTest, TheVehiclesLoopsPlayOnThroughTheirSeamAndTheEngineFiresAtItsNote) {
    for (const SoundClip* c : {&bank().engine, &bank().scrape}) {
        SCOPED_TRACE(c->name);
        // Over the seam the wave moves no more than it does inside the loop.
        EXPECT_LE(largestStep(*c, true), largestStep(*c, false));
        // And its level carries on: neither end fades.
        const size_t tenth = frames(*c) / 10;
        const double whole = db(rmsOf(*c, 0, frames(*c)));
        EXPECT_GT(db(rmsOf(*c, 0, tenth)), whole - 6.0);
        EXPECT_GT(db(rmsOf(*c, frames(*c) - tenth, frames(*c))), whole - 6.0);
    }

    // The engine repeats once a firing: of the periods from 0.6 to 1.6 times
    // its firing period (not as far as two, where the firing after next
    // shows the same beat), the loop is most like itself one firing later.
    const SoundClip& e = bank().engine;
    const size_t n = frames(e);
    const auto expected = static_cast<size_t>(std::lround(SoundClip::kSampleRate / SoundBank::kEngineFiringHz));
    auto likeness = [&](size_t lag) {
        double ab = 0, aa = 0;
        for (size_t i = 0; i < n; ++i) {
            ab += static_cast<double>(left(e, i)) * left(e, (i + lag) % n);
            aa += static_cast<double>(left(e, i)) * left(e, i);
        }
        return ab / aa;
    };
    size_t best = expected * 3 / 5;
    for (size_t lag = best; lag <= expected * 8 / 5; ++lag)
        if (likeness(lag) > likeness(best)) best = lag;
    EXPECT_NEAR(static_cast<double>(best), static_cast<double>(expected), expected * 0.02);
    EXPECT_GT(likeness(best), 0.6) << "a steady beat, not noise";
    // Its energy sits low, as an engine's does: under a tenth above 5 kHz, so
    // that played four times as fast it hardly aliases.
    double above = 0, all = 0;
    {
        // A first difference weighs each frequency by its own height; the
        // share of the difference's energy above 5 kHz bounds the signal's.
        double prev = left(e, n - 1);
        for (size_t i = 0; i < n; ++i) {
            const double d = left(e, i) - prev;
            prev = left(e, i);
            above += d * d;
            all += static_cast<double>(left(e, i)) * left(e, i);
        }
    }
    // For a tone at f the difference's energy is (2 sin(pi f / 44100))^2 of
    // the tone's: 0.5 at 5 kHz.
    EXPECT_LT(above / all, 0.5 * 0.1);
}

TEST_F(SoundBankTest, SynthesisIsTheSameEveryTime) {
    const SoundBank again(true);
    for (size_t i = 0; i < again.all().size(); ++i) {
        SCOPED_TRACE(again.all()[i]->name);
        EXPECT_TRUE(again.all()[i]->samples == bank().all()[i]->samples);
    }
}

}  // namespace
}  // namespace rl
