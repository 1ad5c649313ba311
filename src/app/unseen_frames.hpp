#pragma once
// The frames a world nobody sees can leave out. The animations of things in
// the world (a pickup going, the wheels' dirt) draw nothing a press can meet,
// and no body, collider, store value, clock, random number or delayed call
// hangs on their frames; those of the screen's widgets (on or above a
// canvas) decide where a press lands, and run.

namespace rl {

class Component;
class SceneObject;

// On a canvas, or above one: drawn with the screen's widgets, whose looks a
// press meets (the hit test skips what is hidden, and what is drawn over a
// button covers it).
bool onOrAboveACanvas(const SceneObject& o);
// An animation controller of a thing in the world.
bool animatesOnlyTheWorld(const Component& c);
// The frame filter (Engine::setFrameFilter) of a run whose world is never
// drawn (headless, with no screenshot to take): every frame but those of the
// animations of things in the world.
bool runsFramesUndrawn(const Component& c);

}  // namespace rl
