#pragma once
// Moving a damaged file of the save (the preferences, a kept best run) out of
// the way. It is never deleted: it keeps the player's progress for whoever can
// mend it, under a name beside the original (`prefs.sqlite3.corrupt-<UTC
// stamp>`).

#include <filesystem>
#include <string>

namespace rl {

// Moves `file` and the sidecar files SQLite keeps next to it (-wal, -shm,
// -journal) to `<file>.corrupt-<UTC stamp>[-n]`, never onto an existing name.
// Returns the new name of the database file, or an empty path with `why`
// saying what could not be moved.
std::filesystem::path moveAside(const std::filesystem::path& file, std::string& why);

}  // namespace rl
