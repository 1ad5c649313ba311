#pragma once
// Reads a file named on the command line (a script) whole, refusing what is
// not a plain file of bounded size: /dev/zero would eat memory without end and
// a FIFO would block the start for ever.

#include <cstddef>
#include <filesystem>
#include <string>

namespace rl {

inline constexpr size_t kMaxScriptBytes = 16u << 20;  // 16 MiB, far above any real script

// False, with a short reason (without the file name) in `why`, when the file
// cannot be read, is not a regular file or is longer than `maxBytes`.
bool readInputFile(const std::filesystem::path& file, size_t maxBytes, std::string& out, std::string& why);

}  // namespace rl
