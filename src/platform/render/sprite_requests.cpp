/*
 * Works out which sprite pictures a frame needs and at what pixel size. spriteRequestsOf walks the
 * world items and then the canvases, puts each item through spriteRequestOf and outOfSight, and
 * gathers the distinct requests. Both tests measure an image with onOutput, so they agree on its
 * drawn size. Nothing is kept between calls.
 */
#include "platform/render/sprite_requests.hpp"

#include <algorithm>
#include <cmath>

#include "platform/render/draw_list.hpp"
#include "platform/ui/ui_image.hpp"

namespace rl {

namespace {
int roundPx(float v) { return std::max(1, static_cast<int>(std::lround(v))); }

// Where an image stands on the output, in pixels: its centre, and its width
// and height as drawn (animation included).
struct OnOutput {
    Vec2 centre;
    float wPx, hPx;
};
OnOutput onOutput(const DrawItem& it, const UiImage& im, const CanvasFit& fit) {
    const Affine f{fit.scaleX, 0, 0, fit.scaleY, static_cast<float>(fit.x), static_cast<float>(fit.y)};
    const Affine m = f.then(it.transform);
    // The matrix columns are the image's own axes on the output, so their lengths give the drawn
    // size however it is turned: a first column of (0, 2) makes a 10-wide image 20 pixels wide.
    return {
        {m.tx, m.ty}, Vec2{m.a * im.size.x, m.c * im.size.x}.length(), Vec2{m.b * im.size.y, m.d * im.size.y}.length()};
}
}  // namespace

std::optional<SpriteRequest> spriteRequestOf(const DrawItem& it, const CanvasFit& fit, bool evenFaded) {
    if (it.kind != DrawItem::Kind::Image || it.component == nullptr) return std::nullopt;
    const auto* im = static_cast<const UiImage*>(it.component);
    if (!im->sprite) return std::nullopt;
    if (!evenFaded && im->color.a * it.tint.a * it.alpha <= 0.003f) return std::nullopt;
    if (!evenFaded && im->fillMethod != FillMethod::None && im->fillAmount() <= 0.0f) return std::nullopt;
    const OnOutput o = onOutput(it, *im, fit);
    if (o.wPx < 0.5f || o.hPx < 0.5f) return std::nullopt;
    // The animated scale is left out: each new size is a new key in the sprite library, so a
    // pulsing image would be painted again and again.
    const float base = it.baseScale * fit.scale();
    return SpriteRequest{im->sprite.name, roundPx(im->size.x * base), roundPx(im->size.y * base)};
}

bool outOfSight(const DrawItem& it, const CanvasFit& fit) {
    if (it.kind != DrawItem::Kind::Image || !it.world || it.component == nullptr) return false;
    const OnOutput o = onOutput(it, *static_cast<const UiImage*>(it.component), fit);
    // Half its width and height together hold it however it is turned.
    const float r = 0.5f * (o.wPx + o.hPx) + 1.0f;
    // A 30 by 40 image has r = 36, beyond its half-diagonal of 25, so one barely outside may still
    // count as in sight.
    return o.centre.x + r < static_cast<float>(fit.x) || o.centre.x - r > static_cast<float>(fit.x + fit.w) ||
           o.centre.y + r < static_cast<float>(fit.y) || o.centre.y - r > static_cast<float>(fit.y + fit.h);
}

std::vector<SpriteRequest> spriteRequestsOf(const DrawList& list, const CanvasFit& fit, const DrawList* over) {
    std::vector<SpriteRequest> out;
    auto add = [&](const std::vector<DrawItem>& items) {
        for (const DrawItem& it : items)
            if (auto r = spriteRequestOf(it, fit);
                r && !outOfSight(it, fit) && std::find(out.begin(), out.end(), *r) == out.end())
                out.push_back(std::move(*r));
    };
    add(list.world);
    for (const auto& g : list.canvases) add(g);
    if (over != nullptr)
        for (const auto& g : over->canvases) add(g);
    return out;
}

}  // namespace rl
