#pragma once
// Routes pointer and touch presses to the buttons of the scene. A press goes to
// the topmost showing, interactable button under it, in drawing order (see
// draw_list.hpp), where it is drawn (animations included); a card drawn above
// a button covers it, and a dimming (modal) panel covers everything below it.
// Screens faded out by their AnimController take no presses. A press's release
// goes to the same button wherever the finger lifts, so hold controls always get a pair.
// Each finger is routed on its own, so both pedals can be held at once.

#include <map>
#include <string_view>

#include "platform/input.hpp"
#include "platform/math.hpp"

namespace rl {

class Scene;
class UiButton;
class SceneObject;

class UiRouter {
public:
    void dispatch(Scene& scene, const PointerEvent& e);
    // Lets go of every held button (scene change, focus lost).
    void reset() { held_.clear(); }

    // The button a press at `canvas` would reach, or null.
    static UiButton* hitTest(Scene& scene, Vec2 canvas);
    // The canvas rectangle a button answers in: centre and half extents.
    static void bounds(const UiButton& b, Vec2& centre, Vec2& half);
    // The first showing, interactable button in hierarchy order whose press,
    // down or up handler has this method name.
    enum class Which { Press, Down, Up };
    static UiButton* findByHandler(Scene& scene, std::string_view method, Which which);

private:
    std::map<int, UiButton*> held_;  // pointer id -> button it pressed
};

}  // namespace rl
