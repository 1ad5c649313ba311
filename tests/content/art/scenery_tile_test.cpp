// A tile's bands as triangles: straight runs need few columns, and every
// sample of a curve still lies on the mesh's edge.

#include "content/art/scenery_tile.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace rl::art {
namespace {

// The height of the mesh's upper (even points) or lower (odd points) edge at x.
float edgeAt(const SceneryMesh& m, float x, bool upper) {
    for (size_t i = upper ? 0 : 1; i + 2 < m.points.size(); i += 2) {
        const Vec2 p = m.points[i], q = m.points[i + 2];
        if (x >= p.x && x <= q.x) return p.y + (q.y - p.y) * (x - p.x) / (q.x - p.x);
    }
    return NAN;
}

TEST(SceneryTile, StraightRunsAreLeftOutAndCurvesKeepTheirShape) {
    const float width = 36.0f, step = 0.25f;
    const auto level = [](float) { return 2.0f; };
    const auto floor = [](float) { return -16.0f; };
    const auto hill = tileRidge(width, 2.0f, {3.0f, -1.0f, 0.5f});
    struct Case {
        const char* name;
        std::function<float(float)> top;
        size_t mostColumns;
    };
    const Case cases[] = {
        {"level", level, 2},
        // A ramp is straight too, however steep.
        {"ramp", [](float x) { return 0.5f * x; }, 2},
        // Hills need columns, but fewer than one a step.
        {"hills", hill, static_cast<size_t>(width / step)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneryTile tile{width, {{{1, 1, 1, 1}, {{c.top, floor, 0.0f, width}}, {}}}};
        const std::vector<SceneryMesh> meshes = meshesOf(tile, step);
        ASSERT_EQ(meshes.size(), 1u);
        const SceneryMesh& m = meshes[0];
        EXPECT_LE(m.points.size() / 2, c.mostColumns);
        EXPECT_EQ(m.triangles.size(), 6 * (m.points.size() / 2 - 1));
        // Within a fortieth of a step of the curve everywhere it was sampled.
        for (float x = 0.0f; x <= width; x += step / 3.0f) {
            EXPECT_NEAR(edgeAt(m, x, true), c.top(x), step / 40.0f + 1e-3f) << x;
            EXPECT_NEAR(edgeAt(m, x, false), -16.0f, 1e-4f) << x;
        }
    }
}

}  // namespace
}  // namespace rl::art
