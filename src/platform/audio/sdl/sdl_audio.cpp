#include "platform/audio/sdl/sdl_audio.hpp"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <atomic>
#include <string>
#include <utility>

#include "platform/audio/sdl/mixer_library.hpp"
#include "platform/audio/sound_clip.hpp"
#include "platform/audio/varispeed_loop.hpp"
#include "platform/core/log.hpp"

namespace rl {

namespace {

constexpr int kBufferFrames = 1024;  // about 23 ms: low latency, no drop-outs
constexpr int kScratchFrames = 2048;

// A varying voice's slot: who plays it and what it should sound like.
enum SlotState : int {
    kFree,      // the game may start a voice here
    kStarting,  // the game filled it in; the audio thread has not begun it
    kPlaying,
    kStopping,  // fading out; the audio thread frees it once silent
};

}  // namespace

// Written by the game thread and read by the audio thread through the
// atomics; `clip` is written only while the slot is free and published by
// the release store of kStarting. The loop itself is the audio thread's.
struct SdlAudio::Varying {
    std::atomic<int> state{kFree};
    const SoundClip* clip = nullptr;
    std::atomic<float> rate{1.0f};
    std::atomic<float> gain{1.0f};
    int voice = 0;  // the game thread's: the voice it handed out for this slot
    VarispeedLoop loop;
};

std::unique_ptr<SdlAudio> SdlAudio::open(Log& log) { return open(log, MixerLibrary::kSoname); }

std::unique_ptr<SdlAudio> SdlAudio::open(Log& log, const std::string& mixerLibrary, const std::string& sdlLibrary) {
    std::string why;
    if (!SdlLibrary::open(sdlLibrary, why)) {
        log.line("audio: no SDL2 (" + why + "), playing silently");
        return nullptr;
    }
    std::unique_ptr<MixerLibrary> mix = MixerLibrary::load(mixerLibrary, why);
    if (!mix) {
        log.line("audio: no sound mixer (" + why + "), playing silently");
        return nullptr;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log.line(std::string("audio: no sound device (") + SDL_GetError() + "), playing silently");
        return nullptr;
    }
    // No format changes allowed: the device gets exactly the clips' format,
    // and SDL converts behind it if the hardware wants another.
    if (mix->openAudioDevice(SoundClip::kSampleRate, AUDIO_S16SYS, SoundClip::kChannels, kBufferFrames, nullptr, 0) !=
        0) {
        log.line(std::string("audio: no sound device (") + Mix_GetError() + "), playing silently");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    int freq = 0, channels = 0;
    Uint16 format = 0;
    if (mix->querySpec(&freq, &format, &channels) == 0 || freq != SoundClip::kSampleRate || format != AUDIO_S16SYS ||
        channels != SoundClip::kChannels) {
        log.line("audio: the sound device refused 44.1 kHz 16-bit stereo, playing silently");
        mix->closeAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    mix->allocateChannels(kChannels);
    const char* driver = SDL_GetCurrentAudioDriver();
    log.line(std::string("audio: sound device open (44.1 kHz 16-bit stereo, ") + (driver != nullptr ? driver : "?") +
             " driver)");
    auto audio = std::unique_ptr<SdlAudio>(new SdlAudio(std::move(mix)));
    audio->mix_->setPostMix(&SdlAudio::postMix, audio.get());
    return audio;
}

SdlAudio::SdlAudio(std::unique_ptr<MixerLibrary> mix)
    : mix_(std::move(mix)),
      channelVoice_(static_cast<size_t>(kChannels), 0),
      varying_(std::make_unique<Varying[]>(kVaryingVoices)),
      scratch_(static_cast<size_t>(kScratchFrames) * 2, 0.0f) {}

SdlAudio::~SdlAudio() {
    // Taken out under the mixer's lock: once it returns, the hook runs no more.
    mix_->setPostMix(nullptr, nullptr);
    mix_->haltChannel(-1);
    // Chunks made by Mix_QuickLoad_RAW do not own their samples; freeing one
    // frees only the chunk.
    for (auto& [clip, chunk] : chunks_) mix_->freeChunk(chunk);
    mix_->closeAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlAudio::chunkFor(const SoundClip& clip) {
    if (clip.samples.empty()) return nullptr;
    const auto bytes = static_cast<Uint32>(clip.samples.size() * sizeof(int16_t));
    // The mixer only reads the samples; it takes a non-const pointer.
    auto* data = reinterpret_cast<Uint8*>(const_cast<int16_t*>(clip.samples.data()));
    if (auto it = chunks_.find(&clip); it != chunks_.end()) {
        if (it->second->abuf == data && it->second->alen == bytes) return it->second;
        // The clip was given new samples: the old chunk points at freed memory.
        mix_->freeChunk(it->second);
        chunks_.erase(it);
    }
    Mix_Chunk* chunk = mix_->quickLoadRaw(data, bytes);
    if (chunk != nullptr) chunks_.emplace(&clip, chunk);
    return chunk;
}

int SdlAudio::nextVoice() {
    if (++lastVoice_ <= 0) lastVoice_ = 1;  // 0 is never a voice, even after wrapping
    return lastVoice_;
}

int SdlAudio::play(const SoundClip& clip, bool loop) { return playAtGain(clip, loop, 1.0f); }

int SdlAudio::playAtGain(const SoundClip& clip, bool loop, float gain) {
    Mix_Chunk* chunk = chunkFor(clip);
    if (chunk == nullptr) return 0;
    // The channel is chosen first so that its volume is set before the clip
    // starts on it (a channel keeps the volume of the sound before).
    const int free = mix_->groupAvailable(-1);
    if (free < 0 || free >= kChannels) return 0;
    mix_->volume(free, static_cast<int>(std::lround(std::clamp(gain, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
    const int channel = mix_->playChannel(free, chunk, loop ? -1 : 0);
    if (channel < 0 || channel >= kChannels) return 0;
    const int voice = nextVoice();
    channelVoice_[static_cast<size_t>(channel)] = voice;
    return voice;
}

int SdlAudio::playVarying(const SoundClip& clip, float rate, float gain) {
    if (clip.samples.empty()) return 0;
    for (int i = 0; i < kVaryingVoices; ++i) {
        Varying& v = varying_[static_cast<size_t>(i)];
        if (v.state.load(std::memory_order_acquire) != kFree) continue;
        v.clip = &clip;
        v.rate.store(rate, std::memory_order_relaxed);
        v.gain.store(gain, std::memory_order_relaxed);
        v.voice = nextVoice();
        v.state.store(kStarting, std::memory_order_release);
        return v.voice;
    }
    return 0;
}

SdlAudio::Varying* SdlAudio::varyingOf(int voice) const {
    if (voice == 0) return nullptr;
    for (int i = 0; i < kVaryingVoices; ++i)
        if (varying_[static_cast<size_t>(i)].voice == voice) return &varying_[static_cast<size_t>(i)];
    return nullptr;
}

void SdlAudio::vary(int voice, float rate, float gain) {
    if (Varying* v = varyingOf(voice)) {
        v->rate.store(rate, std::memory_order_relaxed);
        v->gain.store(gain, std::memory_order_relaxed);
    }
}

void SdlAudio::postMix(void* self, unsigned char* stream, int bytes) {
    static_cast<SdlAudio*>(self)->mixVarying(reinterpret_cast<int16_t*>(stream),
                                             bytes / static_cast<int>(SoundClip::kChannels * sizeof(int16_t)));
}

void SdlAudio::mixVarying(int16_t* stream, int frames) {
    bool any = false;
    for (int i = 0; i < kVaryingVoices; ++i) {
        Varying& v = varying_[static_cast<size_t>(i)];
        int state = v.state.load(std::memory_order_acquire);
        if (state == kStarting) {
            v.loop.start(*v.clip, v.rate.load(std::memory_order_relaxed), v.gain.load(std::memory_order_relaxed));
            // A stop that came in meanwhile wins: the loop then fades out at once.
            if (v.state.compare_exchange_strong(state, kPlaying, std::memory_order_acq_rel)) state = kPlaying;
        }
        if (state == kStopping) v.loop.release();
        if (state == kPlaying)
            v.loop.setTarget(v.rate.load(std::memory_order_relaxed), v.gain.load(std::memory_order_relaxed));
        any = any || v.loop.active();
        if (state == kStopping && !v.loop.active()) v.state.store(kFree, std::memory_order_release);
    }
    if (!any) return;
    for (int done = 0; done < frames;) {
        const int n = std::min(frames - done, kScratchFrames);
        std::fill(scratch_.begin(), scratch_.begin() + 2 * n, 0.0f);
        for (int i = 0; i < kVaryingVoices; ++i) varying_[static_cast<size_t>(i)].loop.mixInto(scratch_.data(), n);
        int16_t* out = stream + 2 * done;
        for (int k = 0; k < 2 * n; ++k) {
            const float sum = static_cast<float>(out[k]) + scratch_[static_cast<size_t>(k)] * 32767.0f;
            out[k] = static_cast<int16_t>(std::lround(std::clamp(sum, -32768.0f, 32767.0f)));
        }
        done += n;
    }
    // A voice that faded out within this buffer is free for the next start.
    for (int i = 0; i < kVaryingVoices; ++i) {
        Varying& v = varying_[static_cast<size_t>(i)];
        if (v.state.load(std::memory_order_acquire) == kStopping && !v.loop.active())
            v.state.store(kFree, std::memory_order_release);
    }
}

int SdlAudio::channelOf(int voice) const {
    if (voice == 0) return -1;
    for (int c = 0; c < kChannels; ++c)
        if (channelVoice_[static_cast<size_t>(c)] == voice) return c;
    return -1;
}

void SdlAudio::stop(int voice) {
    if (Varying* v = varyingOf(voice)) {
        v->voice = 0;
        v->state.store(kStopping, std::memory_order_release);
        return;
    }
    // A voice whose channel has since been given to another start is over
    // already; the channel's new sound plays on.
    const int channel = channelOf(voice);
    if (channel < 0) return;
    if (mix_->playing(channel) != 0) mix_->haltChannel(channel);
    channelVoice_[static_cast<size_t>(channel)] = 0;
}

bool SdlAudio::playing(int voice) const {
    if (const Varying* v = varyingOf(voice)) {
        const int state = v->state.load(std::memory_order_acquire);
        return state == kStarting || state == kPlaying;
    }
    const int channel = channelOf(voice);
    return channel >= 0 && mix_->playing(channel) != 0;
}

}  // namespace rl
