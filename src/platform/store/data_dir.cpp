/*
 * Picks the data folder from the first source that yields a usable value, then tests it by
 * creating a file there. Resolving creates nothing and signals failure only by an empty path,
 * which prepareDataDir turns into a message.
 */
#include "platform/store/data_dir.hpp"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <system_error>

#include <fcntl.h>
#include <pwd.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace rl {

fs::path resolveDataDir(const std::string& cliValue) {
    if (!cliValue.empty()) return cliValue;
    // Unset and empty variables both come back as "", so either falls through to the next source.
    auto env = [](const char* name) -> std::string {
        const char* v = std::getenv(name);
        return v ? v : "";
    };
    if (std::string v = env("RIDGELINE_DATA_DIR"); !v.empty()) return v;
    // A relative XDG_DATA_HOME is invalid and ignored, as the XDG rules say.
    if (fs::path xdg = env("XDG_DATA_HOME"); !xdg.empty() && xdg.is_absolute()) return xdg / "ridgeline";
    fs::path home = env("HOME");
    if (home.empty()) {
        // Without HOME, the user's entry in the password database supplies the home folder.
        if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) home = pw->pw_dir;
    }
    if (home.empty()) return {};
    return home / ".local" / "share" / "ridgeline";
}

std::string prepareDataDir(const fs::path& dir) {
    if (dir.empty()) return "cannot find a data folder: HOME is not set; give --data-dir";
    const std::string prefix = "cannot use data folder " + dir.string() + ": ";
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec) return prefix + ec.message();
    if (!fs::is_directory(dir, ec)) return prefix + std::strerror(ENOTDIR);
    // A probe file, because permission bits do not tell the whole story (root,
    // read-only mounts, ACLs).
    const fs::path probe = dir / (".write-probe-" + std::to_string(getpid()));
    // O_EXCL refuses an existing name, so the unlink below removes only a file created here.
    const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    // An exhausted quota (EDQUOT) also reads as "disk full".
    if (fd < 0) return prefix + (errno == ENOSPC || errno == EDQUOT ? "disk full" : std::strerror(errno));
    ::close(fd);
    ::unlink(probe.c_str());
    return {};
}

}  // namespace rl
