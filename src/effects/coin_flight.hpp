#pragma once
// A coin picked up flies from where it was on the screen into the coin
// counter, which gives a little bounce as it lands. Decoration only: the
// balance has changed the moment the coin was touched. The flight is in real
// time, so that a coin taken just before a crash still arrives. Stands on
// "MAIN"; its flying coins are images on the HUD, above everything else.
// The coins and the counter grow and shrink through their AnimController's
// `scaleBy`, so that their pictures are painted once and scaled as drawn.

#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/math.hpp"
#include "platform/core/ref.hpp"

namespace rl {

class Camera;

class CoinFlight : public ComponentOf<CoinFlight> {
public:
    static constexpr float kSeconds = 0.6f;

    Ref<Camera> camera;
    // The flying coins, their pictures see-through until they fly and at the
    // size they leave at (the largest).
    std::vector<Ref<SceneObject>> coins;
    Ref<SceneObject> counter;  // where they fly to (the coin icon)

    // Sends a coin off from `pickup`, whose own picture then goes at once so
    // that there is only ever one coin to see.
    void launch(SceneObject& pickup);
    int flying() const;

    void onFrame() override;

private:
    struct Flight {
        Vec2 from;          // canvas pixels
        float age = -1.0f;  // < 0: idle
    };
    std::vector<Flight> flights_;
    float bounce_ = 0.0f;  // seconds left of the counter's bounce
};

}  // namespace rl
