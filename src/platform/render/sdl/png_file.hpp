#pragma once
// A picture written as a PNG file, whole or not at all (tools that turn the
// game's art into files, such as the page's icons).

#include <filesystem>
#include <string>

namespace rl {

struct Bitmap;
class PngEncoder;

// False, with the reason in `error`, when it cannot be encoded (SDL2_image
// missing too) or written.
bool writePng(const Bitmap& picture, const std::filesystem::path& file, PngEncoder& encoder, std::string& error);

}  // namespace rl
