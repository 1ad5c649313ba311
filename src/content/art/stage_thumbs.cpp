#include "content/art/stage_thumbs.hpp"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

#include "catalogue/stages.hpp"
#include "content/art/stage_backdrops.hpp"

namespace rl::art {

using namespace shape;

namespace {

Rgba rgba(Color c) { return {c.r, c.g, c.b, c.a}; }

// The stage as its run shows it at the start, in miniature: the sky, the
// scenery the run's layers show (the same tiles, in the stage's colours and
// at the run's heights) and a stretch of its own ground.
void paintStageView(PixelImage& img, const StageDef& stage) {
    const float W = img.w(), H = img.h();
    // Some 24 m across on a wide card, 15 m up on a tall one.
    const float ppm = std::max(W / 24.0f, H / 15.0f);
    const float groundY = H * 0.8f;  // the ground under the vehicle
    const float cameraY = groundY - 3.5f * ppm;
    const Rgba sky = rgba(stage.look.sky);
    img.fill(roundedRect(0, 0, W, H, 0), paint::linear({0, 0}, {0, groundY}, darken(sky, 0.12f), lighten(sky, 0.18f)));

    // Each layer's tile starts left of the card, so that its middle shows.
    auto layer = [&](std::string_view name, SceneryKind kind, int row, Rgba tint, int variant) {
        const SceneryDepth d = depthOf(kind, row);
        const SceneryTile tile = stageScenery(name, variant);
        const float s = ppm * d.scale;
        const float foot = cameraY - d.foot * ppm;
        const float grow = kind == SceneryKind::Sky ? 0.5f : 0.0f;
        for (float x = -tile.width * s * 0.37f; x < W; x += tile.width * s)
            paintScenery(img, tile, {{x, foot}, s}, tint, grow);
    };
    const StageBackgrounds& bg = stage.backgrounds;
    if (bg.layers == BackgroundLayers::Sky) {
        for (int row = kSkyRows - 1; row >= 0; --row)
            layer(bg.pictures[static_cast<size_t>(row) % bg.pictures.size()], SceneryKind::Sky, row, {1, 1, 1, 1}, row);
    }
    if (stage.look.tinted) {
        layer(kFarRangeName, SceneryKind::FarRange, 0, rgba(stage.look.tintFar), 0);
        layer(kNearHillsName, SceneryKind::NearHills, 0, rgba(stage.look.tintNear), 0);
    }
    if (!stage.look.skyline.empty()) layer(stage.look.skyline, SceneryKind::Skyline, 0, {1, 1, 1, 1}, 0);
    if (bg.layers == BackgroundLayers::Scenery && !bg.pictures.empty())
        layer(bg.opening.empty() ? bg.pictures[0] : bg.opening, SceneryKind::StageScene, 0, {1, 1, 1, 1}, 0);

    // The ground: a gentle rise with the profile's bands along its top.
    const TerrainProfile& g = stage.ground;
    auto surface = [&](float x) { return groundY - ppm * 0.6f * std::sin(x / W * kPi * 1.3f + 0.4f); };
    auto bandBelow = [&](float metres) {
        return [&surface, metres, ppm](float x) { return surface(x) + metres * ppm; };
    };
    img.fill(below(surface, -2, W + 2, H + 2), rgba(g.body));
    img.fill(below(bandBelow(g.deepBelow), -2, W + 2, H + 2), rgba(g.deep));
    img.fill(subtract(below(bandBelow(g.surfaceWidth * 0.9f), -2, W + 2, H + 2),
                      below(bandBelow(g.surfaceWidth + g.edgeWidth), -2, W + 2, H + 2)),
             rgba(g.edge));
    img.fill(subtract(below(surface, -2, W + 2, H + 2), below(bandBelow(g.surfaceWidth), -2, W + 2, H + 2)),
             rgba(g.surface));
    if (g.marking.a > 0.0f && g.markingLength > 0.0f) {
        const float period = (g.markingLength + g.markingGap) * ppm;
        for (float x = 0; x < W; x += period) {
            const float x1 = x + g.markingLength * ppm;
            img.fill(intersect(subtract(below(bandBelow(g.surfaceWidth * 0.5f - g.markingWidth * 0.5f), x, x1, H + 2),
                                        below(bandBelow(g.surfaceWidth * 0.5f + g.markingWidth * 0.5f), x - 2, x1 + 2,
                                              H + 2)),
                               roundedRect(x, 0, x1, H, 0)),
                     rgba(g.marking));
        }
    }
    img.fill(subtract(below(surface, -2, W + 2, H + 2), below(bandBelow(g.rimWidth), -2, W + 2, H + 2)), rgba(g.rim));
}

void drawStageThumb(PixelImage& img, const StageDef& stage) {
    const Frame f = frameOf(img);
    const float u = f.s;
    const float pad = u * 0.05f, r = u * 0.12f;
    const Shape card = roundedRect(pad, pad, f.w - pad, f.h - pad, r);
    img.shadow(card, {0, u * 0.03f}, u * 0.04f, kShadow);
    img.outline(card, u * 0.035f, kInk);
    // The view is painted on its own picture and laid into the card.
    PixelImage inner(img.width(), img.height());
    paintStageView(inner, stage);
    img.fill(card, [&inner](float x, float y) {
        const int ix = std::clamp(static_cast<int>(x), 0, inner.width() - 1),
                  iy = std::clamp(static_cast<int>(y), 0, inner.height() - 1);
        const Rgba p = inner.pixel(ix, iy);
        return p.a > 0 ? Rgba{p.r / p.a, p.g / p.a, p.b / p.a, p.a} : p;
    });
    img.fill(intersect(card, roundedRect(0, 0, f.w, f.h * 0.4f, 0)),
             paint::linear({0, 0}, {0, f.h * 0.4f}, {1, 1, 1, 0.22f}, {1, 1, 1, 0}));
}

}  // namespace

std::vector<NamedArt> stageThumbs() {
    std::vector<NamedArt> e;
    for (const StageDef& s : kStages)
        e.push_back({std::string(s.look.card.picture), [&s](PixelImage& i) { drawStageThumb(i, s); }});
    return e;
}

}  // namespace rl::art
