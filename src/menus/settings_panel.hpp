#pragma once
// The settings panel: shows which way the sound and music switches stand and
// flips them. The switches live only in the store ("sound", "music"; 1 is on).

#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"

namespace rl {

class SettingsPanel : public ComponentOf<SettingsPanel> {
public:
    Ref<SceneObject> VolOn;
    Ref<SceneObject> VolOff;
    Ref<SceneObject> MusicOn;
    Ref<SceneObject> MusicOff;

    void onBegin() override;
    void OnTurnSoundOn();
    void OnTurnSoundOff();
    void OnTurnMusicOn();
    void OnTurnMusicOff();

    // Reached by name: by buttons, scripts and delayed calls.
    static constexpr Method kMethods[] = {
        bind<&SettingsPanel::OnTurnSoundOn>("OnTurnSoundOn"),
        bind<&SettingsPanel::OnTurnSoundOff>("OnTurnSoundOff"),
        bind<&SettingsPanel::OnTurnMusicOn>("OnTurnMusicOn"),
        bind<&SettingsPanel::OnTurnMusicOff>("OnTurnMusicOff"),
    };

private:
    void showSound(bool on);
    void showMusic(bool on);
};

}  // namespace rl
