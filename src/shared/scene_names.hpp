#pragma once
// The game's scenes, loaded one at a time by name.

namespace rl {

inline constexpr const char* kSplashScene = "Splash";
inline constexpr const char* kMainMenuScene = "MainMenu";
inline constexpr const char* kGameplayScene = "Gameplay";
// The run just ended, played again from its recording in a world of its own
// and drawn under this scene's controls.
inline constexpr const char* kWatchAgainScene = "WatchAgain";

}  // namespace rl
