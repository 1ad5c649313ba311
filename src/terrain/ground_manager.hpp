#pragma once
// The endless ground of a run. When the run begins it lays the first segment
// at x = 0, linked back to the Starter ground, and gives it the look of the
// stored stage (its entry in the table of stages: the colours behind the
// ground, the sky, the ground's profile and the pictures of the segment's
// layers); every trigger reached later asks it for the next segment, 111
// metres on, made from a template drawn at random and given the same look.
//
// The run never leaves the world backwards: when a segment behind is
// destroyed, the BackWall (a ramp too steep to climb) stands at the back of
// the oldest segment still in the scene.

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"
#include "platform/render/terrain_profile.hpp"

namespace rl {

class Camera;
class SceneObject;
class UiImage;
struct StageBackgrounds;

class GroundManager : public ComponentOf<GroundManager> {
public:
    static constexpr int kSegmentLength = 111;  // metres from one segment to the next
    // A segment's image layers, in hierarchy order: the two pale hills the
    // stage colours (0, 1), the three scenery pictures (2 to 4) and the 24
    // tiles of the moon's sky (5 to 28).
    static constexpr int kThemedImages = 29;
    static constexpr int kFirstSceneryImage = 2;
    static constexpr int kFirstSkyImage = 5;

    Ref<Camera> cam;
    std::vector<Ref<const SceneObject>> groundTemplates;  // entry 0 is always the first segment
    int InstantiateAtX = 0;
    const TerrainProfile* currentTexture = nullptr;
    Ref<SceneObject> Starter;
    // Hidden until the Starter goes; then always at the x of the oldest live
    // segment, where its ground ends on the right at height 0.
    Ref<SceneObject> BackWall;
    std::string currentLevel;  // the stored stage, read when the run begins

    void onBegin() override;
    // Places the next segment and links its trigger to `previous`, the segment
    // whose trigger fired.
    void InsantiateNewGround(SceneObject* previous);

    // The segments laid by this manager that are still in the scene, from the
    // one furthest back (the Starter is not one of them).
    std::vector<SceneObject*> segments() const;
    // Segments laid so far in this run, the first one included.
    int laidCount() const { return laidCount_; }

    // The ground surface nearest to world x among the live ground (segments,
    // the Starter while it stands, the back wall once it stands): `groundX`
    // is x itself when ground lies under it, else the nearest end of ground;
    // `height` is the surface height (world metres) at groundX. False before
    // any ground is laid.
    bool surfaceNear(float x, float& groundX, float& height) const;

private:
    SceneObject& makeSegment(const SceneObject& from, float x, SceneObject* previous);
    void startLook(SceneObject& first);
    void chainedLook(SceneObject& segment);
    // Applies the current stage's look to cleared images; `first` is the
    // first segment in the start look (camera and profile too), null for a
    // chained one. False when the stage is none of the table's.
    bool themeImages(const std::vector<UiImage*>& images, SceneObject* first);
    // The picture of one layer; `opening` for the first layer of the first segment.
    std::string_view picture(const StageBackgrounds& backgrounds, bool opening);

    std::vector<Ref<SceneObject>> laid_;  // the segments made here, oldest first
    int laidCount_ = 0;
};

}  // namespace rl
