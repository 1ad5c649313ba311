/*
 * Holds normalizeDegrees to a slower fmod reference, bit for bit rather than within a tolerance.
 * Hand-picked edge values come first, then an even sweep through small angles and a geometric one
 * through large ones, with each result compared to the reference for the same input.
 */
#include "platform/core/math.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

namespace rl {
namespace {

// The plain reckoning: fmod, then into [0, 360).
float byFmod(float d) {
    float r = std::fmod(d, 360.0f);
    if (r < 0.0f) r += 360.0f;
    // Adding 360 to a tiny negative remainder rounds to 360 itself: -1e-30 becomes 360.0f, which
    // this turns into 0 so that the upper bound stays excluded.
    if (r >= 360.0f) r -= 360.0f;
    return r;
}

// Stricter than ==, it tells -0.0 from 0.0, yet accepts two NaNs of equal bits.
bool sameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

TEST(NormalizeDegrees, GivesTheVeryFloatOfFmodAtEveryEdge) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const float below = std::nextafter(0.0f, -1.0f);
    for (float d : {0.0f,
                    -0.0f,
                    below,
                    1e-30f,
                    -1e-30f,
                    90.0f,
                    359.99997f,
                    360.0f,
                    -360.0f,
                    std::nextafter(-360.0f, 0.0f),
                    std::nextafter(-360.0f, -1000.0f),
                    -180.0f,
                    540.0f,
                    -540.0f,
                    720.0f,
                    -1e7f,
                    1e7f,
                    1e15f,
                    -1e15f,
                    3e38f,
                    -3e38f,
                    inf,
                    -inf}) {
        const float got = normalizeDegrees(d), want = byFmod(d);
        EXPECT_TRUE(sameBits(got, want)) << d << " gave " << got << ", fmod " << want;
        // The infinities have no remainder, so fmod yields NaN for them.
        EXPECT_TRUE((got >= 0.0f && got < 360.0f) || std::isnan(got)) << d << " gave " << got;
    }
    EXPECT_TRUE(std::isnan(normalizeDegrees(nan)));
    // A sweep through the angles a turning body passes, in both directions,
    // and the many turns of a wheel, up to where floats are whole numbers.
    for (float d = -1000.0f; d < 1000.0f; d += 0.37f) EXPECT_TRUE(sameBits(normalizeDegrees(d), byFmod(d))) << d;
    // Steps grow with d, by about 0.09% each; the nearest multiple of 360 is tried too, where
    // wrapping is most delicate.
    for (float d = 360.0f; d < 1e9f; d = d * 1.0009f + 0.013f)
        for (float s : {d, -d, std::nextafter(d, 0.0f), -std::nextafter(d, 0.0f), std::round(d / 360.0f) * 360.0f,
                        -std::round(d / 360.0f) * 360.0f})
            ASSERT_TRUE(sameBits(normalizeDegrees(s), byFmod(s))) << s;
}

}  // namespace
}  // namespace rl
