#pragma once
// Sparks, and the grind of metal, where the vehicle's body scrapes along the
// ground: thicker and louder the faster it slides, none while it rides on
// its wheels or the run stands still. Stands on an object of the vehicle with
// the sparks' ParticleEmitter and the AudioPlayer of the "scrape" loop; the
// grind is silent when the sound switch ("sound") is off.

#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"
#include "platform/store/stored_int.hpp"
#include "progress/store_keys.hpp"

namespace rl {

class Collider;
class Body2D;

class ScrapeSparks : public ComponentOf<ScrapeSparks> {
public:
    Ref<Collider> hull;
    Ref<Body2D> body;
    float minSpeed = 1.2f;  // metres a second: slower, it only rubs

    bool scraping() const { return scraping_; }
    void onFrame() override;

private:
    StoredInt sound_{key::sound};
    bool scraping_ = false;
};

}  // namespace rl
