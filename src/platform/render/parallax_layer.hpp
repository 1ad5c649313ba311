#pragma once
// Scenery that lies further off than the ground: a layer that moves on screen
// by `factor` of each metre the camera moves (0 stays on the screen, 1 moves
// with the ground) and repeats side by side every `period` metres, so that it
// always spans the camera's view however far the camera goes.
//
// The layer's object is placed anew every frame from the scene's camera, and
// its children are the tiles: tile i starts i periods to the right of the
// layer's origin. Only the tiles in view (and the one on each side that is
// about to come in) exist; a tile that comes into view is handed to `fill`
// with its index, and keeps what `fill` put on it until it leaves the view.
// What a tile shows is therefore up to its owner, and may differ from tile to
// tile: tiles that are to join seamlessly must start and end alike.
//
// The layer reads the camera in its onFrame: put it after whatever moves the
// camera in the hierarchy (below the camera's own object, say), so that it
// is placed for the camera's position of this frame.

#include <functional>
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/math.hpp"
#include "platform/core/ref.hpp"

namespace rl {

class Camera;
class SceneObject;

class ParallaxLayer : public ComponentOf<ParallaxLayer> {
public:
    // Metres the layer moves on screen per metre of camera movement, on each
    // axis, from 0 to 1.
    Vec2 factor{0.5f, 0.5f};
    float period = 20.0f;  // metres, as seen, from the start of one tile to the next
    // Where the layer's origin (the left end of tile 0, at its foot) appears,
    // measured from the camera's centre in metres, while the camera is at
    // `reference` (world metres).
    Vec2 offset{};
    Vec2 reference{};
    // Gives a tile coming into view its content; it may add components and
    // children to the tile and is handed the same tile again, with another
    // index, once the first has left the view.
    std::function<void(SceneObject& tile, int index)> fill;

    void onFrame() override;

    // Where the layer stands, from the camera's centre, for a camera at `camera`.
    Vec2 originFrom(Vec2 camera) const;
    // The camera x (world metres) at which the middle of tile `index` is at
    // the centre of the screen: the place in the world that tile stands for.
    float stationOf(int index) const;
    // The tiles that exist now, with their indices, left to right.
    struct Tile {
        Ref<SceneObject> object;
        int index = 0;
    };
    const std::vector<Tile>& tiles() const { return tiles_; }

    // The world metres the camera shows, across and up: the canvas's, or
    // across as much as a window wider than the canvas reaches.
    static Vec2 viewSize(const Camera& camera);

private:
    // The camera found last; looked for again only once it is gone or hidden
    // (finding it walks the whole scene, and every layer asks every frame).
    const Camera* camera();
    Ref<Camera> camera_;
    std::vector<Tile> tiles_;
    // The indices the tiles were last laid out for (none yet: first > last).
    int first_ = 1;
    int last_ = 0;
};

}  // namespace rl
