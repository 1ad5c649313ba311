#pragma once
// Where the saved progress lives, and whether the game can use that folder.
// The folder's lock, which keeps a second game off the same save, is
// data_dir_lock.hpp.

#include <filesystem>
#include <string>

namespace rl {

// --data-dir, else $RIDGELINE_DATA_DIR, else $XDG_DATA_HOME/ridgeline, else
// ~/.local/share/ridgeline. An empty `cliValue` means the option was not given.
std::filesystem::path resolveDataDir(const std::string& cliValue);

// Creates the folder when missing and checks that it can be written. On failure
// returns a message naming the folder and the reason; on success an empty one.
std::string prepareDataDir(const std::filesystem::path& dir);

}  // namespace rl
