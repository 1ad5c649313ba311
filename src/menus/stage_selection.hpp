#pragma once
// The stage list: one card per stage. Every card but the chosen one is dimmed;
// the chosen card shows its play control; the six stages that are bought wear
// a lock until bought with diamonds through a yes/no popup.

#include <string>
#include <vector>

#include "platform/core/component.hpp"

namespace rl {

class StageSelection : public ComponentOf<StageSelection> {
public:
    std::vector<SceneObject*> fades;      // 7, in list order
    std::vector<SceneObject*> locks;      // 6: desert, road, moon, terrain, rocky, snow
    std::string SelectedStage = "hills";  // read from "stage" on begin
    std::string buy;                      // the stage whose popup opened last
    SceneObject* buyPanel = nullptr;
    std::vector<SceneObject*> playAreas;  // 7, in list order

    static constexpr int kPrice = 4;  // diamonds, every stage

    void onBegin() override;
    // Card handlers (tapping a card's fade overlay) and play handlers.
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
