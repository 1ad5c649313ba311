#pragma once
// Writes a file whole or not at all: the bytes go to a temporary file beside
// it, which is renamed over the target once complete. A reader never sees half
// a file, and a write that fails (a full disk, a missing folder) leaves what
// was there before.

#include <filesystem>
#include <string>
#include <string_view>

namespace rl {

// False, with a one-line reason naming the file in `error`, on failure.
bool writeWholeFile(const std::filesystem::path& file, std::string_view bytes, std::string& error);

}  // namespace rl
