/*
 * Runs small scenes through the engine for a fixed number of frames and compares the outcome with
 * values worked out from gravity, mass and the step length. Each scene is built inside the load
 * callback, which hands out pointers to its components for the checks that follow. Contacts are
 * gathered by Hits components into journals owned by the test. The car made by buildCar is the
 * common subject for joints, copying, moving by code and touch queries.
 */
#include <gtest/gtest.h>

#include <box2d/box2d.h>

#include <functional>
#include <set>
#include <vector>

#include "platform/core/scene.hpp"
#include "platform/physics/body_2d.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/collision.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/physics/wheel_joint.hpp"
#include "test_engine.hpp"

namespace rl {
namespace {

constexpr float kDt = PhysicsWorld::kStep;
// A magnitude, so falling bodies subtract it. It has to equal the gravity of the world, since the
// expected heights, sags and impact speeds are computed from it.
constexpr float kG = 9.81f;

// What a Hits component received; owned by the test, so that it outlives
// objects destroyed during the run.
struct Journal {
    std::vector<Collider*> triggers;
    std::vector<Collision> collisions;
};

// Notes every contact its object receives and may act on it.
class Hits : public ComponentOf<Hits> {
public:
    // Must be set before the first contact, as the hooks use it without a check; addHits does so.
    Journal* journal = nullptr;
    // Optional. It runs after the contact has been noted, so an action that destroys or hides the
    // object still leaves its entry in the journal.
    std::function<void(Hits&)> then;

