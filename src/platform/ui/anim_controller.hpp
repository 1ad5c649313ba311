#pragma once
// An animation state controller driven by named triggers and bool parameters.
// Its animations change how its object and everything below it is drawn
// (alpha, scale about the object's centre, an offset on screen) and run in
// game time, read from the scaled frame time, so a frozen game freezes them.
//
// Triggers (a new trigger replaces the animation that is playing):
//   "show"    a popup: pops in with an overshoot, holds, pops out, then stays
//             invisible until fired again
//   "FadeIn"  0.3 s: fades in while sliding up into place
//   "FadeOut" 0.3 s: fades out while sliding down; ends invisible
//   "acq"     a collected pickup rises, grows and fades away in 0.6 s
//   "enter"   0.6 s, in real time (it plays over a frozen game): a stop panel
//             waits, a faint ghost, while the crash before it is seen, then
//             grows into place; it can be pressed all the while
// Bools:
//   "dirt"    while true, dust and dirt fly from the object's world position;
//             particles already in the air keep flying after it turns off
//   "pulse"   while true, the object breathes gently (a control asking to be
//             pressed)
// An object whose controller was never fired is drawn normally, except that
// one with `hiddenUntilShown` stays invisible until its first animation: a
// popup before its first "show", a screen before its first "FadeIn".

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/math.hpp"

namespace rl {

// What the renderer applies to the controller's object and its subtree. The
// offset is in canvas pixels on screen (y down) also for world objects, and the
// scale is about the object's own position.
struct AnimVisual {
    float alpha = 1.0f;
    float scale = 1.0f;
    Vec2 offset;
};

struct DirtParticle {
    Vec2 position;  // world units
    Vec2 velocity;  // world units per second
    float age = 0.0f;
    float life = 1.0f;
    float size = 0.2f;  // diameter in world units at birth
    Color color;
};

class AnimController : public ComponentOf<AnimController> {
public:
    static constexpr float kShowIn = 0.28f;
    static constexpr float kShowHold = 1.5f;
    static constexpr float kShowOut = 0.22f;
    static constexpr float kFade = 0.3f;
    static constexpr float kAcq = 0.6f;
    static constexpr float kEnterWait = 0.25f;
    static constexpr float kEnter = 0.6f;

    // Set by scene set-ups on what waits, unseen, for its first animation.
    bool hiddenUntilShown = false;
    // A scale that the object's owner sets as it goes (a coin flying into
    // the counter shrinks), drawn as the animations' own: the pictures below
    // keep the size they were painted at and are scaled as they are copied,
    // where a changing object scale paints them again at every size.
    float scaleBy = 1.0f;

    // The dirt emitter. The velocity is in the object's own frame (it turns
    // with the object), in world units per second.
    Vec2 dirtVelocity{-2.5f, 2.0f};
    float dirtSpread = 1.6f;  // random extra speed, world units per second
    float dirtRate = 45.0f;   // particles per second while on
    float dirtSize = 0.28f;   // world units
    Color dirtColor{0.45f, 0.30f, 0.16f, 1.0f};
    Color dustColor{0.80f, 0.70f, 0.55f, 0.8f};
    int particleLayer = 5;  // world draw layer of the particles
    // Cleared by a scene's set-up while there is nothing to throw dirt from
    // (its wheel is off the ground): "dirt" then throws none, and what flies
    // already keeps flying.
    bool dirtTouchesGround = true;

    void setTrigger(std::string_view name);
    void setBool(std::string_view name, bool value);
    bool getBool(std::string_view name) const;
    // How often a trigger was fired (for tests and reports).
    int triggerCount(std::string_view name) const;

    // The animation playing or last played ("" before any), and how far it
    // has come, 0..1 (1 once it ended).
    const std::string& playing() const { return playing_; }
    float progress() const;
    bool finished() const { return progress() >= 1.0f; }
    AnimVisual visual() const;
    const std::vector<DirtParticle>& particles() const { return particles_; }

    void onFrame() override;

private:
    float duration() const;
    void stepDirt(float dt);
    float random01();

    std::map<std::string, int, std::less<>> triggers_;
    std::map<std::string, bool, std::less<>> bools_;
    bool dirtOn_ = false;
    bool dirtStored_ = false;  // bools_ holds "dirt", as dirtOn_
    bool pulseOn_ = false;
    std::string playing_;
    // What `playing_` names, kept at hand: the frame reads it on every
    // controller that plays, and comparing the names cost more than the rest.
    enum class Clip : unsigned char { None, Show, FadeIn, FadeOut, Acq, Enter };
    Clip clip_ = Clip::None;
    float elapsed_ = 0.0f;
    float pulseTime_ = 0.0f;
    float emitDebt_ = 0.0f;
    uint32_t rng_ = 0x9E3779B9u;  // own sequence: the game's random numbers stay untouched
    std::vector<DirtParticle> particles_;
};

}  // namespace rl
