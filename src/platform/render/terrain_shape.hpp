#pragma once
// A spline-drawn ground: a smooth curve through control points (local metres,
// left to right), drawn as a filled body with bands along its surface in the
// colours of a TerrainProfile, and given to the ChainCollider on the same
// object so that the drawn surface is the one the wheels roll on.
//
// The curve is a cubic in x through every control point with Catmull-Rom
// tangents, flat at both ends, so that grounds that end and start at the same
// height with zero slope join without a kink. It is sampled about every
// `step` metres once, when the points are set; copies made from a template
// share the samples, so an instantiation copies no geometry but the
// collider's points.

#include <memory>
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/math.hpp"
#include "platform/render/terrain_profile.hpp"

namespace rl {

// What is drawn, in the object's local metres; made once per set of points.
struct TerrainGeometry {
    std::vector<Vec2> control;  // the points the curve passes through
    std::vector<Vec2> curve;    // samples, x increasing
    std::vector<Vec2> normal;   // unit normal at each sample, pointing out of the ground
    std::vector<float> along;   // arc length from the first sample
    float bottom = 0.0f;        // y of the body's flat bottom
    std::vector<Vec2> specks;   // pebbles in the body, four corners each
};

class TerrainShape : public ComponentOf<TerrainShape> {
public:
    // How far the body reaches below the lowest point of the curve.
    static constexpr float kDepthBelowLowest = 26.0f;
    static constexpr float kDefaultStep = 1.0f;

    int layer = 10;  // higher layers draw later, then hierarchy order

    // At least two points with x strictly increasing. Writes the sampled curve
    // into the ChainCollider on this object, if it has one.
    void setControlPoints(std::vector<Vec2> points, float step = kDefaultStep);

    const TerrainProfile* profile() const { return profile_; }
    // Re-colours the ground from the next frame on; null draws nothing.
    void setProfile(const TerrainProfile* p) { profile_ = p; }

    const TerrainGeometry* geometry() const { return geometry_.get(); }
    const std::vector<Vec2>& controlPoints() const;
    const std::vector<Vec2>& curve() const;
    // Height of the curve at local x (clamped to its ends).
    float heightAt(float x) const;

private:
    const TerrainProfile* profile_ = nullptr;  // an asset, shared by every copy
    std::shared_ptr<const TerrainGeometry> geometry_;
};

// The curve through `points` (x strictly increasing) sampled about every `step`.
std::vector<Vec2> sampleGroundCurve(const std::vector<Vec2>& points, float step);

}  // namespace rl
