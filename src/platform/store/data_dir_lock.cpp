#include "platform/store/data_dir_lock.hpp"

#include <cerrno>
#include <cstring>
#include <string>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace rl {

std::unique_ptr<DataDirLock> DataDirLock::take(const std::filesystem::path& dir, Outcome& outcome, std::string& why) {
    const std::filesystem::path file = dir / kFileName;
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        const int e = errno;
        outcome = Outcome::Failed;
        why = "cannot use data folder " + dir.string() + ": cannot create " + file.string() + ": " +
              (e == ENOSPC || e == EDQUOT ? "disk full" : std::strerror(e));
        return nullptr;
    }
    int rc;
    do {
        rc = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (rc != 0 && errno == EINTR);
    if (rc != 0) {
        const int e = errno;
        // The holder wrote its process id into the file; it helps find it.
        char buf[32] = {};
        const ssize_t n = ::pread(fd, buf, sizeof buf - 1, 0);
        std::string pid = n > 0 ? std::string(buf, static_cast<size_t>(n)) : std::string();
        while (!pid.empty() && (pid.back() == '\n' || pid.back() == ' ')) pid.pop_back();
        const bool digits = !pid.empty() && pid.find_first_not_of("0123456789") == std::string::npos;
        if (e == ENOLCK || e == EOPNOTSUPP || e == ENOSYS) {
            // A file system without locks: the game still starts.
            outcome = Outcome::Held;
            why = "data folder " + dir.string() + " has no file locks; a second game on it would not be stopped";
            return std::unique_ptr<DataDirLock>(new DataDirLock(fd));
        }
        ::close(fd);
        if (e == EWOULDBLOCK) {
            outcome = Outcome::InUse;
            why = "the data folder " + dir.string() + " is in use by another running game" +
                  (digits ? " (process " + pid + ")" : std::string()) + "; close it first";
        } else {
            outcome = Outcome::Failed;
            why = "cannot use data folder " + dir.string() + ": cannot lock " + file.string() + ": " + std::strerror(e);
        }
        return nullptr;
    }
    // Best effort: a full disk may refuse the few bytes, which costs nothing
    // but the process id in the message of a second game.
    const std::string pid = std::to_string(::getpid()) + "\n";
    if (::ftruncate(fd, 0) == 0) {
        const ssize_t written = ::pwrite(fd, pid.data(), pid.size(), 0);
        (void)written;
    }
    outcome = Outcome::Held;
    why.clear();
    return std::unique_ptr<DataDirLock>(new DataDirLock(fd));
}

DataDirLock::~DataDirLock() { ::close(fd_); }

}  // namespace rl
