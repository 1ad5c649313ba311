// A tile's bands as triangles: straight runs need few columns, every sample
// of a curve still lies on the mesh's edge, and the pieces leave no gap.

#include "content/art/scenery_tile.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace rl::art {
namespace {

// What the mesh covers on the vertical line at x: the triangles' spans there,
// joined. Holes (a hairline between pieces) come back as more than one span.
std::vector<std::pair<float, float>> spansAt(const SceneryMesh& m, float x) {
    std::vector<std::pair<float, float>> spans;
    for (size_t i = 0; i + 2 < m.triangles.size(); i += 3) {
        float lo = INFINITY, hi = -INFINITY;
        for (int e = 0; e < 3; ++e) {
            const Vec2 p = m.points[static_cast<size_t>(m.triangles[i + e])];
            const Vec2 q = m.points[static_cast<size_t>(m.triangles[i + (e + 1) % 3])];
            if ((p.x - x) * (q.x - x) > 0.0f || p.x == q.x) continue;
            const float y = p.y + (q.y - p.y) * (x - p.x) / (q.x - p.x);
            lo = std::min(lo, y), hi = std::max(hi, y);
        }
        if (lo <= hi) spans.push_back({lo, hi});
    }
    std::sort(spans.begin(), spans.end());
    std::vector<std::pair<float, float>> joined;
    for (const auto& s : spans)
        if (!joined.empty() && s.first <= joined.back().second + 1e-5f)
            joined.back().second = std::max(joined.back().second, s.second);
        else
            joined.push_back(s);
    return joined;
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
        std::vector<float> xs;
        for (Vec2 p : m.points) xs.push_back(p.x);
        std::sort(xs.begin(), xs.end());
        EXPECT_LE(static_cast<size_t>(std::unique(xs.begin(), xs.end()) - xs.begin()), c.mostColumns);
        // Everywhere, one span from the floor up to within a fortieth of a
        // step of the curve where it was sampled.
        for (float x = step / 7.0f; x < width; x += step / 3.0f) {
            const auto spans = spansAt(m, x);
            ASSERT_EQ(spans.size(), 1u) << x;
            EXPECT_NEAR(spans[0].second, c.top(x), step / 40.0f + 1e-3f) << x;
            EXPECT_NEAR(spans[0].first, -16.0f, 1e-4f) << x;
        }
    }
}

}  // namespace
}  // namespace rl::art
