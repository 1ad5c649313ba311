#pragma once
// The ground of a run as scene content: the segment templates the chain is
// made from, the Starter piece before x = 0 and the back wall, all handed to
// the GroundManager. Each stage's profile and pictures are its entry in the
// table of stages.
//
// Every segment template spans 111 m from its origin and starts and ends at
// height 0 with zero slope, so that any template follows any other. Its root,
// tagged "Ground", carries the TerrainShape and its ChainCollider; its first
// 29 image widgets in hierarchy order are the stage layers (0-1 colour
// silhouettes, 2-4 background pictures, 5-28 moon sky tiles); then come the
// InstantiateNewGround trigger 12 m in, the stage props and the pickups.

#include <vector>

namespace rl {

class Scene;
class SceneObject;
class GroundManager;
struct GameAssets;

// Adds the segment templates to the scene; entry 0 is the gentle first one.
std::vector<const SceneObject*> buildGroundTemplates(Scene& scene, const GameAssets& assets);
// The flat piece from x = -52 to 0 with a wall at its back.
SceneObject& buildStarterGround(Scene& scene);
// The same wall on its own, from x = -12 up high down to level at x = 0, hidden:
// the GroundManager stands it at the back of the oldest live segment.
SceneObject& buildBackWall(Scene& scene);
// Fills the manager's templates, Starter and back wall (not `cam`).
void setUpGroundManager(GroundManager& manager, Scene& scene, const GameAssets& assets);

}  // namespace rl
