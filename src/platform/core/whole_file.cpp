/*
 * Writes the bytes to a sibling temporary file in a loop, closes it, then renames it onto the
 * target.
 */
#include "platform/core/whole_file.hpp"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

namespace rl {

bool writeWholeFile(const std::filesystem::path& file, std::string_view bytes, std::string& error) {
    std::filesystem::path temp = file;
    // The suffix keeps the temporary in the target's folder, as rename cannot cross file systems;
    // the process id keeps two processes apart.
    temp += ".tmp-" + std::to_string(::getpid());
    auto fail = [&](int e) {
        error = "cannot write " + file.string() + ": " + std::strerror(e);
        ::unlink(temp.c_str());
        return false;
    };
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = "cannot write " + file.string() + ": " + std::strerror(errno);
        return false;
    }
    for (size_t done = 0; done < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // Taken before close, which may overwrite errno; a write of 0 bytes sets none, so it
            // counts as EIO.
            const int e = n < 0 ? errno : EIO;
            ::close(fd);
            return fail(e);
        }
        done += static_cast<size_t>(n);
    }
    if (::close(fd) != 0) return fail(errno);
    if (::rename(temp.c_str(), file.c_str()) != 0) return fail(errno);
    return true;
}

}  // namespace rl