    void onTriggerContact(Collider& other) override {
        journal->triggers.push_back(&other);
        if (then) then(*this);
    }
    void onCollisionContact(const Collision& c) override {
        journal->collisions.push_back(c);
        if (then) then(*this);
    }
};

// Returns the component so that a caller can attach an action. One object may carry several, each
// with its own journal, as the gate in the trigger test does.
Hits& addHits(SceneObject& o, Journal& j) {
    auto& h = o.add<Hits>();
    h.journal = &j;
    return h;
}

// Flat ground at y = 0 from x = -40 to 40 with a vertex every metre, its
// points listed left to right.
ChainCollider& addGround(Scene& s) {
    // The second argument is the tag, which the collision and touching tests look for.
    SceneObject& g = s.addRoot("Ground", "Ground");
    auto& chain = g.add<ChainCollider>();
    for (int x = -40; x <= 40; ++x) chain.points.push_back({static_cast<float>(x), 0.0f});
    return chain;
}

// The mass set here holds whatever the collider's density is; the mass test relies on that.
Body2D& addBall(SceneObject& o, Vec3 at, float radius = 0.5f, float mass = 1.0f) {
    o.setLocalPosition(at);
    auto& body = o.add<Body2D>();
    body.setMass(mass);
    o.add<CircleCollider>().radius = radius;
    return body;
}

// A 1.5 kg body, 2 m by 0.4 m, on two 0.3 kg wheels of radius 0.4 sprung at
// 4 Hz; placed at x it stands with its wheels just touching y = 0.
struct Car {
    SceneObject* object = nullptr;
    Body2D* body = nullptr;
    Body2D* wheel[2] = {nullptr, nullptr};
    WheelJoint* joint[2] = {nullptr, nullptr};
};

// The heights add up so that nothing has to drop at the start: the body's centre is at 1.0, the
// wheel centres at 1.0 - 0.6 = 0.4, and with radius 0.4 their lowest points are at 0. The
// underside of the body is at 0.8. Any y the object had before is overwritten.
Car buildCar(SceneObject& o, float x) {
    Car car;
    car.object = &o;
    o.setLocalPosition({x, 1.0f, 0.0f});
    car.body = &o.add<Body2D>();
    car.body->setMass(1.5f);
    o.add<BoxCollider>().size = {2.0f, 0.4f};
    // Rear comes first among both the children and the joints. The copying test pairs
    // children()[i] with joints[i] and depends on this order.
    for (int i = 0; i < 2; ++i) {
        SceneObject& w = o.addChild(i == 0 ? "Rear" : "Front");
        w.setLocalPosition({i == 0 ? -0.8f : 0.8f, -0.6f, 0.0f});
        car.wheel[i] = &w.add<Body2D>();
        car.wheel[i]->setMass(0.3f);
        auto& c = w.add<CircleCollider>();
        c.radius = 0.4f;
        c.friction = 0.9f;
        // Both joints sit on the car's object and point at the wheel's body, so the car is body A
        // and the wheel body B.
        car.joint[i] = &o.add<WheelJoint>();
        car.joint[i]->connectedBody = car.wheel[i];
        car.joint[i]->frequency = 4.0f;
        car.joint[i]->dampingRatio = 0.7f;
    }
    return car;
}

// Spring of one wheel from the reduced mass of body and wheel.
float springFor(float bodyMass, float wheelMass, float hz) {
    // For the standard car: 1.5 × 0.3 / 1.8 = 0.25 kg, and 4 Hz is about 25.13 rad/s, which gives
    // a stiffness near 158 N/m.
    const float mu = bodyMass * wheelMass / (bodyMass + wheelMass);
    const float w = 2.0f * b2_pi * hz;
    return mu * w * w;
}

TEST(Physics, BallLandsOnGroundListedLeftToRightWhicheverWayItTravels) {
    for (const float vx : {3.0f, -3.0f}) {
        SCOPED_TRACE(vx);
        test::TestEngine t;
        Body2D* ball = nullptr;
        t.load("T", [&](Scene& s) {
            addGround(s);
            ball = &addBall(s.addRoot("Ball"), {0.0f, 3.0f, 0.0f});
            ball->setLinearVelocity({vx, 0.0f});
        });
        // Velocity is updated before position, so step n moves the ball by n × g × dt². Over 20
        // steps the sum 1 + 2 + ... + 20 is 20 × 21 / 2 = 210.
        t.frames(20);
        // Free fall as Box2D integrates it: velocity first, then position.
        EXPECT_NEAR(ball->object().position().y, 3.0f - kG * kDt * kDt * 20 * 21 / 2, 1e-3f);
        t.frames(160);
        const Vec3 p = ball->object().position();
        EXPECT_NEAR(p.y, 0.5f, 0.02f);  // resting on the ground, not through it
        EXPECT_NEAR(ball->getLinearVelocity().y, 0.0f, 0.05f);
        // Multiplying by vx makes one check serve both directions: with a speed of 3 the product
        // passes 3 once the ball is more than 1 m along its own way.
        EXPECT_GT(p.x * vx, 3.0f);  // rolled across several vertices its own way
    }
}

TEST(Physics, VelocityWriteTakesEffectAtOnce) {
    test::TestEngine t;
    Body2D* ball = nullptr;
    t.load("T", [&](Scene& s) {
        ball = &addBall(s.addRoot("Ball"), {0.0f, 0.0f, 0.0f});
        // Without gravity each step moves the ball by exactly velocity times step, so a write that
        // came one step late would show in the position.
        ball->gravityScale = 0.0f;
        ball->setLinearVelocity({3.0f, 4.0f});  // before the body is in the world
    });
    EXPECT_EQ(ball->getLinearVelocity(), (Vec2{3.0f, 4.0f}));
    t.frames(1);
    EXPECT_NEAR(ball->object().position().x, 3.0f * kDt, 1e-5f);
    EXPECT_NEAR(ball->object().position().y, 4.0f * kDt, 1e-5f);

    ball->setLinearVelocity({-2.0f, 1.0f});
    ball->setAngularVelocity(1.5f);
    EXPECT_EQ(ball->getLinearVelocity(), (Vec2{-2.0f, 1.0f}));
    EXPECT_FLOAT_EQ(ball->getAngularVelocity(), 1.5f);
    t.frames(1);
    // The first step contributed 3 × dt and the second -2 × dt, so the new velocity must already
    // have governed the whole second step.
    EXPECT_NEAR(ball->object().position().x, (3.0f - 2.0f) * kDt, 1e-5f);
    EXPECT_NEAR(ball->object().position().y, (4.0f + 1.0f) * kDt, 1e-5f);
}

TEST(Physics, TorqueIsCollectedUntilTheNextStepAndActsInThatStepOnly) {
    test::TestEngine t;
    Body2D* disc = nullptr;
    t.load("T", [&](Scene& s) {
        // Radius 0.5 and 2 kg whatever the density: inertia 2 × 0.5² / 2.
        disc = &addBall(s.addRoot("Disc"), {0.0f, 0.0f, 0.0f}, 0.5f, 2.0f);
        disc->gravityScale = 0.0f;
        // Without damping the spin after a step comes from the torque alone, and it stays the same
        // in the following step.
        disc->angularDamping = 0.0f;
        disc->object().get<CircleCollider>()->density = 7.0f;
    });
    const float inertia = 0.25f;
    t.frames(1);

    disc->applyTorque(-1.5f);
    disc->applyTorque(-1.5f);
    // At time scale 0 frames pass but no step runs. The two torques must add up to -3 and wait,
    // neither applied nor lost.
    t.engine.time().setTimeScale(0.0f);
    t.frames(3);
    EXPECT_EQ(disc->getAngularVelocity(), 0.0f);
    EXPECT_EQ(disc->object().rotation(), 0.0f);
    EXPECT_FLOAT_EQ(disc->pendingTorque(), -3.0f);

    t.engine.time().setTimeScale(1.0f);
    t.frames(1);
    // -3 × dt / 0.25 = -12 × dt, the gain from a single step.
    const float w = -3.0f * kDt / inertia;  // clockwise
    EXPECT_NEAR(disc->getAngularVelocity(), w, 1e-5f);
    EXPECT_EQ(disc->pendingTorque(), 0.0f);
    t.frames(1);
    EXPECT_NEAR(disc->getAngularVelocity(), w, 1e-5f);  // not applied again
    // Rotation is reported between 0 and 360 degrees, so a small clockwise turn reads as a little
    // under 360.
    EXPECT_GT(disc->object().rotation(), 300.0f);       // turned clockwise

    // A frame of two steps applies what it collected in the first one only.
    disc->applyTorque(3.0f);
    // One application of +3 cancels the earlier -12 × dt exactly. Applying it in both steps would
    // leave the disc spinning at +12 × dt.
    t.engine.frame(2.0 * kDt);
    EXPECT_NEAR(disc->getAngularVelocity(), 0.0f, 1e-5f);
}

TEST(Physics, MassIsSetDirectlyAndInertiaFollowsIt) {
    test::TestEngine t;
    Body2D* body = nullptr;
    t.load("T", [&](Scene& s) {
        body = &addBall(s.addRoot("Disc"), {0.0f, 0.0f, 0.0f}, 0.5f, 2.0f);
        body->gravityScale = 0.0f;
        // By density alone this disc would weigh 40 × π × 0.25, about 31 kg, so reading 2 kg
        // proves that the set mass wins.
        body->object().get<CircleCollider>()->density = 40.0f;
        // A trigger on a child shares the body but not its mass.
        auto& sensor = body->object().addChild("Sensor").add<CircleCollider>();
        sensor.isTrigger = true;
        // Far larger than the disc, so that any share it took in the mass data would show clearly
        // in the inertia.
        sensor.radius = 3.0f;
    });
    EXPECT_EQ(body->getMass(), 2.0f);
    t.frames(1);
    ASSERT_TRUE(body->inWorld());
    EXPECT_FLOAT_EQ(body->native()->GetMass(), 2.0f);
    EXPECT_NEAR(body->native()->GetInertia(), 0.25f, 1e-5f);

    // No frame runs between this write and the checks: the Box2D body must change at once. The
    // inertia grows in proportion, 3 × 0.5² / 2 = 0.375.
    body->setMass(body->getMass() + 1.0f);
    EXPECT_EQ(body->getMass(), 3.0f);
    EXPECT_FLOAT_EQ(body->native()->GetMass(), 3.0f);
    EXPECT_NEAR(body->native()->GetInertia(), 0.375f, 1e-5f);
}

TEST(Physics, WheelJointCarriesTheBodyOnASpringSetFromFrequency) {
    test::TestEngine t;
    Car car;
    t.load("T", [&](Scene& s) {
        addGround(s);
        car = buildCar(s.addRoot("Car", "Player"), 0.0f);
    });
    t.frames(180);
    const float k = springFor(1.5f, 0.3f, 4.0f);
    // About 7.36 N on 158 N/m, or 0.047 m. The wheels' own weight rests on the ground and does not
    // load the springs.
    const float sag = 1.5f * kG / 2.0f / k;  // each wheel carries half the body
    for (WheelJoint* j : car.joint) {
        ASSERT_TRUE(j->inWorld());
        EXPECT_NEAR(j->stiffness(), k, k * 0.01f);
        // Translation counts compression as positive, so the body sits lower by the same amount.
        EXPECT_NEAR(j->translation(), sag, 0.005f);
    }
    EXPECT_NEAR(car.object->position().y, 1.0f - sag, 0.01f);

    // Pushed down it compresses further and springs back.
    car.body->setLinearVelocity({0.0f, -1.5f});
    // The frame of greatest compression is not known beforehand, so the maximum is taken over 30
    // frames.
    float deepest = 0.0f;
    for (int i = 0; i < 30; ++i) {
        t.frames(1);
        deepest = std::max(deepest, car.joint[0]->translation());
    }
    EXPECT_GT(deepest, sag + 0.03f);
    t.frames(150);
    EXPECT_NEAR(car.joint[0]->translation(), sag, 0.005f);

    // A heavier body keeps the suspension's frequency.
    car.body->setMass(3.0f);
    // The reduced mass rises only from 0.25 to about 0.273 kg, so the stiffness goes from about
    // 158 to 172. The tolerance of about 1.6 still tells the two apart.
    EXPECT_NEAR(car.joint[0]->stiffness(), springFor(3.0f, 0.3f, 4.0f), k * 0.01f);
}

// Three contacts are waiting when the gate's first hook runs. An action that takes the gate's
// collider out of play must cancel the other two, and also the first one for the second listener
// on the same object.
TEST(Physics, TriggerReportsEachFixtureOnceAndNothingAfterItsHookTookItOut) {
    enum class Then { Nothing, DestroyObject, DisableCollider, RemoveCollider, HideObject };
    struct Case {
        Then then;
        size_t reports;
    };
    for (const Case& c : {Case{Then::Nothing, 3}, Case{Then::DestroyObject, 1}, Case{Then::DisableCollider, 1},
                          Case{Then::RemoveCollider, 1}, Case{Then::HideObject, 1}}) {
        SCOPED_TRACE(static_cast<int>(c.then));
        test::TestEngine t;
        Journal hits, later;  // `later` for a second component on the gate's object
        Car car;
        t.load("T", [&](Scene& s) {
            // Body and both wheels overlap the gate in the first step.
            car = buildCar(s.addRoot("Car", "Player"), 0.0f);
            SceneObject& gate = s.addRoot("Gate");
            gate.setLocalPosition({0.0f, 1.0f, 0.0f});
            auto& area = gate.add<BoxCollider>();
            area.isTrigger = true;
            // Spans x from -3 to 3 and y from -2 to 4, so the whole car starts inside it. There is
            // no ground in this scene.
            area.size = {6.0f, 6.0f};
            addHits(gate, hits).then = [&c, &area](Hits& h) {
                switch (c.then) {
                    case Then::Nothing:
                        break;
                    case Then::DestroyObject:
                        h.object().destroy();
                        break;
                    case Then::DisableCollider:
                        area.setEnabled(false);
                        break;
                    case Then::RemoveCollider:
                        h.object().removeComponent(area);
                        break;
                    case Then::HideObject:
                        h.object().hide();
                        break;
                }
            };
            // Added after the acting component, so it is told second; in the cases that act it
            // must hear nothing.
            addHits(gate, later);
        });
        t.frames(1);
        ASSERT_EQ(hits.triggers.size(), c.reports);
        EXPECT_EQ(later.triggers.size(), c.then == Then::Nothing ? 3u : 0u);
        if (c.then == Then::Nothing) {
            const std::set<Collider*> others(hits.triggers.begin(), hits.triggers.end());
            // Three reports could still name one collider twice; the set shows that they are three
            // different ones.
            EXPECT_EQ(others.size(), 3u);
            EXPECT_TRUE(others.count(car.wheel[0]->object().get<CircleCollider>()));
        } else if (c.then != Then::DestroyObject) {
            t.frames(30);  // the car falls through the gate: no more reports
            EXPECT_EQ(hits.triggers.size(), 1u);
        }
        if (c.then == Then::DestroyObject) {
            t.frames(30);
            // Hiding keeps the object and destroying does not, so in this case the scene must no
            // longer find it by name.
            EXPECT_EQ(t.scene().find("Gate"), nullptr);
        }
    }
}

TEST(Physics, CollisionNamesTheOtherColliderOncePerTouch) {
    test::TestEngine t;
    Journal ballHits, groundHits;
    Collider* ground = nullptr;
    Collider* ballCollider = nullptr;
    t.load("T", [&](Scene& s) {
        ground = &addGround(s);
        // The ground has no Body2D of its own, yet its listener must be told of the touch as well.
        addHits(ground->object(), groundHits);
        SceneObject& b = s.addRoot("Ball", "Ball");
        addBall(b, {0.0f, 2.0f, 0.0f});  // lands on a vertex, touching two edges
        ballCollider = b.get<CircleCollider>();
        addHits(b, ballHits);
    });
    t.frames(120);
    ASSERT_EQ(ballHits.collisions.size(), 1u);
    ASSERT_EQ(groundHits.collisions.size(), 1u);
    const Collision& mine = ballHits.collisions[0];
    // Each side receives the contact from its own viewpoint: collider is the other party and own
    // is the receiver's.
    EXPECT_EQ(mine.collider, ground);
    EXPECT_EQ(mine.collider->tag(), "Ground");
    EXPECT_EQ(mine.own, ballCollider);
    EXPECT_NEAR(mine.point.x, 0.0f, 0.02f);
    EXPECT_NEAR(mine.point.y, 0.0f, 0.02f);
    // The normal points towards the receiver: up for the ball, down for the ground.
    EXPECT_NEAR(mine.normal.y, 1.0f, 1e-3f);
    // The centre falls from 2.0 to 0.5, which is 1.5 m, so the speed is about 5.42 m/s. Stepping
    // makes the real value differ slightly, hence the tolerance of 0.1.
    const float impact = std::sqrt(2.0f * kG * 1.5f);
    // Velocity of the other minus that of the receiver: the ground is still and the ball moves
    // down, so the ball sees a positive value and the ground a negative one.
    EXPECT_NEAR(mine.relativeVelocity.y, impact, 0.1f);
    const Collision& theirs = groundHits.collisions[0];
    EXPECT_EQ(theirs.collider->tag(), "Ball");
    EXPECT_EQ(theirs.own, ground);
    EXPECT_NEAR(theirs.normal.y, -1.0f, 1e-3f);
    EXPECT_NEAR(theirs.relativeVelocity.y, -impact, 0.1f);
}

TEST(Physics, SolidColliderDisabledInItsHookGetsNoQueuedContactAndFallsThrough) {
    test::TestEngine t;
    Journal ballHits, blockHits;
    Body2D* ball = nullptr;
    t.load("T", [&](Scene& s) {
        // Two blocks with a gap narrower than the ball: it lands on both at once.
        for (const float x : {-0.6f, 0.6f}) {
            SceneObject& block = s.addRoot("Block");
            block.setLocalPosition({x, 0.0f, 0.0f});
            block.add<BoxCollider>().size = {0.8f, 0.2f};
            addHits(block, blockHits);
        }
        ball = &addBall(s.addRoot("Ball"), {0.0f, 1.0f, 0.0f});
        addHits(ball->object(), ballHits).then = [](Hits& h) { h.object().get<CircleCollider>()->setEnabled(false); };
    });
    t.frames(60);
    EXPECT_EQ(ballHits.collisions.size(), 1u);
    // Both blocks write to this journal. One of them may be told before the ball's hook disables
    // its collider, but the contact still queued after that must reach neither side.
    EXPECT_LE(blockHits.collisions.size(), 1u);
    EXPECT_LT(ball->object().position().y, -1.0f);
}

TEST(Physics, MovingAnObjectByCodeMovesItsBodyAndTheWheelsBelowIt) {
    test::TestEngine t;
    Car car;
    t.load("T", [&](Scene& s) {
        addGround(s);
        car = buildCar(s.addRoot("Car", "Player"), 0.0f);
    });
    t.frames(240);  // settled and asleep
    // Box2D does not simulate a sleeping body, so the drop checked further down also requires that
    // the body was woken after the move.
    ASSERT_FALSE(car.body->native()->IsAwake());
    const float restY = car.object->position().y;
    // Written back parents first: each wheel's object is where its body is.
    for (Body2D* w : car.wheel) {
        // The wheels are children in the scene but separate bodies in Box2D. Writing a parent
        // after its child would carry the child away from its body.
        EXPECT_NEAR(w->object().position().x, w->native()->GetPosition().x, 1e-4f);
        EXPECT_NEAR(w->object().position().y, w->native()->GetPosition().y, 1e-4f);
    }

    const Vec3 p = car.object->position();
    // Turning the car swings the wheels round its origin: ignoring the sag, the front wheel's
    // offset (0.8, -0.6) becomes about (0.99, -0.12). The wheel bodies must follow before any step
    // runs, or the joints would start out stretched.
    car.object->setRotation(30.0f);
    car.object->setPosition({p.x, p.y + 1.0f, 0.0f});
    EXPECT_NEAR(car.body->native()->GetPosition().y, p.y + 1.0f, 1e-5f);
    // Scene rotations are in degrees, Box2D angles in radians.
    EXPECT_NEAR(car.body->native()->GetAngle(), degToRad(30.0f), 1e-5f);
    for (Body2D* w : car.wheel) {
        EXPECT_NEAR(w->native()->GetPosition().x, w->object().position().x, 1e-4f);
        EXPECT_NEAR(w->native()->GetPosition().y, w->object().position().y, 1e-4f);
    }

    // A revive: upright, one unit up, at rest; it drops back onto its wheels.
    car.object->setRotation(0.0f);
    car.object->setPosition({p.x, p.y + 1.0f, 0.0f});
    car.body->setLinearVelocity({0.0f, 0.0f});
    t.frames(1);
    EXPECT_LT(car.object->position().y, p.y + 1.0f);
    EXPECT_GT(car.object->position().y, p.y + 0.9f);
    t.frames(180);
    EXPECT_NEAR(car.object->position().y, restY, 0.01f);
    EXPECT_NEAR(car.object->position().x, p.x, 0.05f);
    const float tilt = car.object->rotation();
    // A slight clockwise tilt reads as, say, 359.5, which the minimum turns into 0.5.
    EXPECT_LT(std::min(tilt, 360.0f - tilt), 1.0f);
}

TEST(Physics, HiddenObjectsLeaveTheWorldUntilShownAgain) {
    test::TestEngine t;
    Body2D* faller = nullptr;
    Body2D* rester = nullptr;
    SceneObject* platform = nullptr;
    t.load("T", [&](Scene& s) {
        faller = &addBall(s.addRoot("Faller"), {-10.0f, 20.0f, 0.0f});
        platform = &s.addRoot("Platform");
        platform->setLocalPosition({5.0f, 0.0f, 0.0f});
        platform->add<BoxCollider>().size = {4.0f, 0.2f};
        // 0.6 is the platform's top at 0.1 plus the ball's radius, so it starts at rest. The
        // faller is 15 m to the side and never meets the platform.
        rester = &addBall(s.addRoot("Rester"), {5.0f, 0.6f, 0.0f});
    });
    t.frames(30);
    // A hidden body keeps its place and velocity and resumes with them.
    faller->object().hide();
    const Vec3 hiddenAt = faller->object().position();
    const float vy = faller->getLinearVelocity().y;
    t.frames(20);
    EXPECT_EQ(faller->object().position(), hiddenAt);
    // The Box2D body is kept while hidden, only disabled, so native() can still be used.
    EXPECT_FALSE(faller->native()->IsEnabled());
    faller->object().show();
    t.frames(1);
    // Exactly one step of gravity is added; the 20 hidden frames must not count.
    EXPECT_NEAR(faller->getLinearVelocity().y, vy - kG * kDt, 1e-4f);

    // A hidden collider lets what it held fall; shown again it holds once more.
    EXPECT_NEAR(rester->object().position().y, 0.6f, 0.01f);
    platform->hide();
    t.frames(30);
    EXPECT_LT(rester->object().position().y, 0.0f);
    // The ball has dropped below the platform by now, so it is put back above and its fall stopped
    // before the platform returns.
    rester->object().setPosition({5.0f, 1.5f, 0.0f});
    rester->setLinearVelocity({0.0f, 0.0f});
    platform->show();
    t.frames(90);
    EXPECT_NEAR(rester->object().position().y, 0.6f, 0.01f);
}

TEST(Physics, InstantiatedCarJoinsItsOwnCopiedBodies) {
    test::TestEngine t;
    Car tpl;
    std::vector<SceneObject*> copies;
    t.load("T", [&](Scene& s) {
        addGround(s);
        tpl = buildCar(s.addTemplate("Car", "Player"), 0.0f);
        for (const float x : {-5.0f, 5.0f}) {
            // A copied joint must refer to the wheel inside its own copy, not to the template's
            // wheel. The checks below compare both the component pointers and the Box2D bodies.
            SceneObject& c = s.instantiate(*tpl.object);
            c.setPosition({x, 1.0f, 0.0f});
            copies.push_back(&c);
        }
    });
    t.frames(180);
    // A live copy of a live car is a third car of its own.
    SceneObject& third = t.scene().instantiate(*copies[0]);
    third.setPosition({15.0f, 1.0f, 0.0f});
    copies.push_back(&third);
    t.frames(180);

    // A template serves only as a source for copies and must have no body or joint in the world,
    // even after many frames.
    EXPECT_FALSE(tpl.body->inWorld());
    EXPECT_FALSE(tpl.joint[0]->inWorld());
    std::set<b2Body*> natives;
    const float sag = 1.5f * kG / 2.0f / springFor(1.5f, 0.3f, 4.0f);
    for (SceneObject* c : copies) {
        Body2D* body = c->get<Body2D>();
        ASSERT_TRUE(body->inWorld());
        natives.insert(body->native());
        std::vector<WheelJoint*> joints = c->getAllInChildren<WheelJoint>();
        ASSERT_EQ(joints.size(), 2u);
        for (size_t i = 0; i < 2; ++i) {
            Body2D* wheel = c->children()[i]->get<Body2D>();
            EXPECT_EQ(joints[i]->connectedBody, wheel);
            ASSERT_TRUE(joints[i]->inWorld());
            EXPECT_EQ(joints[i]->native()->GetBodyA(), body->native());
            EXPECT_EQ(joints[i]->native()->GetBodyB(), wheel->native());
            EXPECT_NEAR(joints[i]->translation(), sag, 0.005f);
            natives.insert(wheel->native());
        }
    }
    // Three cars with three bodies each. A body shared between two cars would make the set
    // smaller; the six joints are two for each car.
    EXPECT_EQ(natives.size(), 9u);
    EXPECT_EQ(t.scene().physics().native().GetJointCount(), 6);
}

TEST(Physics, RemovingAWheelsBodyDropsItsJointAndItsColliderJoinsTheBodyAbove) {
    test::TestEngine t;
    Car car;
    t.load("T", [&](Scene& s) {
        addGround(s);
        car = buildCar(s.addRoot("Car", "Player"), 0.0f);
    });
    t.frames(30);
    SceneObject& wheel = car.wheel[1]->object();
    // From here on car.wheel[1] must not be used, since its body is freed during the next frames.
    // The wheel's object and its collider stay.
    wheel.removeComponent(*car.wheel[1]);
    EXPECT_EQ(car.joint[1]->connectedBody, nullptr);  // nothing points at it once it is freed
    EXPECT_FALSE(car.joint[1]->inWorld());
    t.frames(30);  // freed at the end of the first of these frames
    Collider* tyre = wheel.get<CircleCollider>();
    ASSERT_TRUE(tyre->inWorld());
    // With no body on its own object, the collider attaches to the nearest one above, that of the
    // car. The rear joint is untouched, so one remains.
    EXPECT_EQ(tyre->attachedBody(), car.body);
    EXPECT_EQ(tyre->native()->GetBody(), car.body->native());
    EXPECT_EQ(t.scene().physics().native().GetJointCount(), 1);
}

TEST(Physics, GroundPlacedRightAfterInstantiationCollidesWhereItWasPlaced) {
    // As the ground chain does: copy a segment, then set the copy's position,
    // in one hook; the chain sits on a child of the segment's root.
    class Layer : public ComponentOf<Layer> {
    public:
        const SceneObject* segment = nullptr;
        void onBegin() override { scene().instantiate(*segment).setPosition({111.0f, 0.0f, 0.0f}); }
    };
    test::TestEngine t;
    Body2D* ball = nullptr;
    t.load("T", [&](Scene& s) {
        SceneObject& seg = s.addTemplate("Segment");
        auto& chain = seg.addChild("Surface", "Ground").add<ChainCollider>();
        chain.points = {{0.0f, 0.0f}, {50.0f, 0.0f}, {111.0f, 0.0f}};
        s.addRoot("MAIN").add<Layer>().segment = &seg;
        // The placed copy covers x from 111 to 222. Had its fixture been made where the template
        // stands, from 0 to 111, the ball at 120 would fall past it.
        ball = &addBall(s.addRoot("Ball"), {120.0f, 2.0f, 0.0f});
    });
    t.frames(120);
    EXPECT_NEAR(ball->object().position().y, 0.5f, 0.02f);
}

TEST(Physics, SameOperationsGiveTheSameWorld) {
    // Drives a car with torque on both wheels every frame.
    class Driver : public ComponentOf<Driver> {
    public:
        Car car;
        void onFrame() override {
            // Negative torque turns the wheels clockwise, which drives the car towards positive x.
            // The Car held here is a set of pointers to the same bodies, not a second car.
            for (Body2D* w : car.wheel) w->applyTorque(-6.0f);
        }
    };
    const auto run = [] {
        // A fresh engine for each run, so nothing carries over from the first to the second.
        test::TestEngine t;
        Car car;
        t.load("T", [&](Scene& s) {
            addGround(s);
            car = buildCar(s.addRoot("Car", "Player"), -20.0f);
            s.addRoot("Driver").add<Driver>().car = car;
        });
        t.frames(300);
        const Vec3 p = car.object->position();
        return std::vector<float>{p.x, p.y, car.object->rotation(), car.wheel[0]->getAngularVelocity()};
    };
    const std::vector<float> first = run();
    EXPECT_GT(first[0], -15.0f);  // it did drive forward
    // The floats are compared exactly, without tolerance: the slightest difference in the order of
    // operations between the runs would grow over 300 frames and show here.
    EXPECT_EQ(run(), first);
}

}  // namespace
}  // namespace rl

