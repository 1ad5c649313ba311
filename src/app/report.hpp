#pragma once
// The JSON report written at exit: where the run stands, for tests and tools.
// Keys: scene, frames, game_seconds, time_scale, prefs, player, run, showing
// (and benchmark, which the loop adds with --benchmark: app/benchmark.hpp).
// Each entry of `showing` (a showing object with a text, a button or a panel,
// in hierarchy order) has `path`, `text` when it has one, `rect` {x, y, w, h}
// in window points after fitting (a button's hit area, a panel's card, a
// text's box; where it is drawn, animations included), `drawn` (false while
// faded out), and for a button `interactable` and `reachable` (a press at the
// centre of its rect gets to it).

#include <filesystem>
#include <nlohmann/json.hpp>

namespace rl {

class Engine;

nlohmann::json buildReport(Engine& engine);
// False (with the reason in `error`) when the file cannot be written.
bool writeReport(const std::filesystem::path& file, const nlohmann::json& report, std::string& error);

}  // namespace rl
