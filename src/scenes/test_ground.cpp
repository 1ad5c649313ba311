#include "scenes/test_ground.hpp"

#include <cmath>
#include <vector>

#include "platform/collider.hpp"
#include "platform/polygon_shape.hpp"
#include "platform/scene.hpp"
#include "platform/ui_image.hpp"

namespace rl {

namespace {

constexpr float kPiece = 111.0f;   // metres of ground per piece
constexpr float kStep = 1.0f;      // metres between ground points
constexpr float kDepth = 30.0f;    // how far the fill reaches below 0
constexpr int kLayerBackdrop = 5;
constexpr int kLayerGround = 10;

float smooth(float t) {
    t = t < 0 ? 0 : (t > 1 ? 1 : t);
    return t * t * (3 - 2 * t);
}

}  // namespace

float testGroundHeight(float x) {
    // A wall behind the start keeps a vehicle driving backwards on the ground.
    if (x < -45.0f) return 12.0f * smooth((-45.0f - x) / 5.0f);
    if (x < 30.0f) return 0.0f;
    // A ramp up to 2.5 m that ends in a lip, then a drop back down.
    if (x < 50.0f) return 2.5f * smooth((x - 30.0f) / 20.0f);
    if (x < 56.0f) return 2.5f;
    if (x < 62.0f) return 2.5f * (1.0f - smooth((x - 56.0f) / 6.0f));
    if (x < 90.0f) return 0.0f;
    // A big hill, 9 m high.
    if (x < 170.0f) return 9.0f * std::sin(kPi * (x - 90.0f) / 80.0f) * std::sin(kPi * (x - 90.0f) / 80.0f);
    // Rolling hills whose size grows with the distance.
    const float u = x - 170.0f;
    const float grow = 1.0f + u / 600.0f;
    const float s13 = std::sin(u / 13.0f);
    return grow * (2.2f * s13 * s13 + 1.6f * (1.0f - std::cos(u / 31.0f)));
}

void buildTestGround(Scene& scene, float length) {
    for (float start = -51.0f; start < length; start += kPiece) {
        SceneObject& piece = scene.addRoot("Ground", "Ground");
        std::vector<Vec2> top;
        for (float x = start; x <= start + kPiece + 0.01f; x += kStep) top.push_back({x, testGroundHeight(x)});
        auto& chain = piece.add<ChainCollider>();
        chain.points = top;
        chain.friction = 0.9f;
        chain.ghostBefore = Vec2{start - kStep, testGroundHeight(start - kStep)};
        chain.ghostAfter = Vec2{start + kPiece + kStep, testGroundHeight(start + kPiece + kStep)};

        // The fill: the ground line right to left on top, then the bottom.
        std::vector<Vec2> fill(top.rbegin(), top.rend());
        fill.push_back({start, -kDepth});
        fill.push_back({start + kPiece, -kDepth});
        auto& soil = piece.add<PolygonShape>();
        soil.setPoints(fill);
        soil.color = {0.55f, 0.36f, 0.2f, 1.0f};
        soil.outlineColor = {0.3f, 0.72f, 0.22f, 1.0f};
        soil.outlineWidth = 0.35f;
        soil.outlinePoints = static_cast<int>(top.size());
        soil.layer = kLayerGround;

        // Deeper soil, a little darker, for depth under the grass.
        std::vector<Vec2> deep;
        for (auto it = top.rbegin(); it != top.rend(); ++it) deep.push_back({it->x, it->y - 1.4f});
        deep.push_back({start, -kDepth});
        deep.push_back({start + kPiece, -kDepth});
        auto& under = piece.addChild("DeepSoil").add<PolygonShape>();
        under.setPoints(deep);
        under.color = {0.45f, 0.28f, 0.15f, 1.0f};
        under.layer = kLayerGround + 1;

        // Far hills behind the ground.
        SceneObject& far = piece.addChild("FarHills");
        far.setLocalPosition({start + kPiece / 2, 6.0f, 0});
        auto& hills = far.add<UiImage>();
        hills.sprite = {"bg_hills"};
        hills.size = {kPiece + 1.0f, 24.0f};
        hills.layer = kLayerBackdrop;
    }
}

}  // namespace rl
