/*
 * Mirrors the store's save problem onto a card and its text, polling each frame but touching the
 * widgets only when the state differs from shown_.
 */
#include "progress/save_notice.hpp"

#include "platform/core/engine.hpp"
#include "platform/core/scene_object.hpp"
#include "platform/ui/ui_text.hpp"

namespace rl {

std::string SaveNotice::reasonText(PrefsStore::SaveProblem problem) {
    using P = PrefsStore::SaveProblem;
    switch (problem) {
        case P::None:
            return "";
        case P::ReadOnly:
            return "THE SAVE FILE IS READ-ONLY";
        case P::DiskFull:
            return "THE DISK IS FULL";
        case P::Locked:
            return "ANOTHER PROGRAM HOLDS THE SAVE FILE";
        case P::Other:
            return "THE SAVE FILE CANNOT BE WRITTEN";
    }
    return "";
}

// Shown without comparing: shown_ starts as None, so a comparison would leave a box that was built
// active on screen when nothing is wrong.
void SaveNotice::onBegin() { show(engine().prefs().saveProblem()); }

// Read every frame: the store's state changes with any write, anywhere.
void SaveNotice::onFrame() {
    const PrefsStore::SaveProblem now = engine().prefs().saveProblem();
    if (now != shown_) show(now);
}

void SaveNotice::show(PrefsStore::SaveProblem problem) {
    shown_ = problem;
    // Either reference may be empty; the other is still updated.
    if (reason) reason->text = reasonText(problem);
    if (box) box->setActive(problem != PrefsStore::SaveProblem::None);
}

}  // namespace rl
