#pragma once
// The engine of the live vehicle, heard: a looping note whose pitch follows
// how fast the driven wheels turn and rises a little more under throttle,
// louder on the pedal than rolling. It dies away while the tank is dry and
// while the run stands still (a pause, a stop panel, an ad), and is silent
// when the sound switch ("sound") is off. It stands next to the AudioPlayer
// that plays the "engine" clip, on an object of the vehicle.

#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"
#include "platform/store/stored_int.hpp"
#include "progress/store_keys.hpp"

namespace rl {

class MyCarController;
class AudioPlayer;

class EngineSound : public ComponentOf<EngineSound> {
public:
    Ref<MyCarController> car;

    float idleRate = 0.7f;       // the clip's rate at a standstill
    float topRate = 2.5f;        // approached as the wheels spin up
    float wheelSpin = 38.0f;     // radians a second for two thirds of the way
    float throttleRate = 0.15f;  // added on the pedal
    float rollingGain = 0.28f;
    float throttleGain = 0.5f;
    float revSeconds = 0.12f;  // how quickly the engine follows the wheels

    // Where the note stands now, for tests.
    float rate() const { return rate_; }
    float gain() const { return gain_; }

    void onFrame() override;

private:
    StoredInt sound_{key::sound};
    float rate_ = 0.0f;
    float gain_ = 0.0f;
};

}  // namespace rl
