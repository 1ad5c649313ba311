#pragma once
// SIGTERM and SIGINT end the run the way --frames does: the loop stops after
// the frame in progress, the store is flushed and the report written. A second
// signal of either kind, while that ending is still under way, kills the
// process at once (the store is safe against that; the report is written to a
// temporary file and renamed, so it is whole or absent).

namespace rl {

// Installs the handlers. SDL, started later, keeps handlers that are already
// there, so this also covers a windowed game.
void installStopSignals();
// Whether a stop signal has come since installStopSignals.
bool stopSignalled();

}  // namespace rl
