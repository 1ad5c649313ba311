#pragma once
// The settings panel: shows which way the sound and music switches stand and
// flips them. The switches live only in the store ("sound", "music"; 1 is on).

#include "platform/core/component.hpp"

namespace rl {

class SettingsPanel : public ComponentOf<SettingsPanel> {
public:
    SceneObject* VolOn = nullptr;
    SceneObject* VolOff = nullptr;
    SceneObject* MusicOn = nullptr;
    SceneObject* MusicOff = nullptr;

    void onBegin() override;
    void OnTurnSoundOn();
    void OnTurnSoundOff();
    void OnTurnMusicOn();
    void OnTurnMusicOff();

    void remapReferences(const RefMap& m) override {
        m(VolOn);
        m(VolOff);
        m(MusicOn);
        m(MusicOff);
    }

protected:
    void bindMethods() override;

private:
    void showSound(bool on);
    void showMusic(bool on);
};

}  // namespace rl
