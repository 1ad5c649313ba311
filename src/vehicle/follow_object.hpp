#pragma once
// Keeps its object at a fixed offset from a target (by default the live
// vehicle), so that whatever carries it travels with the vehicle. Only the
// position follows; the rotation never changes.

#include "platform/core/component.hpp"
#include "platform/core/math.hpp"
#include "platform/core/ref.hpp"

namespace rl {

class followObject : public ComponentOf<followObject> {
public:
    Ref<SceneObject> target;  // empty: the live vehicle, found on begin

    void onBegin() override;
    void onFrame() override;

private:
    Vec3 offset;  // own position minus the target's at begin
};

}  // namespace rl
