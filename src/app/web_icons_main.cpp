// ridgeline-icons DIR: draws the page's icons, DIR/icon-192.png and
// DIR/icon-512.png, for the web app manifest. Built with the browser build
// and run under Node at build time (its files are the machine's own, through
// NODERAWFS), so the icons are always the game's art as it is built.

#include <iostream>
#include <string>

#include "app/options.hpp"
#include "content/art/app_icon.hpp"
#include "platform/render/pixel_image.hpp"
#include "platform/render/sdl/png_encoder.hpp"
#include "platform/render/sdl/png_file.hpp"
#include "platform/render/sprite_library.hpp"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: ridgeline-icons DIR\n";
        return rl::kExitUsage;
    }
    rl::PngEncoder png;
    for (const int size : {192, 512}) {
        rl::PixelImage img(size, size);
        img.clear();
        rl::art::drawAppIcon(img);
        const rl::Bitmap picture{size, size, img.toArgb()};
        const std::string file = std::string(argv[1]) + "/icon-" + std::to_string(size) + ".png";
        if (std::string why; !rl::writePng(picture, file, png, why)) {
            std::cerr << "ridgeline-icons: " << why << "\n";
            return rl::kExitOutput;
        }
    }
    return rl::kExitOk;
}
