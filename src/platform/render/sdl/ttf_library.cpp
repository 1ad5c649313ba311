/*
 * Fills a table of SDL_ttf function pointers, either from a shared library opened at run time or,
 * under Emscripten, from the linked functions. The checks at the top stop the build if a pointer's
 * type differs from SDL_ttf's own declaration, which a lookup by name could not notice.
 */
#include "platform/render/sdl/ttf_library.hpp"

#include <SDL_ttf.h>

#include <type_traits>

namespace rl {

namespace {

#define RL_SAME_TYPE(field, name) \
    static_assert(std::is_same_v<decltype(TtfLibrary::field), decltype(&::name)>, #field " is not " #name "'s type")
RL_SAME_TYPE(init, TTF_Init);
RL_SAME_TYPE(quit, TTF_Quit);
RL_SAME_TYPE(openFont, TTF_OpenFont);
RL_SAME_TYPE(closeFont, TTF_CloseFont);
RL_SAME_TYPE(setFontHinting, TTF_SetFontHinting);
RL_SAME_TYPE(setFontOutline, TTF_SetFontOutline);
RL_SAME_TYPE(fontLineSkip, TTF_FontLineSkip);
RL_SAME_TYPE(sizeUtf8, TTF_SizeUTF8);
RL_SAME_TYPE(renderUtf8Blended, TTF_RenderUTF8_Blended);
#undef RL_SAME_TYPE

}  // namespace

std::unique_ptr<TtfLibrary> TtfLibrary::load(const std::string& soname, std::string& error) {
    // The constructor is private, so std::make_unique cannot be used here.
    auto ttf = std::unique_ptr<TtfLibrary>(new TtfLibrary());
#ifdef __EMSCRIPTEN__
    (void)soname;
    (void)error;
    // Linked in: each function is its own address.
#define RL_TTF_FUNCTION(field, name) (ttf->field = &::name, true)
#else
    ttf->library_ = SharedLibrary::open(soname, error);
    if (!ttf->library_) return nullptr;
// The stringised name is the symbol looked up, so it must be spelt exactly as the library exports
// it.
#define RL_TTF_FUNCTION(field, name) ttf->library_->find(#name, ttf->field, error)
#endif
    // The chain stops at the first function not found, and a table with gaps is never handed out.
    const bool complete =
        RL_TTF_FUNCTION(init, TTF_Init) && RL_TTF_FUNCTION(quit, TTF_Quit) && RL_TTF_FUNCTION(openFont, TTF_OpenFont) &&
        RL_TTF_FUNCTION(closeFont, TTF_CloseFont) && RL_TTF_FUNCTION(setFontHinting, TTF_SetFontHinting) &&
        RL_TTF_FUNCTION(setFontOutline, TTF_SetFontOutline) && RL_TTF_FUNCTION(fontLineSkip, TTF_FontLineSkip) &&
        RL_TTF_FUNCTION(sizeUtf8, TTF_SizeUTF8) && RL_TTF_FUNCTION(renderUtf8Blended, TTF_RenderUTF8_Blended);
#undef RL_TTF_FUNCTION
    if (!complete) return nullptr;
    return ttf;
}

}  // namespace rl
