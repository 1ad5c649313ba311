#pragma once
// Shows one strut of a vehicle's suspension in the run: on a child object of
// the vehicle's body, it redraws the strut's flat pieces (each a PolygonShape
// on a child of its own) every frame from where the wheel's hub is, so the
// spring is seen to squeeze and the fork to slide as the wheel moves. It only
// draws; the physics of the suspension is the wheel joint's.

#include <vector>

#include "content/art/vehicle_struts.hpp"
#include "platform/core/component.hpp"
#include "platform/core/math.hpp"
#include "platform/core/ref.hpp"

namespace rl {

class PolygonShape;

class SuspensionStrut : public ComponentOf<SuspensionStrut> {
public:
    art::Strut strut;
    Ref<SceneObject> wheel;  // a child of the same body as this object
    int layer = 0;

    // Makes the pieces' objects under this one, posed with the wheel where it
    // stands now. Call once, when the vehicle is built.
    void build();
    void onFrame() override;

private:
    void pose();
    std::vector<Ref<PolygonShape>> pieces_;
    std::vector<std::vector<int>> triangles_;  // each piece's, from build()
    std::vector<bool> reused_;                 // whether a piece's are kept
    Vec2 posedAt_{};                           // the hub the pieces were last posed for
};

}  // namespace rl
