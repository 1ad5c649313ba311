/*
 * Each switch is a stored 0 or 1 with a pair of objects, one for each state. Beginning reads all
 * three from the store; a press writes the new value and then updates the pair from that same
 * value. No player is touched here, so whatever obeys a switch has to read the store itself.
 */
#include "menus/settings_panel.hpp"

#include "platform/core/engine.hpp"
#include "platform/core/scene_links.hpp"
#include "platform/core/scene_object.hpp"
#include "platform/store/prefs_store.hpp"
#include "progress/store_keys.hpp"

namespace rl {

// Both objects are set from one value, so the pair cannot be asked to show on and off together.
void SettingsPanel::showSound(bool on) {
    setShown(VolOn, on);
    setShown(VolOff, !on);
}

void SettingsPanel::showMusic(bool on) {
    setShown(MusicOn, on);
    setShown(MusicOff, !on);
}

void SettingsPanel::showGhost(bool on) {
    setShown(GhostOn, on);
    setShown(GhostOff, !on);
}

void SettingsPanel::onBegin() {
    showSound(engine().prefs().GetInt(key::sound) == 1);
    showMusic(engine().prefs().GetInt(key::music) == 1);
    showGhost(engine().prefs().GetInt(key::ghost) == 1);
}

// EngineSound and ScrapeSparks check this switch every frame, so they need no call from here.
void SettingsPanel::OnTurnSoundOn() {
    engine().prefs().SetInt(key::sound, 1);
    showSound(true);
}

void SettingsPanel::OnTurnSoundOff() {
    engine().prefs().SetInt(key::sound, 0);
    showSound(false);
}

void SettingsPanel::OnTurnMusicOn() {
    engine().prefs().SetInt(key::music, 1);
    showMusic(true);
}

void SettingsPanel::OnTurnMusicOff() {
    engine().prefs().SetInt(key::music, 0);
    showMusic(false);
}

}  // namespace rl

namespace rl {

void SettingsPanel::OnTurnGhostOn() {
    engine().prefs().SetInt(key::ghost, 1);
    showGhost(true);
}

void SettingsPanel::OnTurnGhostOff() {
    engine().prefs().SetInt(key::ghost, 0);
    showGhost(false);
}

}  // namespace rl
