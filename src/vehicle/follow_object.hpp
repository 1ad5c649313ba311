#pragma once
// Keeps its object at a fixed offset from a target (by default the live
// vehicle), so that whatever carries it travels with the vehicle. Only the
// position follows; the rotation never changes.

#include "platform/core/component.hpp"
#include "platform/core/math.hpp"

namespace rl {

class followObject : public ComponentOf<followObject> {
public:
    SceneObject* target = nullptr;  // empty: the live vehicle, found on begin

    void onBegin() override;
    void onFrame() override;

    void remapReferences(const RefMap& m) override;

private:
    Vec3 offset;  // own position minus the target's at begin
};

}  // namespace rl
