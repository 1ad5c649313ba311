#pragma once
// A small notice that progress cannot be saved, and why, shown in the menu and
// in the run for as long as the store says so: a read-only save file from the
// start, a full disk or another program holding the file from the first write
// that fails until the held-back values are written. It stands on an object
// that stays active and shows or hides `box`.

#include <string>

#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"
#include "platform/store/prefs_store.hpp"

namespace rl {

class UiText;

class SaveNotice : public ComponentOf<SaveNotice> {
public:
    Ref<SceneObject> box;  // the card, shown only while saving fails
    Ref<UiText> reason;    // its second line: why

    void onBegin() override;
    void onFrame() override;

    // The second line for each problem ("" for none).
    static std::string reasonText(PrefsStore::SaveProblem problem);

private:
    void show(PrefsStore::SaveProblem problem);
    PrefsStore::SaveProblem shown_ = PrefsStore::SaveProblem::None;
};

}  // namespace rl
