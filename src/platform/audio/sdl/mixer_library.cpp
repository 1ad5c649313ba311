/*
 * Fills a table of SDL_mixer function pointers, by name from a library opened at run time or,
 * under Emscripten, from the linked functions. Type checks at compile time cover what a lookup by
 * name cannot: whether a field's signature matches the real function. The caller gets a complete
 * table or null.
 */
#include "platform/audio/sdl/mixer_library.hpp"

#include <SDL_mixer.h>

#include <type_traits>

namespace rl {

namespace {

// decltype names the function without using it, so these checks add no link dependency on the
// library.
#define RL_SAME_TYPE(field, name) \
    static_assert(std::is_same_v<decltype(MixerLibrary::field), decltype(&::name)>, #field " is not " #name "'s type")
RL_SAME_TYPE(openAudioDevice, Mix_OpenAudioDevice);
RL_SAME_TYPE(querySpec, Mix_QuerySpec);
RL_SAME_TYPE(closeAudio, Mix_CloseAudio);
RL_SAME_TYPE(allocateChannels, Mix_AllocateChannels);
RL_SAME_TYPE(setPostMix, Mix_SetPostMix);
RL_SAME_TYPE(quickLoadRaw, Mix_QuickLoad_RAW);
RL_SAME_TYPE(freeChunk, Mix_FreeChunk);
RL_SAME_TYPE(groupAvailable, Mix_GroupAvailable);
RL_SAME_TYPE(volume, Mix_Volume);
RL_SAME_TYPE(playChannel, Mix_PlayChannel);
RL_SAME_TYPE(playing, Mix_Playing);
RL_SAME_TYPE(haltChannel, Mix_HaltChannel);
#undef RL_SAME_TYPE

}  // namespace

std::unique_ptr<MixerLibrary> MixerLibrary::load(const std::string& soname, std::string& error) {
    // The constructor is private, which std::make_unique could not reach.
    auto mix = std::unique_ptr<MixerLibrary>(new MixerLibrary());
#ifdef __EMSCRIPTEN__
    (void)soname;
    (void)error;
    // Linked in: each function is its own address.
#define RL_MIXER_FUNCTION(field, name) (mix->field = &::name, true)
#else
    // The table itself holds the library, since the pointers are good only while it stays loaded.
    mix->library_ = SharedLibrary::open(soname, error);
    if (!mix->library_) return nullptr;
#define RL_MIXER_FUNCTION(field, name) mix->library_->find(#name, mix->field, error)
#endif
    // && stops at the first function that is not found. A new function needs a field, a type check
    // above and an entry here.
    const bool complete =
        RL_MIXER_FUNCTION(openAudioDevice, Mix_OpenAudioDevice) && RL_MIXER_FUNCTION(querySpec, Mix_QuerySpec) &&
        RL_MIXER_FUNCTION(closeAudio, Mix_CloseAudio) && RL_MIXER_FUNCTION(allocateChannels, Mix_AllocateChannels) &&
        RL_MIXER_FUNCTION(setPostMix, Mix_SetPostMix) && RL_MIXER_FUNCTION(quickLoadRaw, Mix_QuickLoad_RAW) &&
        RL_MIXER_FUNCTION(freeChunk, Mix_FreeChunk) && RL_MIXER_FUNCTION(groupAvailable, Mix_GroupAvailable) &&
        RL_MIXER_FUNCTION(volume, Mix_Volume) && RL_MIXER_FUNCTION(playChannel, Mix_PlayChannel) &&
        RL_MIXER_FUNCTION(playing, Mix_Playing) && RL_MIXER_FUNCTION(haltChannel, Mix_HaltChannel);
#undef RL_MIXER_FUNCTION
    if (!complete) return nullptr;
    return mix;
}

}  // namespace rl
