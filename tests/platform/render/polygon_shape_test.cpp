/*
 * Checks that polygons are split into triangles that fill them, and that a shape keeps the
 * triangles it was given or made. The parameterised test runs each outline through triangulate and
 * compares the summed triangle area with the polygon's own. Area alone would miss a fold, so the
 * turning direction of each triangle is checked too.
 */
#include "platform/render/polygon_shape.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace rl {
namespace {

// Takes each triangle's absolute area, so that triangles turning opposite ways add up instead of
// cancelling out.
float trianglesArea(const std::vector<Vec2>& pts, const std::vector<int>& idx) {
    float a = 0.0f;
    for (size_t i = 0; i + 2 < idx.size(); i += 3)
        a += std::fabs(polygonArea({pts[idx[i]], pts[idx[i + 1]], pts[idx[i + 2]]}));
    return a;
}

struct PolyCase {
    const char* name;
    std::vector<Vec2> points;
};

class Triangulation : public ::testing::TestWithParam<PolyCase> {};

TEST_P(Triangulation, CoversThePolygonExactlyOnce) {
    const auto& pts = GetParam().points;
    const std::vector<int> idx = triangulate(pts);
    // Has to hold before the loop below, which reads three indices at a time.
    ASSERT_EQ(idx.size() % 3, 0u);
    EXPECT_NEAR(trianglesArea(pts, idx), std::fabs(polygonArea(pts)), 1e-3f * std::fabs(polygonArea(pts)));
    // Every triangle turns the same way: none is folded over the others.
    for (size_t i = 0; i < idx.size(); i += 3) {
        const float a = polygonArea({pts[idx[i]], pts[idx[i + 1]], pts[idx[i + 2]]});
        // polygonArea is signed, positive for counter-clockwise. The clockwise arrow must
        // therefore also come out as counter-clockwise triangles, and a triangle with no area, as
        // three points of the collinear run would make, fails.
        EXPECT_GT(a, 0.0f) << "triangle " << i / 3;
    }
}

std::vector<Vec2> reversed(std::vector<Vec2> p) { return {p.rbegin(), p.rend()}; }

// A ground segment: a wavy top edge and a flat bottom, far from convex.
std::vector<Vec2> groundStrip() {
    std::vector<Vec2> p;
    for (int i = 0; i <= 60; ++i) {
        const float x = static_cast<float>(i) * 1.85f;
        p.push_back({x, 3.0f * std::sin(x * 0.4f) + 1.5f * std::sin(x * 1.3f)});
    }
    // The wave stays within 4.5 of zero, so the bottom at -20 never crosses it. Left to right
    // along the top and back along the bottom is clockwise, hence the reversal.
    p.push_back({111.0f, -20.0f});
    p.push_back({0.0f, -20.0f});
    return reversed(p);  // counter-clockwise
}

const std::vector<Vec2> kArrow{{0, 0}, {4, 0}, {4, -1}, {6, 1}, {4, 3}, {4, 2}, {0, 2}};
// Three teeth with two notches down to y = 1: triangles fanned out from one corner would cross the
// gaps.
const std::vector<Vec2> kComb{{0, 0}, {9, 0}, {9, 5}, {7, 5}, {7, 1}, {5, 1},
                              {5, 5}, {3, 5}, {3, 1}, {1, 1}, {1, 5}, {0, 5}};

// The names become part of the test names, so they must be unique and free of spaces and
// punctuation.
INSTANTIATE_TEST_SUITE_P(Shapes, Triangulation,
                         ::testing::Values(PolyCase{"square", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}},
                                           PolyCase{"arrow", kArrow}, PolyCase{"arrowClockwise", reversed(kArrow)},
                                           PolyCase{"comb", kComb},
                                           PolyCase{"collinearRun", {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {3, 2}, {0, 2}}},
                                           PolyCase{"ground", groundStrip()}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Triangulation, TooFewPointsGiveNothing) {
    EXPECT_TRUE(triangulate({}).empty());
    EXPECT_TRUE(triangulate({{0, 0}, {1, 1}}).empty());
    // Three points, but the last repeats the first and they enclose nothing.
    EXPECT_TRUE(triangulate({{0, 0}, {1, 1}, {0, 0}}).empty());
}

TEST(PolygonShape, CircleHasNearlyTheAreaOfItsCircle) {
    PolygonShape s;
    s.setCircle(0.5f, 32);
    // A convex outline of n points gives n - 2 triangles. The 32-sided figure covers about 0.780
    // against the circle's 0.785, within the tolerance below.
    EXPECT_EQ(s.triangles().size(), 30u * 3u);
    EXPECT_NEAR(trianglesArea(s.points(), s.triangles()), kPi * 0.25f, 0.01f);
}

TEST(PolygonShape, AMeshKeepsItsSeparatePiecesAsGiven) {
    // Two squares apart, as one draw: no polygon joins them.
    PolygonShape s;
    // Indices 0 to 3 are the first square and 4 to 7 the second, two triangles each.
    s.setMesh({{0, 0}, {1, 0}, {1, 1}, {0, 1}, {3, 0}, {4, 0}, {4, 1}, {3, 1}}, {0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7});
    EXPECT_EQ(s.triangles().size(), 12u);
    EXPECT_NEAR(trianglesArea(s.points(), s.triangles()), 2.0f, 1e-5f);
    s.setMesh({}, {});
    EXPECT_TRUE(s.triangles().empty()) << "an empty mesh draws nothing";
}

}  // namespace
}  // namespace rl
