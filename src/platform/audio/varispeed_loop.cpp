#include "platform/audio/varispeed_loop.hpp"

#include <algorithm>
#include <cmath>

#include "platform/audio/sound_clip.hpp"

namespace rl {

namespace {

// The share of the distance to its target that a glide covers in one frame.
const float kGlideStep = 1.0f - std::exp(-1.0f / (VarispeedLoop::kGlideSeconds * SoundClip::kSampleRate));
constexpr float kFromInt16 = 1.0f / 32768.0f;

// Catmull-Rom (Hermite) through four neighbours, at `f` between y1 and y2.
float hermite(float y0, float y1, float y2, float y3, float f) {
    const float c1 = 0.5f * (y2 - y0);
    const float c2 = y0 - 2.5f * y1 + 2.0f * y2 - 0.5f * y3;
    const float c3 = 0.5f * (y3 - y0) + 1.5f * (y1 - y2);
    return ((c3 * f + c2) * f + c1) * f + y1;
}

}  // namespace

void VarispeedLoop::start(const SoundClip& clip, float rate, float gain) {
    samples_ = clip.samples.data();
    frames_ = static_cast<int>(clip.samples.size() / 2);
    if (frames_ < 4) frames_ = 0;  // too short to interpolate: nothing to play
    position_ = 0.0;
    releasing_ = false;
    gain_ = 0.0f;  // the first frame of a loop need not be 0: fade in
    rate_ = std::clamp(rate, kMinRate, kMaxRate);
    setTarget(rate, gain);
}

void VarispeedLoop::setTarget(float rate, float gain) {
    targetRate_ = std::clamp(rate, kMinRate, kMaxRate);
    if (!releasing_) targetGain_ = std::clamp(gain, 0.0f, 1.0f);
}

void VarispeedLoop::release() {
    releasing_ = true;
    targetGain_ = 0.0f;
}

void VarispeedLoop::mixInto(float* out, int frames) {
    if (!active()) return;
    const int n = frames_;
    const auto at = [&](int frame, int side) {
        frame = frame < 0 ? frame + n : (frame >= n ? frame - n : frame);
        return static_cast<float>(samples_[2 * frame + side]) * kFromInt16;
    };
    for (int i = 0; i < frames; ++i) {
        rate_ += (targetRate_ - rate_) * kGlideStep;
        gain_ += (targetGain_ - gain_) * kGlideStep;
        const int j = static_cast<int>(position_);
        const float f = static_cast<float>(position_ - j);
        for (int side = 0; side < 2; ++side) {
            const float v = hermite(at(j - 1, side), at(j, side), at(j + 1, side), at(j + 2, side), f);
            out[2 * i + side] += v * gain_;
        }
        position_ += rate_;
        while (position_ >= n) position_ -= n;
    }
    if (releasing_ && gain_ < kSilent) frames_ = 0;  // faded out: idle
}

}  // namespace rl
