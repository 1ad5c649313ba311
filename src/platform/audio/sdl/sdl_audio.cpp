#include "platform/audio/sdl/sdl_audio.hpp"

#include <SDL.h>
#include <SDL_mixer.h>

#include <string>

#include "platform/audio/sound_clip.hpp"
#include "platform/core/log.hpp"

namespace rl {

namespace {

constexpr int kBufferFrames = 1024;  // about 23 ms: low latency, no drop-outs

}  // namespace

std::unique_ptr<SdlAudio> SdlAudio::open(Log& log) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log.line(std::string("audio: no sound device (") + SDL_GetError() + "), playing silently");
        return nullptr;
    }
    // No format changes allowed: the device gets exactly the clips' format,
    // and SDL converts behind it if the hardware wants another.
    if (Mix_OpenAudioDevice(SoundClip::kSampleRate, AUDIO_S16SYS, SoundClip::kChannels, kBufferFrames, nullptr, 0) !=
        0) {
        log.line(std::string("audio: no sound device (") + Mix_GetError() + "), playing silently");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    int freq = 0, channels = 0;
    Uint16 format = 0;
    if (Mix_QuerySpec(&freq, &format, &channels) == 0 || freq != SoundClip::kSampleRate || format != AUDIO_S16SYS ||
        channels != SoundClip::kChannels) {
        log.line("audio: the sound device refused 44.1 kHz 16-bit stereo, playing silently");
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mix_AllocateChannels(kChannels);
    return std::unique_ptr<SdlAudio>(new SdlAudio());
}

SdlAudio::SdlAudio() : channelVoice_(static_cast<size_t>(kChannels), 0) {}

SdlAudio::~SdlAudio() {
    Mix_HaltChannel(-1);
    // Chunks made by Mix_QuickLoad_RAW do not own their samples; freeing one
    // frees only the chunk.
    for (auto& [clip, chunk] : chunks_) Mix_FreeChunk(chunk);
    Mix_CloseAudio();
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
        Mix_FreeChunk(it->second);
        chunks_.erase(it);
    }
    Mix_Chunk* chunk = Mix_QuickLoad_RAW(data, bytes);
    if (chunk != nullptr) chunks_.emplace(&clip, chunk);
    return chunk;
}

int SdlAudio::play(const SoundClip& clip, bool loop) {
    Mix_Chunk* chunk = chunkFor(clip);
    if (chunk == nullptr) return 0;
    const int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0 || channel >= kChannels) return 0;
    if (++lastVoice_ <= 0) lastVoice_ = 1;  // 0 is never a voice, even after wrapping
    channelVoice_[static_cast<size_t>(channel)] = lastVoice_;
    return lastVoice_;
}

int SdlAudio::channelOf(int voice) const {
    if (voice == 0) return -1;
    for (int c = 0; c < kChannels; ++c)
        if (channelVoice_[static_cast<size_t>(c)] == voice) return c;
    return -1;
}

void SdlAudio::stop(int voice) {
    // A voice whose channel has since been given to another start is over
    // already; the channel's new sound plays on.
    const int channel = channelOf(voice);
    if (channel < 0) return;
    if (Mix_Playing(channel) != 0) Mix_HaltChannel(channel);
    channelVoice_[static_cast<size_t>(channel)] = 0;
}

bool SdlAudio::playing(int voice) const {
    const int channel = channelOf(voice);
    return channel >= 0 && Mix_Playing(channel) != 0;
}

}  // namespace rl
