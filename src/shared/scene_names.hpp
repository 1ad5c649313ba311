#pragma once
// The game's scenes, loaded one at a time by name.

namespace rl {

inline constexpr const char* kSplashScene = "Splash";
inline constexpr const char* kMainMenuScene = "MainMenu";
inline constexpr const char* kGameplayScene = "Gameplay";

}  // namespace rl
