#pragma once
// The settings panel: shows which way the sound, music and ghost switches
// stand and flips them. The switches live only in the store ("sound",
// "music", "ghost"; 1 is on).

#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"

namespace rl {

class SettingsPanel : public ComponentOf<SettingsPanel> {
public:
    Ref<SceneObject> VolOn;
    Ref<SceneObject> VolOff;
    Ref<SceneObject> MusicOn;
    Ref<SceneObject> MusicOff;
    Ref<SceneObject> GhostOn;
    Ref<SceneObject> GhostOff;

    void onBegin() override;
    void OnTurnSoundOn();
    void OnTurnSoundOff();
    void OnTurnMusicOn();
    void OnTurnMusicOff();
    void OnTurnGhostOn();
    void OnTurnGhostOff();

    // Reached by name: by buttons, scripts and delayed calls.
    static constexpr Method kMethods[] = {
        bind<&SettingsPanel::OnTurnSoundOn>("OnTurnSoundOn"), bind<&SettingsPanel::OnTurnSoundOff>("OnTurnSoundOff"),
        bind<&SettingsPanel::OnTurnMusicOn>("OnTurnMusicOn"), bind<&SettingsPanel::OnTurnMusicOff>("OnTurnMusicOff"),
        bind<&SettingsPanel::OnTurnGhostOn>("OnTurnGhostOn"), bind<&SettingsPanel::OnTurnGhostOff>("OnTurnGhostOff"),
    };

private:
    void showSound(bool on);
    void showMusic(bool on);
    void showGhost(bool on);
};

}  // namespace rl
