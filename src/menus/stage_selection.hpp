#pragma once
// The stage list: one card per stage of the table of stages, in its order.
// Every card but the chosen one is dimmed; the chosen card shows its play
// control; every stage after the first wears a lock until bought with
// diamonds (its price in the table) through a yes/no popup.

#include <string>
#include <vector>

#include "platform/core/component.hpp"

namespace rl {

class StageSelection : public ComponentOf<StageSelection> {
public:
    std::vector<SceneObject*> fades;      // one per stage, in list order
    std::vector<SceneObject*> locks;      // one per stage after the first
    std::string SelectedStage = "hills";  // read from "stage" on begin
    std::string buy;                      // the stage whose popup opened last
    SceneObject* buyPanel = nullptr;
    std::vector<SceneObject*> playAreas;  // one per stage, in list order

    void onBegin() override;
    // Card handlers (tapping a card's fade overlay) and play handlers, by
    // list index; bound under each stage's names in the table.
    void OnFadeClick(int index);
    void OnPlayClick(int index);
    void OnPopupYesClick();
    void OnPopupNoClick();
    void WaitALittle();

    void remapReferences(const RefMap& m) override;

protected:
    void bindMethods() override;

private:
    void fadesHalf(int j);
    void playHalf(int j);
    bool lockShowing(int j) const;
};

}  // namespace rl
