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

    // Reached by name: by buttons, scripts and delayed calls. The card and
    // play handlers of each stage, in list order, take its index.
    static constexpr Method kMethods[] = {
        bind<&StageSelection::OnFadeClick>("OnHillsFadeClick", 0),
        bind<&StageSelection::OnFadeClick>("OnDesertFadeClick", 1),
        bind<&StageSelection::OnFadeClick>("OnRoadFadeClick", 2),
        bind<&StageSelection::OnFadeClick>("OnMoonFadeClick", 3),
        bind<&StageSelection::OnFadeClick>("OnTerrainFadeClick", 4),
        bind<&StageSelection::OnFadeClick>("OnRockyFadeClick", 5),
        bind<&StageSelection::OnFadeClick>("OnSnowFadeClick", 6),
        bind<&StageSelection::OnPlayClick>("OnHillsClick", 0),
        bind<&StageSelection::OnPlayClick>("OnDesertClick", 1),
        bind<&StageSelection::OnPlayClick>("OnRoadClick", 2),
        bind<&StageSelection::OnPlayClick>("OnMoonClick", 3),
        bind<&StageSelection::OnPlayClick>("OnTerrainClick", 4),
        bind<&StageSelection::OnPlayClick>("OnRockyClick", 5),
        bind<&StageSelection::OnPlayClick>("OnSnowClick", 6),
        bind<&StageSelection::OnPopupYesClick>("OnPopupYesClick"),
        bind<&StageSelection::OnPopupNoClick>("OnPopupNoClick"),
        bind<&StageSelection::WaitALittle>("WaitALittle"),
    };

private:
    void fadesHalf(int j);
    void playHalf(int j);
    bool lockShowing(int j) const;
};

}  // namespace rl
