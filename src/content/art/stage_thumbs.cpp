#include "content/art/stage_thumbs.hpp"

#include <algorithm>
#include <cstdint>
#include <string>

#include "content/art/stage_backdrops.hpp"

namespace rl::art {

using namespace shape;

namespace {

struct StageLook {
    const char* id;
    uint32_t skyTop, skyBottom;
    void (*scenery)(PixelImage&);
};

const StageLook kStages[] = {
    {"hills", 0x3FA8F0, 0xBDEBFF, drawBgHills},     {"desert", 0xF59A4A, 0xFFE0A8, drawBgDunes},
    {"road", 0x58B7E8, 0xD6F2EC, drawBgCity},        {"moon", 0x030617, 0x1A2260, drawBgMoon},
    {"terrain", 0x6FA8DC, 0xFFE6D8, drawBgMountains}, {"rocky", 0xF0A070, 0xFFE6D9, drawBgRocks},
    {"snow", 0x3A5AAD, 0xB9D4F2, drawBgSnow},
};

void drawStageThumb(PixelImage& img, const StageLook& s) {
    const Frame f = frameOf(img);
    const float u = f.s;
    const float pad = u * 0.05f, r = u * 0.12f;
    const Shape card = roundedRect(pad, pad, f.w - pad, f.h - pad, r);
    img.shadow(card, {0, u * 0.03f}, u * 0.04f, kShadow);
    img.outline(card, u * 0.035f, kInk);
    // The scenery is painted on its own picture and laid into the card.
    PixelImage inner(img.width(), img.height());
    inner.fill(roundedRect(0, 0, f.w, f.h, 0), paint::linear({0, 0}, {0, f.h}, hex(s.skyTop), hex(s.skyBottom)));
    if (std::string(s.id) == "moon") drawMoonStars(inner);
    s.scenery(inner);
    img.fill(card, [&inner](float x, float y) {
        const int ix = std::clamp(static_cast<int>(x), 0, inner.width() - 1), iy = std::clamp(static_cast<int>(y), 0, inner.height() - 1);
        const Rgba p = inner.pixel(ix, iy);
        return p.a > 0 ? Rgba{p.r / p.a, p.g / p.a, p.b / p.a, p.a} : p;
    });
    img.fill(intersect(card, roundedRect(0, 0, f.w, f.h * 0.4f, 0)), paint::linear({0, 0}, {0, f.h * 0.4f}, {1, 1, 1, 0.22f}, {1, 1, 1, 0}));
}

}  // namespace

std::vector<NamedArt> stageThumbs() {
    std::vector<NamedArt> e;
    for (const StageLook& s : kStages) e.push_back({std::string("stage_") + s.id, [&s](PixelImage& i) { drawStageThumb(i, s); }});
    return e;
}

}  // namespace rl::art
