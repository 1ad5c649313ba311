#pragma once
// Routes pointer and touch presses to the buttons of the scene. A press goes to
// the topmost showing, interactable button under it, in drawing order (see
// draw_list.hpp), where it is drawn (animations included); a card drawn above
// a button covers it, and a dimming (modal) panel covers everything below it.
// Screens faded out by their AnimController take no presses. A press's release
// goes to the same button wherever the finger lifts, so hold controls always get a pair.
// Each finger is routed on its own, so both pedals can be held at once.
//
// Scripts and tests press through here too: they find a button, take the
// rectangle it is drawn in, check that a press at its centre reaches it, and
// send the press down and up as a finger would (see UiTarget).

#include <map>
#include <string>
#include <string_view>

#include "platform/core/input.hpp"
#include "platform/core/math.hpp"
#include "platform/core/ref.hpp"

namespace rl {

class Scene;
class UiButton;
class UiPanel;
class SceneObject;
struct DrawList;

// What a press at a point meets first, from the top: the button that takes
// it, or the panel that stops it (a card under the point, or a modal panel
// anywhere), or neither.
struct UiHit {
    UiButton* button = nullptr;
    const UiPanel* panel = nullptr;
};

// A button as a finger finds it on the screen.
struct UiTarget {
    UiButton* button = nullptr;  // null: no showing button has the handler
    bool drawn = false;          // false: faded out (or hidden), nowhere to press
    Rect rect;                   // where it is drawn, canvas pixels, animations included
    bool reachable = false;      // a press at the centre of `rect` gets to it
    UiHit onTop;                 // what a press at that centre meets
};

class UiRouter {
public:
    void dispatch(Scene& scene, const PointerEvent& e);
    // The same, hit-testing `canvases`: the scene's canvases listed since
    // nothing changed (DrawParts::CanvasesOnly), as a caller that has just
    // found its button on them has them, so the list is not built again.
    void dispatch(Scene& scene, const PointerEvent& e, const DrawList& canvases);
    // Told of every event dispatched, before it is routed; null: nobody.
    void setListener(InputListener* listener) { listener_ = listener; }
    // Lets go of every held button (scene change, focus lost).
    void reset() { held_.clear(); }

    // What a press at `canvas` meets. It walks only the canvases (the world
    // takes no presses), and meets what hitIn meets on the whole drawn list.
    static UiHit hitAt(Scene& scene, Vec2 canvas);
    // What a press at `canvas` meets on a list as it is drawn.
    static UiHit hitIn(const DrawList& list, Vec2 canvas);
    // The button a press at `canvas` would reach, or null.
    static UiButton* hitTest(Scene& scene, Vec2 canvas) { return hitAt(scene, canvas).button; }
    // The canvas rectangle a button answers in, as built (no animation):
    // centre and half extents.
    static void bounds(const UiButton& b, Vec2& centre, Vec2& half);
    enum class Which { Press, Down, Up };  // which of a button's handlers

    // The showing button with this handler (interactable or not) that a press
    // at its centre reaches; when none does, the first showing one, so that
    // the caller can say why; `button` null when no showing button has it.
    static UiTarget target(Scene& scene, std::string_view method, Which which);
    // The same, found on `canvases` (as dispatch takes them).
    static UiTarget target(const DrawList& canvases, Scene& scene, std::string_view method, Which which);
    static UiTarget target(Scene& scene, UiButton& button);
    // "button Canvas/BuyPopup/No (OnNoClick)", "panel HUD/PausePanel", "nothing".
    static std::string describe(const UiHit& hit);
    // Why a press at a target's centre would not reach it, for a message:
    // "is not interactable", "is covered by panel Canvas/StageBuyPopup".
    // Empty when it is reachable.
    static std::string whyUnreachable(const UiTarget& t);

private:
    // Hit-tests `canvases`, or, when null, the scene's canvases as they stand.
    void route(Scene& scene, const PointerEvent& e, const DrawList* canvases);

    std::map<int, Ref<UiButton>> held_;  // pointer id -> button it pressed (empty once gone)
    InputListener* listener_ = nullptr;
};

}  // namespace rl
