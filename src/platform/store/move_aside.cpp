#include "platform/store/move_aside.hpp"

#include <ctime>
#include <system_error>

namespace fs = std::filesystem;

namespace rl {

namespace {

// Sidecar files SQLite keeps next to a database. A stale journal or log next to
// a fresh file would be replayed into it, so they always move together.
constexpr const char* kSidecars[] = {"-wal", "-shm", "-journal"};

fs::path withSuffix(const fs::path& p, const char* suffix) {
    fs::path r = p;
    r += suffix;
    return r;
}

bool existsAny(const fs::path& p) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(p, ec));
}

std::string utcStamp() {
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    gmtime_r(&now, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%dT%H%M%SZ", &tm);
    return buf;
}

}  // namespace

fs::path moveAside(const fs::path& file, std::string& why) {
    const std::string base = file.string() + ".corrupt-" + utcStamp();
    fs::path target;
    for (int n = 0;; ++n) {
        target = n == 0 ? fs::path(base) : fs::path(base + "-" + std::to_string(n));
        bool taken = existsAny(target);
        for (const char* s : kSidecars) taken = taken || existsAny(withSuffix(target, s));
        if (!taken) break;
    }
    std::error_code ec;
    fs::rename(file, target, ec);
    if (ec) {
        why = "cannot move the damaged file " + file.string() + " aside: " + ec.message();
        return {};
    }
    for (const char* s : kSidecars) {
        const fs::path from = withSuffix(file, s);
        if (!existsAny(from)) continue;
        fs::rename(from, withSuffix(target, s), ec);
        if (ec) {
            // The database has moved but its log would be replayed into a new file.
            why = "cannot move " + from.string() + " aside: " + ec.message();
            return {};
        }
    }
    return target;
}

}  // namespace rl
