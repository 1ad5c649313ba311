#include "platform/audio/audio_player.hpp"

#include "platform/audio/audio_out.hpp"
#include "platform/audio/sound_clip.hpp"
#include "platform/core/engine.hpp"

namespace rl {

void AudioPlayer::play() {
    if (clip == nullptr) return;
    AudioOut& out = engine().audio();
    // One source plays one sound at a time: a new start replaces the old one.
    if (voice_ != 0) out.stop(voice_);
    if (varying)
        voice_ = out.playVarying(*clip, rate, gain);
    else if (gain != 1.0f)
        voice_ = out.playAtGain(*clip, loop, gain);
    else
        voice_ = out.play(*clip, loop);
    wanted_ = true;
    startedAt_ = engine().time().unscaledSeconds();
}

void AudioPlayer::stop() {
    if (voice_ != 0) engine().audio().stop(voice_);
    voice_ = 0;
    wanted_ = false;
}

void AudioPlayer::setLevel(float newRate, float newGain) {
    rate = newRate;
    gain = newGain;
    if (varying && voice_ != 0) engine().audio().vary(voice_, rate, gain);
}

bool AudioPlayer::isPlaying() const {
    if (!wanted_) return false;
    if (loop || varying) return true;
    if (clip == nullptr) return false;
    // Timed on the unscaled clock, as a device plays on while the game is
    // frozen; the same with or without a sound device.
    return engine().time().unscaledSeconds() - startedAt_ < clip->seconds;
}

void AudioPlayer::onBegin() {
    if (playOnBegin) play();
}

void AudioPlayer::onDeactivated() { stop(); }

}  // namespace rl