namespace rl {
namespace {

TEST(Physics, TouchingNamesTheGroundUnderACarsWheelsOnlyWhileTheyAreOnIt) {
    test::TestEngine t;
    Car car;
    t.load("T", [&](Scene& s) {
        addGround(s);
        SceneObject& rock = s.addRoot("Rock", "Rock");
        // Far out of the car's reach, so asking for its tag must give nothing even while the
        // wheels touch something else.
        rock.setLocalPosition({-30.0f, 0.5f, 0.0f});
        rock.add<BoxCollider>().size = {1.0f, 1.0f};
        car = buildCar(s.addRoot("Car"), 0.0f);
    });
    auto wheel = [&](int i) { return car.wheel[i]->object().get<CircleCollider>(); };
    EXPECT_FALSE(wheel(0)->touching("Ground")) << "not in the world before its first step";
    t.frames(60);
    for (int i = 0; i < 2; ++i) {
        const std::optional<Touch> on = wheel(i)->touching("Ground");
        ASSERT_TRUE(on) << "wheel " << i << " stands on the ground";
        EXPECT_EQ(on->other->tag(), "Ground");
        EXPECT_NEAR(on->point.y, 0.0f, 0.02f);
        EXPECT_NEAR(on->point.x, wheel(i)->object().position().x, 0.02f) << "right under the wheel";
        EXPECT_NEAR(on->normal.y, 1.0f, 1e-3f) << "pushing the wheel up";
        EXPECT_FALSE(wheel(i)->touching("Rock"));
    }
    EXPECT_FALSE(car.object->get<BoxCollider>()->touching("Ground")) << "the body rides above it";

    // Thrown up, the wheels leave the ground and touch nothing.
    car.object->setPosition({0.0f, 6.0f, 0.0f});
    t.frames(2);
    EXPECT_FALSE(wheel(0)->touching("Ground"));
    EXPECT_FALSE(wheel(1)->touching("Ground"));
    // Upside down on the ground, the body does.
    car.object->setRotation(180.0f);
    // Turned over, the wheels point up and the body's lower face is at 0.6 - 0.2 = 0.4, so it
    // drops that far and lands on its own collider.
    car.object->setPosition({0.0f, 0.6f, 0.0f});
    t.frames(30);
    EXPECT_TRUE(car.object->get<BoxCollider>()->touching("Ground"));
}

}  // namespace
}  // namespace rl
