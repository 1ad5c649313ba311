#pragma once
// The stage list: one card per stage of the table of stages, in its order.
// Every card but the chosen one is dimmed; the chosen card shows its play
// control; every stage after the first wears a lock until bought with
// diamonds (its price in the table) through a yes/no popup.

#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "catalogue/stages.hpp"
#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"

namespace rl {

// A method table with `card` and `play` bound under each stage's handler
// names, its list index as the argument, then `others`.
template <size_t N>
constexpr std::array<Method, 2 * kStages.size() + N> withStageHandlers(Method card, Method play,
                                                                       const std::array<Method, N>& others) {
    std::array<Method, 2 * kStages.size() + N> out{};
    size_t k = 0;
    for (size_t j = 0; j < kStages.size(); ++j) {
        out[k] = card;
        out[k].name = kStages[j].cardHandler;
        out[k++].arg = static_cast<int>(j);
    }
    for (size_t j = 0; j < kStages.size(); ++j) {
        out[k] = play;
        out[k].name = kStages[j].playHandler;
        out[k++].arg = static_cast<int>(j);
    }
    for (const Method& m : others) out[k++] = m;
    return out;
}

class StageSelection : public ComponentOf<StageSelection> {
public:
    std::vector<Ref<SceneObject>> fades;  // one per stage, in list order
    std::vector<Ref<SceneObject>> locks;  // one per stage after the first
    std::string SelectedStage = "hills";  // read from "stage" on begin
    std::string buy;                      // the stage whose popup opened last
    Ref<SceneObject> buyPanel;
    std::vector<Ref<SceneObject>> playAreas;  // one per stage, in list order

    void onBegin() override;
    // Card handlers (tapping a card's fade overlay) and play handlers, by
    // list index; bound under each stage's names in the table.
    void OnFadeClick(int index);
    void OnPlayClick(int index);
    void OnPopupYesClick();
    void OnPopupNoClick();
    void WaitALittle();

    // Reached by name: by buttons, scripts and delayed calls. Each stage's
    // card and play handlers are bound under the names of its entry in the
    // table of stages and take its list index.
    static constexpr auto kMethods =
        withStageHandlers(bind<&StageSelection::OnFadeClick>("card"), bind<&StageSelection::OnPlayClick>("play"),
                          std::array<Method, 3>{
                              bind<&StageSelection::OnPopupYesClick>("OnPopupYesClick"),
                              bind<&StageSelection::OnPopupNoClick>("OnPopupNoClick"),
                              bind<&StageSelection::WaitALittle>("WaitALittle"),
                          });

private:
    void fadesHalf(int j);
    void playHalf(int j);
    bool lockShowing(int j) const;
};

}  // namespace rl
