#pragma once
// An audio source on a scene object: set the clip, play, stop. Whether it is
// playing is kept as the game asked for it (play until stop, or until a one-shot
// clip ends), so a silent run behaves like one with a sound device.
//
// A source plays at `gain` (0 silent .. 1 as recorded). A `varying` source
// loops its clip at `rate` (1 as recorded, 2 an octave up), and setLevel
// changes its rate and gain while it plays, gliding there without a click.

#include "platform/core/component.hpp"

namespace rl {

struct SoundClip;

class AudioPlayer : public ComponentOf<AudioPlayer> {
public:
    const SoundClip* clip = nullptr;  // scene set-up; not owned
    bool loop = false;
    bool playOnBegin = false;
    float gain = 1.0f;
    bool varying = false;  // loops, at a rate that may change
    float rate = 1.0f;

    void setClip(const SoundClip* c) { clip = c; }
    void play();
    void stop();
    // The rate and gain of a varying source from now on (kept for the next
    // play when it is not playing).
    void setLevel(float newRate, float newGain);
    // True from play() until stop(), or until a one-shot clip has run out.
    bool isPlaying() const;

    void onBegin() override;
    void onDeactivated() override;
    // A destroyed object gets no onDeactivated; its sound must stop all the same.
    void onRemoved() override { stop(); }

private:
    int voice_ = 0;
    bool wanted_ = false;
    double startedAt_ = 0.0;  // unscaled seconds
};

}  // namespace rl
