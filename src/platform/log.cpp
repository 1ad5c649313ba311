/*
 * Writes a line to stderr and keeps a copy, each under its own flag.
 */
#include "platform/log.hpp"

#include <cstdio>

namespace rl {

void Log::line(std::string_view text) {
    if (toStderr_) {
        std::fwrite(text.data(), 1, text.size(), stderr);
        std::fputc('\n', stderr);
    }
    if (capture_) lines_.emplace_back(text);
}

}  // namespace rl
