// One fixed physics step of a driving car on hilly 111 m ground segments:
// bare Box2D, and the same world built from our components and stepped by
// PhysicsWorld, to show what the layer adds (making what is pending, torques,
// writing poses back, delivering contacts).
//
// Each iteration is one step; every 600 steps (10 s of driving) the world is
// built afresh outside the timing. The drive climbs the steepest hill, and the
// ground reaches past where 10 s of it can take the car; each episode is
// checked to have driven on the ground (counter "metres": the mean distance an
// episode drove), and the benchmark fails when the car stalls or leaves it.

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <cmath>
#include <memory>
#include <vector>

#include "platform/audio/audio_out.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"
#include "platform/core/scene.hpp"
#include "platform/physics/body_2d.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/physics/wheel_joint.hpp"
#include "platform/store/prefs_store.hpp"

namespace {

constexpr int kEpisode = 600;
constexpr float kSegment = 111.0f;
constexpr int kSegments = 4;
// Per wheel while the car is below kTopSpeed, rolls forward: 2.5 N m on each
// 0.4 m wheel pushes the 2.1 kg car up the steepest slope (0.37).
constexpr float kTorque = -2.5f;
constexpr float kTopSpeed = 15.0f;  // m/s: 150 m in 10 s, inside the ground
constexpr float kMinEpisodeMetres = 60.0f;

// Ground height along the run; points every half metre.
float hills(float x) { return 1.5f * std::sin(0.12f * x) + 0.5f * std::sin(0.37f * x); }

constexpr float kStartX = 5.0f;

std::vector<b2Vec2> segmentPoints(float x0) {
    std::vector<b2Vec2> pts;
    for (int i = 0; i <= 222; ++i) {
        const float x = x0 + 0.5f * static_cast<float>(i);
        pts.push_back({x, hills(x)});
    }
    return pts;
}

// Where an episode left the car, against where it started: false, with the
// reason, when it drove too little or left the ground.
struct Episodes {
    double metres = 0.0;
    int count = 0;
    bool check(benchmark::State& state, float x, float y) {
        const float driven = x - kStartX;
        metres += driven;
        ++count;
        const char* why = nullptr;
        if (driven < kMinEpisodeMetres) why = "the car stalled: it drove less than 60 m in 10 s";
        if (x > kSegment * kSegments || y < hills(x) - 1.0f) why = "the car left the ground";
        if (why == nullptr) return true;
        state.SkipWithError(why);
        return false;
    }
    void report(benchmark::State& state) const {
        if (count > 0) state.counters["metres"] = metres / count;
    }
};

// --- bare Box2D

struct BareWorld {
    b2World world{b2Vec2(0.0f, -9.81f)};
    b2Body* wheel[2] = {nullptr, nullptr};
    b2Body* body = nullptr;

    BareWorld() {
        for (int s = 0; s < kSegments; ++s) {
            std::vector<b2Vec2> pts = segmentPoints(kSegment * static_cast<float>(s));
            // Box2D collides on the right of the points' direction: right to left.
            std::vector<b2Vec2> rev(pts.rbegin(), pts.rend());
            b2BodyDef gd;
            b2Body* ground = world.CreateBody(&gd);
            b2ChainShape chain;
            chain.CreateChain(rev.data(), static_cast<int32>(rev.size()), rev[0] + (rev[0] - rev[1]),
                              rev.back() + (rev.back() - rev[rev.size() - 2]));
            b2FixtureDef fd;
            fd.shape = &chain;
            fd.friction = 0.4f;
            ground->CreateFixture(&fd);
        }
        const float x = kStartX, y = hills(kStartX) + 1.2f;
        b2BodyDef bd;
        bd.type = b2_dynamicBody;
        bd.position = {x, y};
        body = world.CreateBody(&bd);
        b2PolygonShape box;
        box.SetAsBox(1.0f, 0.2f);
        b2FixtureDef fd;
        fd.shape = &box;
        fd.density = 1.5f / 0.8f;
        fd.friction = 0.4f;
        body->CreateFixture(&fd);
        for (int i = 0; i < 2; ++i) {
            b2BodyDef wd;
            wd.type = b2_dynamicBody;
            wd.position = {x + (i == 0 ? -0.8f : 0.8f), y - 0.6f};
            wd.angularDamping = 0.05f;
            wheel[i] = world.CreateBody(&wd);
            b2CircleShape circle;
            circle.m_radius = 0.4f;
            b2FixtureDef cd;
            cd.shape = &circle;
            cd.density = 0.3f / (b2_pi * 0.16f);
            cd.friction = 0.9f;
            wheel[i]->CreateFixture(&cd);
            b2WheelJointDef jd;
            jd.Initialize(body, wheel[i], wheel[i]->GetPosition(), b2Vec2(0.0f, 1.0f));
            b2LinearStiffness(jd.stiffness, jd.damping, 4.0f, 0.7f, body, wheel[i]);
            world.CreateJoint(&jd);
        }
    }

