// Which renderer a window draws with: OpenGL where there is a graphics
// device, SDL's software renderer where OpenGL would draw on the CPU, and
// whatever SDL_RENDER_DRIVER names when it is set.

#include "platform/render/sdl/renderer_choice.hpp"

#include <gtest/gtest.h>

namespace rl {
namespace {

TEST(RendererChoice, SoftwareOnlyWhereThereIsNoGraphicsDeviceAndNoneWasAskedFor) {
    struct Case {
        const char* name;
        std::vector<std::string> devices;
        std::string asked;
        RendererChoice want;
    };
    const Case cases[] = {
        {"no device", {}, "", RendererChoice::Software},
        {"a render node", {"dri/card0", "dri/renderD128"}, "", RendererChoice::Default},
        {"a card without its render node", {"dri/card0"}, "", RendererChoice::Default},
        {"NVIDIA's own driver", {"nvidia0"}, "", RendererChoice::Default},
        {"only a folder's other files", {"dri/by-path"}, "", RendererChoice::Software},
        {"asked for by name", {}, "opengl", RendererChoice::Default},
        {"the software renderer asked for", {"dri/renderD128"}, "software", RendererChoice::Default},
    };
    for (const Case& c : cases) EXPECT_EQ(chooseRenderer(c.devices, c.asked), c.want) << c.name;
}

}  // namespace
}  // namespace rl
