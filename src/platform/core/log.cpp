/*
 * Sends each line to stderr, the log file and the in-memory list, as far as each is switched on;
 * toFile does nothing while no file is open.
 */
#include "platform/core/log.hpp"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace rl {

namespace {

void toStderr(std::string_view text) {
    std::fwrite(text.data(), 1, text.size(), stderr);
    std::fputc('\n', stderr);
}

}  // namespace

void Log::toFile(std::string_view text) {
    if (!file_.is_open()) return;
    file_.write(text.data(), static_cast<std::streamsize>(text.size()));
    file_.put('\n');
    file_.flush();
}

void Log::line(std::string_view text) {
    if (!listening()) return;
    if (toStderr_ && verbose_) toStderr(text);
    toFile(text);
    if (capture_) lines_.emplace_back(text);
}

void Log::notice(std::string_view text) {
    if (toStderr_) toStderr(text);
    toFile(text);
    if (capture_) lines_.emplace_back(text);
}

bool Log::openFile(const std::filesystem::path& file, std::string& why) {
    // Opening a stream that is already open fails, so the earlier file is closed first.
    if (file_.is_open()) file_.close();
    // Cleared so that an error left by some earlier call is not reported as the reason.
    errno = 0;
    file_.open(file, std::ios::out | std::ios::trunc | std::ios::binary);
    if (!file_.is_open()) {
        why =
            "cannot write the log file " + file.string() + (errno != 0 ? std::string(": ") + std::strerror(errno) : "");
        return false;
    }
    return true;
}

}  // namespace rl