    void step() {
        if (wheel[0]->GetLinearVelocity().x < kTopSpeed)
            for (b2Body* w : wheel) w->ApplyTorque(kTorque, true);
        world.Step(1.0f / 60.0f, 8, 3);
    }
};

void BM_Box2DBareCarStep(benchmark::State& state) {
    auto w = std::make_unique<BareWorld>();
    Episodes episodes;
    int n = 0;
    for (auto _ : state) {
        if (n++ == kEpisode) {
            state.PauseTiming();
            const b2Vec2 at = w->body->GetPosition();
            if (!episodes.check(state, at.x, at.y)) return;
            w = std::make_unique<BareWorld>();
            n = 1;
            state.ResumeTiming();
        }
        w->step();
    }
    episodes.report(state);
}
BENCHMARK(BM_Box2DBareCarStep);

// --- through our layer

struct LayerWorld {
    rl::Log log{false};
    rl::PrefsStore prefs;
    rl::SilentAudio audio;
    rl::Engine engine{prefs, log, audio, 1};
    rl::Body2D* wheel[2] = {nullptr, nullptr};

    LayerWorld() {
        engine.registerScene("Bench", [this](rl::Scene& s) {
            for (int seg = 0; seg < kSegments; ++seg) {
                rl::SceneObject& g = s.addRoot("Segment");
                g.setLocalPosition({kSegment * static_cast<float>(seg), 0.0f, 0.0f});
                auto& chain = g.addChild("Surface", "Ground").add<rl::ChainCollider>();
                for (const b2Vec2 p : segmentPoints(kSegment * static_cast<float>(seg)))
                    chain.points.push_back({p.x - kSegment * static_cast<float>(seg), p.y});
            }
            rl::SceneObject& car = s.addRoot("Car", "Player");
            car.setLocalPosition({kStartX, hills(kStartX) + 1.2f, 0.0f});
            car.add<rl::Body2D>().setMass(1.5f);
            car.add<rl::BoxCollider>().size = {2.0f, 0.4f};
            for (int i = 0; i < 2; ++i) {
                rl::SceneObject& w = car.addChild(i == 0 ? "Rear" : "Front");
                w.setLocalPosition({i == 0 ? -0.8f : 0.8f, -0.6f, 0.0f});
                wheel[i] = &w.add<rl::Body2D>();
                wheel[i]->setMass(0.3f);
                auto& c = w.add<rl::CircleCollider>();
                c.radius = 0.4f;
                c.friction = 0.9f;
                auto& j = car.add<rl::WheelJoint>();
                j.connectedBody = wheel[i];
            }
        });
        engine.loadScene("Bench");
    }

    void step() {
        if (wheel[0]->getLinearVelocity().x < kTopSpeed)
            for (rl::Body2D* w : wheel) w->applyTorque(kTorque);
        engine.scene()->physics().step(rl::PhysicsWorld::kStep);
    }
};

void BM_LayerCarStep(benchmark::State& state) {
    auto w = std::make_unique<LayerWorld>();
    Episodes episodes;
    int n = 0;
    for (auto _ : state) {
        if (n++ == kEpisode) {
            state.PauseTiming();
            const rl::Vec3 at = w->engine.scene()->findWithTag("Player")->position();
            if (!episodes.check(state, at.x, at.y)) return;
            w = std::make_unique<LayerWorld>();
            n = 1;
            state.ResumeTiming();
        }
        w->step();
    }
    episodes.report(state);
}
BENCHMARK(BM_LayerCarStep);

}  // namespace
