#pragma once
// SDL2 itself, opened when first needed rather than linked. A headless run
// without a screenshot calls no SDL function, yet a linked SDL2 would have
// the loader map it and all it pulls in (sound servers, X11, Wayland, DRM,
// D-Bus, codecs: most of the libraries of a start) before main. The window,
// the sound device and the offscreen surface open it as they start, and
// report a failure as they report their own; the rest of the engine calls
// SDL as if it were linked (the forwarders in the .cpp).
//
// Like every SharedLibrary, SDL2 stays mapped once opened: the only state
// this keeps for the process is the loader's own. The browser links SDL2
// statically: there opening always succeeds and nothing is looked up.

#include <string>

namespace rl {

class SdlLibrary {
public:
    static constexpr const char* kSoname = "libSDL2-2.0.so.0";

    // True when SDL2 is open for the process (now, or already); false, with
    // the loader's reason in `error`, when `soname` cannot be loaded.
    static bool open(const std::string& soname, std::string& error);
};

}  // namespace rl
