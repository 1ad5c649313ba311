#include "app/input_file.hpp"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace rl {

bool readInputFile(const std::filesystem::path& file, size_t maxBytes, std::string& out, std::string& why) {
    // O_NONBLOCK: opening a FIFO waits for a writer otherwise; the type is
    // checked on what was opened, so nothing can be swapped in between.
    const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        why = std::strerror(errno);
        return false;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        why = S_ISDIR(st.st_mode) ? "it is a folder" : "it is not a regular file";
        ::close(fd);
        return false;
    }
    const std::string limit = "it is larger than " + std::to_string(maxBytes >> 20) + " MiB";
    if (static_cast<unsigned long long>(st.st_size) > maxBytes) {
        why = limit;
        ::close(fd);
        return false;
    }
    out.clear();
    char buf[64 * 1024];
    for (;;) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            why = std::strerror(errno);
            ::close(fd);
            return false;
        }
        if (n == 0) break;
        // A file that grows while it is read stops at the limit all the same.
        if (out.size() + static_cast<size_t>(n) > maxBytes) {
            why = limit;
            ::close(fd);
            return false;
        }
        out.append(buf, static_cast<size_t>(n));
    }
    ::close(fd);
    return true;
}

}  // namespace rl
