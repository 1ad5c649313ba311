/*
 * Lists the graphics device files by name, then decides from those names alone, so the choice
 * itself reads nothing from the machine.
 */
#include "platform/render/sdl/renderer_choice.hpp"

#include <filesystem>
#include <system_error>

namespace rl {

RendererChoice chooseRenderer(const std::vector<std::string>& devices, const std::string& driverAsked) {
    if (!driverAsked.empty()) return RendererChoice::Default;  // SDL picks the one asked for
    // rfind from position 0 tests only the prefix: "dri/renderD128" counts, the directory entry
    // "dri/by-path" does not.
    for (const std::string& d : devices)
        if (d.rfind("dri/renderD", 0) == 0 || d.rfind("dri/card", 0) == 0 || d == "nvidia0")
            return RendererChoice::Default;
    return RendererChoice::Software;
}

std::vector<std::string> graphicsDevices() {
#if defined(__linux__) && !defined(__ANDROID__) && !defined(__EMSCRIPTEN__)
    std::vector<std::string> out;
    std::error_code ec;
    // With the error code, a missing /dev/dri gives zero turns of the loop instead of an
    // exception.
    for (const auto& e : std::filesystem::directory_iterator("/dev/dri", ec))
        out.push_back("dri/" + e.path().filename().string());
    if (std::filesystem::exists("/dev/nvidia0", ec)) out.push_back("nvidia0");
    return out;
#else
    return {"nvidia0"};  // a phone or a browser: its GPU draws
#endif
}

}  // namespace rl
