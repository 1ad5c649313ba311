#pragma once
// The stage list: one card per stage. Every card but the chosen one is dimmed;
// the chosen card shows its play control; the six stages that are bought wear
// a lock until bought with diamonds through a yes/no popup.

#include <string>
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"

namespace rl {

class StageSelection : public ComponentOf<StageSelection> {
public:
    std::vector<Ref<SceneObject>> fades;      // 7, in list order
    std::vector<Ref<SceneObject>> locks;      // 6: desert, road, moon, terrain, rocky, snow
    std::string SelectedStage = "hills";  // read from "stage" on begin
    std::string buy;                      // the stage whose popup opened last
    Ref<SceneObject> buyPanel;
    std::vector<Ref<SceneObject>> playAreas;  // 7, in list order

    static constexpr int kPrice = 4;  // diamonds, every stage

    void onBegin() override;
    // Card handlers (tapping a card's fade overlay) and play handlers.
    void OnFadeClick(int index);
    void OnPlayClick(int index);
    void OnPopupYesClick();
    void OnPopupNoClick();
    void WaitALittle();

protected:
    void bindMethods() override;

private:
    void fadesHalf(int j);
    void playHalf(int j);
    bool lockShowing(int j) const;
};

}  // namespace rl
