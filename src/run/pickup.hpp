#pragma once
// What the three pickups share: on the first contact they credit the player,
// remove their own collider so they count once, play their collect animation,
// play their sound while "sound" is on, and delete themselves three seconds of
// game time later.

#include "platform/core/component.hpp"

namespace rl {

class Collider;

class Pickup : public Component {
public:
    void onTriggerContact(Collider& other) override;
    void Destroythis();

    // Reached by name: by buttons, scripts and delayed calls.
    static constexpr Method kMethods[] = {
        bind<&Pickup::Destroythis>("Destroythis"),
    };

protected:
    Pickup() = default;
    Pickup(const Pickup&) = default;
    // Step 1 of the collection: what the player gets.
    virtual void credit() = 0;
    // Step 2: the collider that is removed.
    virtual Collider* ownCollider() = 0;
};

}  // namespace rl
