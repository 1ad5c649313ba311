// What a run shows of its vehicle, measured on what is drawn: each vehicle
// about a sixth of a 1280x720 screen wide, its struts following its wheels as
// the suspension works, and its wheels' pictures turning with the wheels.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "catalogue/vehicles.hpp"
#include "front_door.hpp"
#include "live_run.hpp"
#include "platform/physics/body_2d.hpp"
#include "platform/render/draw_list.hpp"
#include "platform/render/polygon_shape.hpp"
#include "platform/render/sprite_library.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/ui_image.hpp"
#include "progress/store_keys.hpp"
#include "test_sprites.hpp"
#include "vehicle/suspension_strut.hpp"

namespace rl {
namespace {

test::LiveRun runWith(std::string_view id) {
    return test::LiveRun({}, [id](PrefsStore& p) {
        p.SetString(key::vehicle, std::string(id));
        p.SetInt(IntKey{id}, 1);
    });
}

bool under(const SceneObject& o, const SceneObject& top) {
    for (const SceneObject* p = &o; p != nullptr; p = p->parent())
        if (p == &top) return true;
    return false;
}

// The first and last columns of a picture that are at least half opaque, as
// fractions of its width.
std::pair<float, float> opaqueColumns(const Bitmap& b) {
    int first = b.width, last = -1;
    for (int y = 0; y < b.height; ++y)
        for (int x = 0; x < b.width; ++x)
            if ((b.pixels[static_cast<size_t>(y * b.width + x)] >> 24) >= 128) {
                first = std::min(first, x);
                last = std::max(last, x);
            }
    return {static_cast<float>(first) / b.width, static_cast<float>(last + 1) / b.width};
}

// How wide, in canvas pixels, the live vehicle is drawn: its body with its
// driver, its wheels and its struts, from the leftmost painted pixel to the
// rightmost.
float drawnWidth(test::LiveRun& run) {
    const DrawList list = buildDrawList(run.t.scene());
    float lo = 1e9f, hi = -1e9f;
    for (const DrawItem& it : list.world) {
        if (!under(it.component->object(), *run.vehicle)) continue;
        if (it.kind == DrawItem::Kind::Image) {
            const auto* im = static_cast<const UiImage*>(it.component);
            const Rect box = boxOf(it.transform, im->size);
            const int w = std::max(1, static_cast<int>(std::lround(im->size.x * it.baseScale)));
            const int h = std::max(1, static_cast<int>(std::lround(im->size.y * it.baseScale)));
            const auto bitmap = test::gameSprites().get(im->sprite.name, w, h);
            if (!bitmap) continue;
            const auto [f0, f1] = opaqueColumns(*bitmap);
            lo = std::min(lo, box.x + f0 * box.w);
            hi = std::max(hi, box.x + f1 * box.w);
        } else if (it.kind == DrawItem::Kind::Polygon) {
            for (Vec2 p : static_cast<const PolygonShape*>(it.component)->points()) {
                const float x = it.transform.apply(p).x;
                lo = std::min(lo, x);
                hi = std::max(hi, x);
            }
        }
    }
    return hi - lo;
}

TEST(VehicleLook, EachVehicleIsDrawnAboutASixthOfTheScreenWide) {
    for (const VehicleDef& v : kVehicles) {
        test::LiveRun run = runWith(v.id);
        const float share = drawnWidth(run) / kCanvasWidth;
        std::printf("%-7s drawn %4.1f %% of the screen's width\n", std::string(v.id).c_str(), share * 100.0f);
        EXPECT_GT(share, 0.12f) << v.id;
        EXPECT_LT(share, 0.18f) << v.id;
    }
}

// The length of a strut's first piece, a band from the strut's top to where
// it meets the wheel or the arm.
float firstPieceLength(const SuspensionStrut& s) {
    const SceneObject& piece = *s.object().children().front();
    const auto& p = piece.get<PolygonShape>()->points();
    const Vec2 a = (p[0] + p[1]) * 0.5f, b = (p[2] + p[3]) * 0.5f;
    return (b - a).length();
}

// The middle of a strut's last piece: the eye on the wheel's hub.
Vec2 lastPieceCentre(const SuspensionStrut& s) {
    const SceneObject& piece = *s.object().children().back();
    Vec2 sum;
    const auto& p = piece.get<PolygonShape>()->points();
    for (Vec2 q : p) sum = sum + q;
    return sum * (1.0f / static_cast<float>(p.size()));
}

// How far the triangles of a strut's filled pieces are from filling each
// piece just once, as a share of its area: 0 when they tile it exactly.
float worstFill(const SuspensionStrut& s) {
    float worst = 0.0f;
    for (const auto& piece : s.object().children()) {
        const PolygonShape& shape = *piece->get<PolygonShape>();
        if (shape.color.a == 0.0f) continue;  // a line, never filled
        const std::vector<Vec2>& p = shape.points();
        const float area = polygonArea(p);
        if (std::fabs(area) < 1e-6f) continue;
        float covered = 0.0f, flipped = 0.0f;
        const std::vector<int>& t = shape.triangles();
        for (size_t k = 0; k + 2 < t.size(); k += 3) {
            const float a = polygonArea(
                {p[static_cast<size_t>(t[k])], p[static_cast<size_t>(t[k + 1])], p[static_cast<size_t>(t[k + 2])]});
            covered += std::fabs(a);
            if (a * area < 0.0f) flipped += std::fabs(a);
        }
        worst = std::max(worst, (std::fabs(covered - std::fabs(area)) + flipped) / std::fabs(area));
    }
    return worst;
}

// Dropped from a little height onto the ground, every strut stays on its hub
// while the suspension squeezes and springs back, and is seen to change length.
TEST(VehicleLook, TheStrutsFollowTheWheelsAsTheSuspensionWorks) {
    for (const VehicleDef& v : kVehicles) {
        SCOPED_TRACE(std::string(v.id));
        test::LiveRun run = runWith(v.id);
        std::vector<SuspensionStrut*> struts = run.vehicle->getAllInChildren<SuspensionStrut>();
        ASSERT_EQ(struts.size(), 2u);
        const Vec3 p = run.vehicle->position();
        run.vehicle->setPosition({p.x, p.y + 1.2f, 0});
        std::vector<float> shortest(struts.size(), 1e9f), longest(struts.size(), 0.0f);
        float worstMiss = 0.0f, worstCover = 0.0f;
        for (int f = 0; f < 90; ++f) {
            run.t.frames(1);
            for (size_t i = 0; i < struts.size(); ++i) {
                const float l = firstPieceLength(*struts[i]);
                shortest[i] = std::min(shortest[i], l);
                longest[i] = std::max(longest[i], l);
                const Vec3 hub = struts[i]->wheel->localPosition();
                worstMiss = std::max(worstMiss, (lastPieceCentre(*struts[i]) - Vec2{hub.x, hub.y}).length());
                worstCover = std::max(worstCover, worstFill(*struts[i]));
            }
        }
        EXPECT_LT(worstMiss, 0.01f) << "metres between a strut's end and its hub";
        EXPECT_LT(worstCover, 1e-3f) << "a strut's piece is not filled exactly once by its triangles";
        for (size_t i = 0; i < struts.size(); ++i)
            EXPECT_GT(longest[i] - shortest[i], 0.08f) << struts[i]->object().name() << " hardly moves";
    }
}

// The struts are posed when they are drawn, not every frame: after frames in
// which nobody drew or read them, what the draw list hands the renderer is
// exactly the strut for where each hub stands now, triangles and all.
TEST(VehicleLook, StrutsReadAfterUnseenFramesStandWhereTheirHubsAre) {
    test::LiveRun run = runWith("bike");
    const Vec3 p = run.vehicle->position();
    run.vehicle->setPosition({p.x, p.y + 1.2f, 0});
    for (int unseen : {1, 7, 23}) {
        SCOPED_TRACE(unseen);
        run.t.frames(unseen);
        int piecesSeen = 0;
        for (const SuspensionStrut* s : run.vehicle->getAllInChildren<SuspensionStrut>()) {
            const Vec3 hub = s->wheel->localPosition();
            const std::vector<art::StrutPiece> want = art::strutPieces(s->strut, {hub.x, hub.y});
            for (const DrawItem& it : buildDrawList(run.t.scene()).world) {
                if (it.kind != DrawItem::Kind::Polygon || it.component->object().parent() != &s->object()) continue;
                const size_t i = static_cast<size_t>(
                    std::find_if(s->object().children().begin(), s->object().children().end(),
                                 [&](const auto& c) { return c.get() == &it.component->object(); }) -
                    s->object().children().begin());
                ASSERT_LT(i, want.size());
                const auto* shape = static_cast<const PolygonShape*>(it.component);
                EXPECT_EQ(shape->points(), want[i].points) << s->object().name() << " piece " << i;
                ++piecesSeen;
            }
        }
        EXPECT_GT(piecesSeen, 4);
        EXPECT_LT(worstFill(*run.vehicle->getAllInChildren<SuspensionStrut>().front()), 1e-3f);
    }
}

// The angle at which the wheel's picture is drawn, counter-clockwise on the
// screen, in degrees from -180 to 180.
float drawnAngle(test::LiveRun& run, const SceneObject& wheel) {
    for (const DrawItem& it : buildDrawList(run.t.scene()).world)
        if (it.kind == DrawItem::Kind::Image && &it.component->object() == &wheel)
            return -radToDeg(std::atan2(it.transform.c, it.transform.a));  // the canvas runs y down
    ADD_FAILURE() << "the wheel's picture is not drawn";
    return 0;
}

float turnBetween(float from, float to) { return std::fmod(to - from + 540.0f, 360.0f) - 180.0f; }

TEST(VehicleLook, TheWheelsPicturesTurnWithTheWheels) {
    test::LiveRun run = runWith("bike");
    for (const char* name : {"FrontWheel", "BackWheel"}) {
        const SceneObject& wheel = *run.vehicle->find(name);
        EXPECT_NEAR(turnBetween(wheel.rotation(), drawnAngle(run, wheel)), 0.0f, 0.5f) << name;
    }
    ASSERT_TRUE(test::holdDown(run.t.engine, "OnAcceleratorHoldDown", 3));
    run.t.frames(10);
    for (int step = 0; step < 6; ++step) {
        const SceneObject& wheel = *run.vehicle->find("BackWheel");
        const float before = wheel.rotation();
        run.t.frames(5);
        EXPECT_GT(std::fabs(turnBetween(before, wheel.rotation())), 5.0f) << "the wheel rolls";
        EXPECT_NEAR(turnBetween(wheel.rotation(), drawnAngle(run, wheel)), 0.0f, 0.5f) << "its picture with it";
    }
}

}  // namespace
}  // namespace rl
