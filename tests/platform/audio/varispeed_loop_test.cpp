#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/audio/sound_clip.hpp"
#include "platform/audio/varispeed_loop.hpp"

namespace rl {
namespace {

constexpr int kRate = SoundClip::kSampleRate;
constexpr float kTwoPi = 6.28318530718f;
constexpr double kToneHz = 441.0;  // 100 frames a cycle
constexpr float kAmp = 0.5f;

// 44 whole cycles of a sine, so that the clip's end runs on into its start.
SoundClip toneLoop() {
    SoundClip c;
    c.name = "tone";
    const int n = 4400;
    c.seconds = static_cast<double>(n) / kRate;
    for (int i = 0; i < n; ++i) {
        const auto s = static_cast<int16_t>(std::lround(kAmp * 32767.0 * std::sin(kTwoPi * kToneHz * i / kRate)));
        c.samples.push_back(s);
        c.samples.push_back(s);
    }
    return c;
}

SoundClip steadyLevel(float level) {
    SoundClip c;
    c.name = "level";
    c.samples.assign(2 * 1000, static_cast<int16_t>(std::lround(level * 32767.0f)));
    c.seconds = 1000.0 / kRate;
    return c;
}

// The left side of `frames` frames mixed from the loop.
std::vector<float> render(VarispeedLoop& loop, int frames) {
    std::vector<float> stereo(static_cast<size_t>(2 * frames), 0.0f);
    loop.mixInto(stereo.data(), frames);
    std::vector<float> left(static_cast<size_t>(frames));
    for (int i = 0; i < frames; ++i) left[static_cast<size_t>(i)] = stereo[static_cast<size_t>(2 * i)];
    return left;
}

float largestStep(const std::vector<float>& v) {
    float step = 0.0f;
    for (size_t i = 1; i < v.size(); ++i) step = std::max(step, std::fabs(v[i] - v[i - 1]));
    return step;
}

// Cycles per second, from the upward zero crossings.
double frequencyOf(const std::vector<float>& v) {
    int ups = 0;
    for (size_t i = 1; i < v.size(); ++i)
        if (v[i - 1] < 0.0f && v[i] >= 0.0f) ++ups;
    return ups * static_cast<double>(kRate) / static_cast<double>(v.size());
}

// The steepest a sine of this amplitude may rise in one frame at `rate`.
float sineStep(float rate) { return kAmp * kTwoPi * static_cast<float>(kToneHz) * rate / kRate; }

TEST(VarispeedLoop, ThePitchFollowsTheRate) {
    const SoundClip tone = toneLoop();
    for (float rate : {0.5f, 1.0f, 1.7f, 2.5f}) {
        SCOPED_TRACE(rate);
        VarispeedLoop loop;
        loop.start(tone, rate, 1.0f);
        render(loop, kRate / 10);  // past the fade-in
        const std::vector<float> second = render(loop, kRate);
        EXPECT_NEAR(frequencyOf(second), kToneHz * rate, kToneHz * rate * 0.01);
        // At full gain the tone keeps its level, however fast it is read.
        EXPECT_NEAR(*std::max_element(second.begin(), second.end()), kAmp, kAmp * 0.02);
    }
}

TEST(VarispeedLoop, PlaysAroundTheSeamWithoutAStep) {
    const SoundClip tone = toneLoop();
    // A rate that lands between samples on every pass, so the seam is read
    // by interpolation from both sides.
    VarispeedLoop loop;
    loop.start(tone, 1.37f, 1.0f);
    render(loop, kRate / 10);
    const std::vector<float> passes = render(loop, 6 * 4400);
    EXPECT_LE(largestStep(passes), sineStep(1.37f) * 1.03f);
}

TEST(VarispeedLoop, NeitherAGainNorARateJumpClicks) {
    // A steady level shows every gain step as a step of the output.
    const SoundClip level = steadyLevel(0.8f);
    VarispeedLoop loud;
    loud.start(level, 1.0f, 1.0f);
    std::vector<float> in = render(loud, kRate / 10);
    loud.setTarget(1.0f, 0.1f);
    std::vector<float> down = render(loud, kRate / 10);
    in.insert(in.end(), down.begin(), down.end());
    EXPECT_NEAR(in.front(), 0.0f, 0.01f) << "a start fades in";
    EXPECT_NEAR(in[kRate / 10 - 1], 0.8f, 0.01f);
    EXPECT_NEAR(in.back(), 0.08f, 0.01f);
    EXPECT_LT(largestStep(in), 0.002f) << "no click: the gain glides";

    // A rate jump of two octaves glides there within a few tens of ms, with
    // no step steeper than the tone's own at the new rate.
    const SoundClip tone = toneLoop();
    VarispeedLoop engine;
    engine.start(tone, 0.6f, 1.0f);
    std::vector<float> revs = render(engine, kRate / 10);
    engine.setTarget(2.4f, 1.0f);
    const std::vector<float> first = render(engine, kRate / 1000);
    EXPECT_LT(engine.rate(), 1.0f) << "1 ms after the jump the rate is still on its way";
    const std::vector<float> rest = render(engine, kRate / 15);
    EXPECT_NEAR(engine.rate(), 2.4f, 0.024f);
    revs.insert(revs.end(), first.begin(), first.end());
    revs.insert(revs.end(), rest.begin(), rest.end());
    EXPECT_LE(largestStep(revs), sineStep(2.4f) * 1.03f);
}

TEST(VarispeedLoop, AReleaseFadesOutAndLeavesTheLoopIdle) {
    const SoundClip level = steadyLevel(0.8f);
    VarispeedLoop loop;
    loop.start(level, 1.0f, 1.0f);
    std::vector<float> v = render(loop, kRate / 10);
    loop.release();
    loop.setTarget(1.0f, 1.0f);  // a release is final: no new gain brings it back
    const std::vector<float> out = render(loop, kRate / 5);
    v.insert(v.end(), out.begin(), out.end());
    EXPECT_LT(largestStep(v), 0.002f);
    EXPECT_FALSE(loop.active());
    EXPECT_EQ(render(loop, 64), std::vector<float>(64, 0.0f)) << "an idle loop adds nothing";

    const SoundClip empty{"empty", 1.0, {}};
    VarispeedLoop none;
    none.start(empty, 1.0f, 1.0f);
    EXPECT_FALSE(none.active());
    EXPECT_EQ(render(none, 64), std::vector<float>(64, 0.0f));
}

}  // namespace
}  // namespace rl
