#pragma once
// The functions of SDL2_mixer the sound device uses. On the desktop the
// library is loaded when the first sound device opens, never at the start:
// with the decoders it pulls in (fluidsynth, modplug, FLAC, mpg123, opus,
// vorbis ...) it is most of what the dynamic loader would otherwise do
// before the first frame, and a headless or muted run opens no device. The
// browser links everything statically: there the table holds the functions
// themselves.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/core/shared_library.hpp"

struct Mix_Chunk;

namespace rl {

// The functions' types are written out (SDL's Uint8/16/32 are the standard
// fixed-width ones): SDL's headers stay out of engine headers. The .cpp
// checks each against SDL_mixer.h.
class MixerLibrary {
public:
    static constexpr const char* kSoname = "libSDL2_mixer-2.0.so.0";

    // Null, with the reason in `error`, when the library cannot be loaded or
    // lacks one of the functions (`soname` is not looked at in the browser).
    static std::unique_ptr<MixerLibrary> load(const std::string& soname, std::string& error);

    int (*openAudioDevice)(int frequency, uint16_t format, int channels, int chunkSize, const char* device,
                           int allowedChanges) = nullptr;
    int (*querySpec)(int* frequency, uint16_t* format, int* channels) = nullptr;
    void (*closeAudio)() = nullptr;
    int (*allocateChannels)(int channels) = nullptr;
    void (*setPostMix)(void (*mix)(void* user, uint8_t* stream, int bytes), void* user) = nullptr;
    Mix_Chunk* (*quickLoadRaw)(uint8_t* samples, uint32_t bytes) = nullptr;
    void (*freeChunk)(Mix_Chunk* chunk) = nullptr;
    int (*groupAvailable)(int group) = nullptr;
    int (*volume)(int channel, int volume) = nullptr;
    int (*playChannel)(int channel, Mix_Chunk* chunk, int loops) = nullptr;
    int (*playing)(int channel) = nullptr;
    int (*haltChannel)(int channel) = nullptr;

private:
    MixerLibrary() = default;

    std::optional<SharedLibrary> library_;  // the desktop's; kept open while the table is used
};

}  // namespace rl
