#include "content/art/stage_thumbs.hpp"

#include <algorithm>
#include <string>
#include <string_view>

#include "catalogue/stages.hpp"
#include "content/art/stage_backdrops.hpp"

namespace rl::art {

using namespace shape;

namespace {

void drawStageThumb(PixelImage& img, const StageCard& s) {
    const Frame f = frameOf(img);
    const float u = f.s;
    const float pad = u * 0.05f, r = u * 0.12f;
    const Shape card = roundedRect(pad, pad, f.w - pad, f.h - pad, r);
    img.shadow(card, {0, u * 0.03f}, u * 0.04f, kShadow);
    img.outline(card, u * 0.035f, kInk);
    // The scenery is painted on its own picture and laid into the card.
    PixelImage inner(img.width(), img.height());
    inner.fill(roundedRect(0, 0, f.w, f.h, 0), paint::linear({0, 0}, {0, f.h}, hex(s.skyTop), hex(s.skyBottom)));
    for (std::string_view scenery : s.scenery)
        if (const SpriteLibrary::Generator draw = stageBackdrop(scenery)) draw(inner);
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
    for (const StageDef& s : kStages) {
        const StageCard& card = s.look.card;
        e.push_back({std::string(card.picture), [&card](PixelImage& i) { drawStageThumb(i, card); }});
    }
    return e;
}

}  // namespace rl::art
