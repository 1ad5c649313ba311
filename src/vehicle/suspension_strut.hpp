#pragma once
// Shows one strut of a vehicle's suspension in the run: on a child object of
// the vehicle's body, it poses the strut's flat pieces (each a PolygonShape
// on a child of its own) from where the wheel's hub is, so the spring is seen
// to squeeze and the fork to slide as the wheel moves. The pieces are posed
// when they are read (drawn, looked at by a test), not every frame: a frame
// nobody draws (headless) costs nothing here, and a drawn one poses them once.
// It only draws; the physics of the suspension is the wheel joint's.

#include <vector>

#include "content/art/vehicle_struts.hpp"
#include "platform/core/component.hpp"
#include "platform/core/math.hpp"
#include "platform/core/ref.hpp"
#include "platform/render/polygon_shape.hpp"

namespace rl {

class SuspensionStrut : public ComponentOf<SuspensionStrut>, public ShapePoser {
public:
    art::Strut strut;
    Ref<SceneObject> wheel;  // a child of the same body as this object
    int layer = 0;

    // Makes the pieces' objects under this one, posed with the wheel where it
    // stands now. Call once, when the vehicle is built.
    void build();
    // Poses the pieces for where the hub is now, if it moved since they were
    // last posed. Their shapes call it before they are read.
    void poseShapes() override;

private:
    std::vector<Ref<PolygonShape>> pieces_;
    std::vector<std::vector<int>> triangles_;  // each piece's, from build()
    std::vector<bool> reused_;                 // whether a piece's are kept
    Vec2 posedAt_{};                           // the hub the pieces were last posed for
};

}  // namespace rl
