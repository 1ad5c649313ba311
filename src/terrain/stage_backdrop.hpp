#pragma once
// The run's far scenery. A segment's stage layers (its images 0 to 28, which
// the ground manager colours and gives pictures by the stage) are not drawn
// where they lie: they say what the scenery shows there. The backdrop's
// parallax layers, further off than the ground, draw at each place of the run
// the picture and colour of the segment image lying at that place, as flat
// shapes (content/art/stage_backdrops.hpp). A tile keeps what it was given
// while it stays in view, so the scenery never changes before the player's
// eyes, also when the segment it was taken from is gone.

#include <map>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "content/art/scenery_tile.hpp"
#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"

namespace rl {

class BackdropCover;
class Camera;
class GroundManager;
class ParallaxLayer;
class SceneObject;
class UiImage;

class StageBackdrop : public ComponentOf<StageBackdrop> {
public:
    // Which of a segment's images a layer shows: `count` of them from
    // `first`, `stride` apart in hierarchy order.
    struct Images {
        int first = 0;
        int count = 1;
        int stride = 1;
    };

    Ref<GroundManager> ground;
    // What works out what of the scenery is hidden; the tiles' shapes ask it.
    Ref<BackdropCover> cover;

    // Of the live segments, the one under world x (else the nearest), and of
    // its images `from`, the one whose middle lies nearest x; null before
    // any segment is laid.
    const UiImage* imageAt(float x, Images from) const;

    // How a layer draws its tiles: at `scale` of full size, their colours
    // mixed by `haze` towards the camera's background.
    struct Distance {
        float scale = 1.0f;
        float haze = 0.0f;
    };

    // Gives tile `index` of `layer` the look of the image at the place the
    // tile stands for. A clear image leaves the tile empty.
    void fillTile(const ParallaxLayer& layer, SceneObject& tile, int index, Images from, Distance distance);

    // Gives the tile the stage's own landmarks (its entry's skyline), drawn
    // just in front of the near hills; a stage without leaves it empty.
    void fillSkyline(const ParallaxLayer& layer, SceneObject& tile, int index, Distance distance);

private:
    const std::vector<art::SceneryMesh>& meshes(const std::string& picture, int variant, float scale);
    void paint(SceneObject& tile, int index, const std::string& picture, Color colour, int drawLayer,
               Distance distance);
    const Camera* cameraOf(const SceneObject& tile);
    Ref<Camera> camera_;  // found once, again only once it is gone or hidden
    // By picture, variant and scale in hundredths.
    std::map<std::tuple<std::string, int, int>, std::vector<art::SceneryMesh>> meshes_;
};

}  // namespace rl
