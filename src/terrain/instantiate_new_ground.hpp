#pragma once
// The trigger area near the start of a ground segment. The first collider to
// enter it has the next segment laid ahead and the segment behind destroyed;
// then the trigger destroys itself, so it fires once even when a body and its
// wheels enter together.

#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"

namespace rl {

class GroundManager;

class InstantiateNewGround : public ComponentOf<InstantiateNewGround> {
public:
    Ref<GroundManager> manager;       // the manager on "MAIN", found on begin
    Ref<SceneObject> previousGround;  // the segment (or Starter) before this one

    void onBegin() override;
    void onTriggerContact(Collider& other) override;

private:
    bool fired_ = false;
};

}  // namespace rl
