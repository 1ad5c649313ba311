#pragma once
// The run's far scenery as scene content: the parallax layers under the
// camera, one for each kind of a segment's stage layers (the far range, the
// near hills, the stage's scenery, the four rows of the moon's sky), each at
// its distance (content/art/stage_backdrops.hpp), showing what the segments
// lay there (terrain/stage_backdrop.hpp).

namespace rl {

class SceneObject;
class GroundManager;

// Adds the backdrop below `camera`, whose position now is where a run starts.
SceneObject& buildStageBackdrop(SceneObject& camera, GroundManager& ground);

}  // namespace rl
