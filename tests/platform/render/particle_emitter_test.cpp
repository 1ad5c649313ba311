/*
 * Runs a particle emitter inside a test engine and checks how many particles live, where they fly
 * and how they are drawn. A shared fixture removes the randomness, so counts and positions follow
 * from the rate, the velocity and the number of frames, at 60 frames a second. The drawing test
 * goes on to render the scene into a memory surface and compares the glow's pixel with one of
 * plain sky.
 */
#include "platform/render/particle_emitter.hpp"

#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/render/camera.hpp"
#include "platform/render/draw_list.hpp"
#include "platform/render/sdl/renderer.hpp"
#include "platform/render/sprite_library.hpp"
#include "test_engine.hpp"

namespace rl {
namespace {

// A camera at the origin and one emitter at (1, 2).
struct Spray {
    test::TestEngine t;
    ParticleEmitter* em = nullptr;
    explicit Spray(bool unscaled = false) {
        t.load("S", [&](Scene& s) {
            s.addRoot("Camera").add<Camera>().pixelsPerMetre = 40.0f;
            SceneObject& o = s.addRoot("Spray");
            o.setLocalPosition({1.0f, 2.0f, 0.0f});
            em = &o.add<ParticleEmitter>();
            em->unscaledTime = unscaled;
            // No spread, no jitter and one fixed lifetime: particles start at (1, 2) and differ
            // only in when they were born, which lets the tests predict them.
            em->spread = {0.0f, 0.0f};
            em->jitter = 0.0f;
            em->lifeMin = em->lifeMax = 0.5f;
        });
        t.frames(1);
    }
};

TEST(ParticleEmitter, GivesOffItsRateFliesAndGoesAtTheEndOfItsLife) {
    Spray s;
    s.em->rate = 60.0f;
    s.em->velocity = {2.0f, 0.0f};
    s.em->emitting = true;
    s.t.frames(15);  // a quarter of a second
    EXPECT_NEAR(static_cast<int>(s.em->particles().size()), 15, 1);
    // The oldest particle has flown for nearly 0.25 s at 2 m/s, from x = 1 to about 1.5.
    const Particle& first = s.em->particles().front();
    EXPECT_NEAR(first.position.y, 2.0f, 1e-4f);
    EXPECT_GT(first.position.x, 1.3f) << "it flew off along its velocity";
    s.em->emitting = false;
    // Half a second is 30 frames; one more lets the last particle born run out.
    s.t.frames(31);
    EXPECT_TRUE(s.em->particles().empty()) << "each lives half a second";

    // A burst is capped, gravity pulls down, and a turned emitter throws
    // along its own frame.
    s.em->maxParticles = 10;
    s.em->gravity = 10.0f;
    s.em->object().setRotation(90.0f);
    s.em->burst(25);
    ASSERT_EQ(s.em->particles().size(), 10u);
    // A tenth of a second at gravity 10 takes about 1 m/s off the upward 2, so the speed is still
    // positive but below 2.
    s.t.frames(6);
    const Particle& p = s.em->particles().front();
    EXPECT_NEAR(p.position.x, 1.0f, 1e-3f);
    EXPECT_GT(p.velocity.y, 0.0f) << "thrown up: (2, 0) turned a quarter";
    EXPECT_LT(p.velocity.y, 2.0f) << "and slowed by gravity";

    // From a moving carrier, a particle starts with the carrier's speed too.
    s.em->clear();
    s.em->gravity = 0.0f;
    s.em->carrierVelocity = {10.0f, 0.0f};
    s.em->burst(1);
    // Read before any frame runs, so this is the starting velocity: the carrier's (10, 0), not
    // turned with the emitter, plus the emitter's own (2, 0) turned to (0, 2).
    EXPECT_NEAR(s.em->particles().front().velocity.x, 10.0f, 1e-4f);
    EXPECT_NEAR(s.em->particles().front().velocity.y, 2.0f, 1e-4f);
}

TEST(ParticleEmitter, AFrozenGameHoldsItsParticlesUnlessTheyRunInRealTime) {
    for (bool unscaled : {false, true}) {
        SCOPED_TRACE(unscaled);
        Spray s(unscaled);
        s.em->velocity = {0.0f, 3.0f};
        s.em->burst(5);
        // Stopped only after the burst, so the particles already exist. In real time ten frames
        // are 1/6 s, which at 3 m/s lifts them from 2 to about 2.5, well within their half second
        // of life.
        s.t.engine.time().setTimeScale(0.0f);
        s.t.frames(10);
        const float y = s.em->particles().front().position.y;
        if (unscaled)
            EXPECT_GT(y, 2.4f) << "an effect over a frozen run plays on";
        else
            EXPECT_EQ(y, 2.0f) << "frozen with the world";
    }
}

TEST(ParticleEmitter, IsDrawnInTheWorldWhileItHasParticlesAndAGlowBrightensWhatIsBehind) {
    Spray s;
    s.em->additive = true;
    s.em->startColor = {1.0f, 0.6f, 0.1f, 1.0f};
    s.em->sizeMin = s.em->sizeMax = 1.0f;
    auto emitters = [&] {
        int n = 0;
        for (const DrawItem& it : buildDrawList(s.t.scene()).world) n += it.kind == DrawItem::Kind::Emitter;
        return n;
    };
    EXPECT_EQ(emitters(), 0) << "nothing to draw";
    // With no velocity and no frame run after the burst, all three stay on the emitter's position,
    // where the lit pixel is read.
    s.em->velocity = {0.0f, 0.0f};
    s.em->burst(3);
    EXPECT_EQ(emitters(), 1);

    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 1280, 720, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
    SpriteLibrary sprites;
    {
        // Scoped so that the Renderer is destroyed before the SDL renderer it draws with.
        Renderer renderer(sdl, s.t.log, sprites);
        renderer.draw(s.t.scene());
    }
    SDL_RenderPresent(sdl);
    auto pixel = [&](int x, int y) {
        // The pitch is in bytes, hence the division by 4 to step in 32-bit pixels.
        return static_cast<const uint32_t*>(surface->pixels)[y * surface->pitch / 4 + x];
    };
    const uint32_t sky = pixel(100, 100);
    // (1, 2) metres from a camera at the origin, 40 pixels a metre.
    const uint32_t lit = pixel(640 + 40, 360 - 80);
    EXPECT_GT((lit >> 16) & 0xff, (sky >> 16) & 0xff) << "the glow adds red to the sky";
    EXPECT_GE((lit >> 8) & 0xff, (sky >> 8) & 0xff);
    // The software renderer draws into the surface, so it goes first.
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(surface);
}

}  // namespace
}  // namespace rl
