/*
 * Drives one AnimController in a loaded scene by firing named triggers or setting the "dirt" flag,
 * stepping frames, and reading back its alpha, scale, offset, progress and particles. A frame here
 * is 1/60 s, so a frame count picks the moment of the clip to look at. Counts add up within a
 * test, since each call to frames goes on from the last. Some tests change the engine's time
 * scale, which tells the fades and the dirt, tied to game time, from "enter", which runs in real
 * time.
 */
#include "platform/ui/anim_controller.hpp"

#include <gtest/gtest.h>

#include <algorithm>

#include "test_engine.hpp"

namespace rl {
namespace {

// Both pointers are borrowed from the scene and hold only while it stays loaded. One frame runs
// before the test body, so a test's counts start at its trigger, not at the load.
struct AnimFixture : ::testing::Test {
    test::TestEngine t;
    AnimController* anim = nullptr;
    SceneObject* object = nullptr;

    void SetUp() override {
        t.load("T", [this](Scene& s) {
            object = &s.addRoot("Popup");
            anim = &object->add<AnimController>();
        });
        t.frames(1);
    }
};

TEST_F(AnimFixture, NeverFiredDrawsNormallyUnlessHiddenUntilShown) {
    EXPECT_FLOAT_EQ(anim->visual().alpha, 1.0f);
    anim->hiddenUntilShown = true;
    // No frame is run between the write and this read: the flag must act on the next call to
    // visual().
    EXPECT_FLOAT_EQ(anim->visual().alpha, 0.0f);
    anim->setTrigger("show");
    t.frames(30);
    EXPECT_FLOAT_EQ(anim->visual().alpha, 1.0f);
}

TEST_F(AnimFixture, ShowPopsInHoldsAndEndsInvisible) {
    anim->setTrigger("show");
    t.frames(3);  // 0.05 s: still popping in
    EXPECT_EQ(anim->playing(), "show");
    EXPECT_LT(anim->visual().scale, 1.0f);
    EXPECT_LT(anim->visual().alpha, 1.0f);
    t.frames(33);  // 0.6 s: held, full size
    EXPECT_FLOAT_EQ(anim->visual().alpha, 1.0f);
    EXPECT_FLOAT_EQ(anim->visual().scale, 1.0f);
    t.frames(120);  // 2.6 s: gone
    EXPECT_TRUE(anim->finished());
    EXPECT_FLOAT_EQ(anim->visual().alpha, 0.0f);
    anim->setTrigger("show");  // and plays again when fired again
    t.frames(30);
    EXPECT_FLOAT_EQ(anim->visual().alpha, 1.0f);
    EXPECT_EQ(anim->triggerCount("show"), 2);
}

TEST_F(AnimFixture, FadeOutFollowsGameTimeAndStandsStillWhenFrozen) {
    anim->setTrigger("FadeOut");
    t.frames(9);  // 0.15 s of 0.3
    EXPECT_NEAR(anim->progress(), 0.5f, 0.02f);
    const float midAlpha = anim->visual().alpha;
    EXPECT_GT(midAlpha, 0.0f);
    EXPECT_LT(midAlpha, 1.0f);

    t.engine.time().setTimeScale(0.0f);
    t.frames(120);
    EXPECT_NEAR(anim->progress(), 0.5f, 0.02f);
    EXPECT_FLOAT_EQ(anim->visual().alpha, midAlpha);

    t.engine.time().setTimeScale(1.0f);
    // 9 frames before the freeze and 10 after it make 19/60 = 0.317 s, one frame past the 0.3 s
    // clip.
    t.frames(10);
    EXPECT_TRUE(anim->finished());
    EXPECT_FLOAT_EQ(anim->visual().alpha, 0.0f);
}

TEST_F(AnimFixture, HalfTimeScaleTakesTwiceTheFrames) {
    t.engine.time().setTimeScale(0.5f);
    anim->setTrigger("FadeIn");
    t.frames(18);  // 0.3 s of real time, 0.15 s of game time
    EXPECT_NEAR(anim->progress(), 0.5f, 0.02f);
    // 36 frames are 0.6 s of real time, which at half scale is the whole 0.3 s clip.
    t.frames(18);
    EXPECT_TRUE(anim->finished());
    EXPECT_FLOAT_EQ(anim->visual().alpha, 1.0f);
    EXPECT_FLOAT_EQ(anim->visual().offset.y, 0.0f);
}

TEST_F(AnimFixture, AcquireRisesGrowsAndFades) {
    anim->setTrigger("acq");
    t.frames(18);  // 0.3 s of 0.6
    const AnimVisual v = anim->visual();
    EXPECT_LT(v.offset.y, 0.0f);  // up the screen
    EXPECT_GT(v.scale, 1.0f);
    EXPECT_LT(v.alpha, 1.0f);
    t.frames(30);
    EXPECT_FLOAT_EQ(anim->visual().alpha, 0.0f);
}

TEST_F(AnimFixture, DirtFliesWhileOnAndSettlesAfterOff) {
    object->setPosition({10, 2, 0});
    anim->setBool("dirt", true);
    t.frames(30);
    // Stops the test here, because the loop below would pass on an empty list.
    ASSERT_FALSE(anim->particles().empty());
    for (const DirtParticle& p : anim->particles()) EXPECT_NEAR(p.position.x, 10.0f, 3.0f);
    anim->setBool("dirt", false);
    // Taken after the flag goes off and before the next frame, so a larger count later would mean
    // dirt was still being emitted.
    const size_t before = anim->particles().size();
    t.frames(1);
    EXPECT_GT(anim->particles().size(), 0u);  // still flying
    EXPECT_LE(anim->particles().size(), before);
    t.frames(90);
    EXPECT_TRUE(anim->particles().empty());
}

TEST_F(AnimFixture, FrozenGameEmitsNoDirt) {
    t.engine.time().setTimeScale(0.0f);
    anim->setBool("dirt", true);
    t.frames(60);
    EXPECT_TRUE(anim->particles().empty());
}

TEST_F(AnimFixture, NoGroundUnderItNoDirt) {
    anim->setBool("dirt", true);
    anim->dirtTouchesGround = false;
    t.frames(30);
    EXPECT_TRUE(anim->particles().empty());
    // "dirt" has stayed on all along; the ground alone must be enough to start it.
    anim->dirtTouchesGround = true;
    t.frames(30);
    EXPECT_FALSE(anim->particles().empty());
}

TEST_F(AnimFixture, EnterPlaysInRealTimeOverAFrozenGameAndIsNeverQuiteGone) {
    t.engine.time().setTimeScale(0.0f);
    anim->setTrigger("enter");
    float least = 1.0f;
    for (int i = 0; i < 12; ++i) {
        t.frames(1);
        // Sampled after each frame, since one look at the end would miss an earlier dip to zero.
        least = std::min(least, anim->visual().alpha);
    }
    EXPECT_LT(anim->visual().alpha, 0.2f) << "0.2 s in it waits, faint";
    EXPECT_GT(least, 0.05f) << "but drawn, so that it can be pressed";
    t.frames(24);
    EXPECT_FLOAT_EQ(anim->visual().alpha, 1.0f) << "in place after 0.6 s, the game still frozen";
    EXPECT_FLOAT_EQ(anim->visual().scale, 1.0f);
}

}  // namespace
}  // namespace rl
