#pragma once
// The JSON report written at exit: where the run stands, for tests and tools.
// Keys: scene, frames, game_seconds, time_scale, prefs, player, run, showing.

#include <filesystem>
#include <nlohmann/json.hpp>

namespace rl {

class Engine;

nlohmann::json buildReport(Engine& engine);
// False (with the reason in `error`) when the file cannot be written.
bool writeReport(const std::filesystem::path& file, const nlohmann::json& report, std::string& error);

}  // namespace rl
