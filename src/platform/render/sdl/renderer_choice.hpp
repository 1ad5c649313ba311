#pragma once
// Which of SDL's renderers a window draws with. With a graphics device,
// OpenGL. Without one, OpenGL on Linux is Mesa drawing on the CPU (llvmpipe):
// it takes some 60 ms and 60 MB to start (the driver and LLVM, to compile its
// shaders) and, for what the game draws (flat shapes and pictures, no
// lighting), fills the screen with twice the CPU time of SDL's own software
// renderer. So a machine that shows no graphics device draws with the
// software renderer; SDL_RENDER_DRIVER in the environment still decides when
// it is set.

#include <string>
#include <vector>

namespace rl {

// Default: SDL's choice, the accelerated renderer (or the one SDL_RENDER_DRIVER
// names).
enum class RendererChoice { Default, Software };

// `devices`: the names of the device files there are (under /dev and
// /dev/dri, say "dri/renderD128" or "nvidia0"); `driverAsked`: the value of
// SDL_RENDER_DRIVER, or empty.
RendererChoice chooseRenderer(const std::vector<std::string>& devices, const std::string& driverAsked);

// The graphics device files of this machine, as chooseRenderer takes them.
// Where the system does not say (not Linux), one stand-in name, so that the
// default is chosen.
std::vector<std::string> graphicsDevices();

}  // namespace rl
