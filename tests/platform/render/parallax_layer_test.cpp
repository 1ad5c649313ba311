// A parallax layer follows its share of the camera's movement and keeps the
// view covered with tiles, each filled once when it comes into view.

#include "platform/render/parallax_layer.hpp"

#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "platform/core/scene.hpp"
#include "platform/render/camera.hpp"
#include "test_engine.hpp"

namespace rl {
namespace {

struct Layered {
    test::TestEngine t;
    SceneObject* camera = nullptr;
    ParallaxLayer* layer = nullptr;
    std::map<int, int> fills;  // tile index -> times filled
    std::vector<const SceneObject*> filledTiles;

    explicit Layered(Vec2 factor, float period = 10.0f) {
        t.load("S", [&](Scene& s) {
            camera = &s.addRoot("Camera");
            camera->add<Camera>().pixelsPerMetre = 40.0f;  // 32 m by 18 m
            SceneObject& o = camera->addChild("Layer");
            layer = &o.add<ParallaxLayer>();
            layer->factor = factor;
            layer->period = period;
            layer->offset = {-3.0f, -2.0f};
            layer->fill = [this](SceneObject& tile, int index) {
                ++fills[index];
                filledTiles.push_back(&tile);
            };
        });
        t.frames(1);
    }
    // The screen position of the layer's origin and of the ground's, from
    // the camera's centre, in metres.
    Vec2 layerOnScreen() const { return layer->object().position().xy() - camera->position().xy(); }
    void moveCamera(Vec2 to) {
        camera->setPosition({to.x, to.y, 0});
        t.frames(1);
    }
};

TEST(ParallaxLayer, MovesByItsShareOfTheCameraOnEachAxis) {
    struct Case {
        Vec2 factor;
    };
    for (const Case& c : {Case{{0.0f, 0.0f}}, Case{{0.25f, 0.1f}}, Case{{0.6f, 0.4f}}, Case{{1.0f, 1.0f}}}) {
        SCOPED_TRACE(c.factor.x);
        Layered l(c.factor);
        const Vec2 before = l.layerOnScreen();
        EXPECT_NEAR(before.x, -3.0f, 1e-4f) << "at the reference the offset holds";
        // The ground moves on screen by minus the camera's movement.
        const Vec2 move{37.0f, -6.0f};
        l.moveCamera(move);
        const Vec2 after = l.layerOnScreen();
        EXPECT_NEAR(after.x - before.x, -c.factor.x * move.x, 1e-3f);
        EXPECT_NEAR(after.y - before.y, -c.factor.y * move.y, 1e-3f);
    }
}

TEST(ParallaxLayer, TilesCoverTheViewAndEachIsFilledOnceWhileInView) {
    // The view is 18 m tall; across, as wide as the window's shape, never
    // narrower than the canvas's 32 m.
    struct Case {
        int w, h;
        float halfView;
    };
    for (const Case& c : {Case{1280, 720, 16.0f}, Case{1024, 768, 16.0f}, Case{2560, 1080, 9.0f * 2560 / 1080}}) {
        SCOPED_TRACE(c.w);
        // Narrow tiles, so that the one to spare on each side would not hide
        // a view that is too narrow.
        Layered l({0.5f, 0.5f}, 2.0f);
        l.t.engine.setWindowSize(c.w, c.h);
        const float halfView = c.halfView;
        float x = 0.0f;
        for (int step = 0; step < 400; ++step) {
            x += 0.7f;
            l.moveCamera({x, 0.0f});
            // Side by side, one period apart, from beyond the left edge of the
            // view to beyond its right edge.
            const auto& tiles = l.layer->tiles();
            ASSERT_FALSE(tiles.empty());
            for (size_t i = 1; i < tiles.size(); ++i) ASSERT_EQ(tiles[i].index, tiles[i - 1].index + 1);
            const float left = l.layerOnScreen().x + static_cast<float>(tiles.front().index) * l.layer->period;
            const float right = l.layerOnScreen().x + static_cast<float>(tiles.back().index + 1) * l.layer->period;
            ASSERT_LT(left, -halfView) << "at camera x " << x;
            ASSERT_GT(right, halfView) << "at camera x " << x;
            for (const ParallaxLayer::Tile& tile : tiles) {
                ASSERT_NE(tile.object, nullptr);
                EXPECT_NEAR(tile.object->localPosition().x, static_cast<float>(tile.index) * l.layer->period, 1e-3f);
            }
        }
        // 280 m of camera at half speed: 140 m of layer, 70 tiles and the first few.
        EXPECT_GE(l.fills.size(), 70u);
        for (const auto& [index, times] : l.fills) EXPECT_EQ(times, 1) << "tile " << index << " filled again in view";
        // Tiles that leave are used again rather than piling up: those in
        // view and one more on each side.
        EXPECT_LE(static_cast<float>(l.layer->object().children().size()), 2.0f * halfView / 2.0f + 4.0f);
    }
}

TEST(ParallaxLayer, TheStationOfATileIsWhereTheCameraCentresIt) {
    Layered l({0.3f, 0.3f}, 12.0f);
    for (int index : {-2, 0, 5, 40}) {
        l.moveCamera({l.layer->stationOf(index), 0.0f});
        const float middle = l.layerOnScreen().x + (static_cast<float>(index) + 0.5f) * l.layer->period;
        EXPECT_NEAR(middle, 0.0f, 1e-3f) << "tile " << index;
    }
}

}  // namespace
}  // namespace rl
