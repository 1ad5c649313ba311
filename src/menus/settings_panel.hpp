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

protected:
    void bindMethods() override;

private:
    void showSound(bool on);
    void showMusic(bool on);
};

}  // namespace rl
