#include "platform/render/sdl/renderer.hpp"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <future>
#include <optional>
#include <vector>

#include "platform/core/log.hpp"
#include "platform/core/scene.hpp"
#include "platform/core/threads.hpp"
#include "platform/render/copy_clip.hpp"
#include "platform/render/memory_release.hpp"
#include "platform/render/particle_emitter.hpp"
#include "platform/render/pixel_image.hpp"
#include "platform/render/polygon_shape.hpp"
#include "platform/render/sdl/direct_surface.hpp"
#include "platform/render/sdl/span_fill.hpp"
#include "platform/render/sdl/turned_copy.hpp"
#include "platform/render/sprite_library.hpp"
#include "platform/render/sprite_requests.hpp"
#include "platform/render/terrain_shape.hpp"
#include "platform/ui/anim_controller.hpp"
#include "platform/ui/shown_later.hpp"
#include "platform/ui/text_wrap.hpp"
#include "platform/ui/ui_image.hpp"
#include "platform/ui/ui_panel.hpp"
#include "platform/ui/ui_text.hpp"

namespace rl {

namespace {
constexpr SDL_Color kBars{10, 11, 16, 255};

uint8_t to8(float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }
uint32_t pack(Color c) {
    return (uint32_t{to8(c.a)} << 24) | (uint32_t{to8(c.r)} << 16) | (uint32_t{to8(c.g)} << 8) | to8(c.b);
}
SDL_Color sdlColor(Color c) { return {to8(c.r), to8(c.g), to8(c.b), to8(c.a)}; }
Color times(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }
int roundPx(float v) { return std::max(1, static_cast<int>(std::lround(v))); }

// Where a ray from the centre of the unit square, `turn` of a full turn
// clockwise from straight up, leaves the square (u, v in 0..1, v down).
Vec2 squareEdge(float turn) {
    const float a = turn * 2.0f * kPi;
    const float dx = std::sin(a), dy = -std::cos(a);
    const float t = 0.5f / std::max(std::fabs(dx), std::fabs(dy));
    return {0.5f + dx * t, 0.5f + dy * t};
}

// Flat-coloured triangles drawn one after another, gathered into as few
// geometry calls as the blending allows: with OpenGL on llvmpipe each call
// costs far more to set up than its few triangles cost to fill. The colours
// ride on the vertices and the triangles keep their order, so the picture is
// the one separate calls draw.
//
// A triangle wholly outside the canvas is left out: the far scenery hands over
// whole tiles, most of whose triangles lie beside or below the screen, and
// llvmpipe sets up every triangle it is given, shown or not (four in five of
// a run's triangles were off the screen, and setting them up was most of a
// drawn frame).
class FlatMeshes {
public:
    // The output pixels that show (the canvas; the clip is set to it).
    void setBounds(const SDL_Rect& r) {
        x0_ = static_cast<float>(r.x), y0_ = static_cast<float>(r.y);
        x1_ = static_cast<float>(r.x + r.w), y1_ = static_cast<float>(r.y + r.h);
    }
    // `below`: output y (down) under which the triangles are hidden by what
    // is drawn over them; the part there is left out.
    void add(SDL_Renderer* r, const SDL_Vertex* v, int nv, const int* ix, int ni, bool blended,
             Renderer::FrameStats& stats, float below = kNothingHidden) {
        if (nv <= 0 || ni <= 0) return;
        if (!idx_.empty() && blended != blended_) flush(r, stats);
        blended_ = blended;
        int base = static_cast<int>(verts_.size());
        size_t before = idx_.size();
        verts_.insert(verts_.end(), v, v + nv);
        const float bottom = std::min(y1_, below);
        for (int i = 0; i + 2 < ni; i += 3) {
            if (rects_ && !blended && i + 5 < ni) {
                if (const std::optional<SDL_Rect> box = rectangleOf(v, ix + i, below)) {
                    if (box->w > 0 && box->h > 0) {
                        // What was gathered goes first, in its order.
                        countGathered(before, stats);
                        flush(r, stats);
                        verts_.insert(verts_.end(), v, v + nv);
                        base = 0, before = 0;
                        const SDL_Color c = v[ix[i]].color;
                        SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
                        SDL_SetRenderDrawColor(r, c.r, c.g, c.b, c.a);
                        SDL_RenderFillRect(r, &*box);
                        const double shownW = std::min<double>(box->x + box->w, x1_) - std::max<double>(box->x, x0_);
                        const double shownH = std::min<double>(box->y + box->h, y1_) - std::max<double>(box->y, y0_);
                        stats.flatScreens += canvasShare(std::max(0.0, shownW) * std::max(0.0, shownH));
                    }
                    i += 3;
                    continue;
                }
            }
            const SDL_Vertex* t[3] = {&v[ix[i]], &v[ix[i + 1]], &v[ix[i + 2]]};
            const SDL_FPoint a = t[0]->position, b = t[1]->position, c = t[2]->position;
            if (std::max({a.x, b.x, c.x}) <= x0_ || std::min({a.x, b.x, c.x}) >= x1_ ||
                std::max({a.y, b.y, c.y}) <= y0_ || std::min({a.y, b.y, c.y}) >= bottom)
                continue;
            if (std::max({a.y, b.y, c.y}) <= below) {
                idx_.insert(idx_.end(), {base + ix[i], base + ix[i + 1], base + ix[i + 2]});
                continue;
            }
            // Across the line: the part above it, as one or two triangles.
            SDL_Vertex kept[4];
            int n = 0;
            for (int e = 0; e < 3; ++e) {
                const SDL_Vertex& p = *t[e];
                const SDL_Vertex& q = *t[(e + 1) % 3];
                const bool pIn = p.position.y <= below, qIn = q.position.y <= below;
                if (pIn) kept[n++] = p;
                if (pIn != qIn) kept[n++] = cut(pIn ? p : q, pIn ? q : p, below);
            }
            const int k = static_cast<int>(verts_.size());
            verts_.insert(verts_.end(), kept, kept + n);
            for (int j = 1; j + 1 < n; ++j) idx_.insert(idx_.end(), {k, k + j, k + j + 1});
        }
        if (idx_.size() == before) {
            verts_.resize(static_cast<size_t>(base));
            return;
        }
        countGathered(before, stats);
    }
    void flush(SDL_Renderer* r, Renderer::FrameStats& stats) {
        if (!idx_.empty()) {
            const int n = static_cast<int>(idx_.size());
            if (target_ != nullptr && eachOfOneColour(verts_.data(), idx_.data(), n)) {
                // What SDL has queued is drawn first: the order is the picture.
                SDL_RenderFlush(r);
                SDL_Rect clip{0, 0, target_->w, target_->h};
                if (SDL_RenderIsClipEnabled(r)) SDL_RenderGetClipRect(r, &clip);
                fillTriangles(target_, clip, verts_.data(), idx_.data(), n, blended_);
            } else {
                SDL_SetRenderDrawBlendMode(r, blended_ ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
                SDL_RenderGeometry(r, nullptr, verts_.data(), static_cast<int>(verts_.size()), idx_.data(), n);
            }
            ++stats.meshes;
        }
        verts_.clear();
        idx_.clear();
    }

    // The surface SDL's software renderer draws into, when the triangles can
    // be filled straight into it (span_fill.hpp); null: SDL fills them.
    void setTarget(SDL_Surface* s) { target_ = s; }

    // With SDL's software renderer, which fills a rectangle row by row at
    // memory speed but a triangle pixel by pixel, two triangles that make an
    // upright rectangle (the slab of a far hill under its crest, a level
    // floor) are filled as that rectangle.
    void setRectangles(bool on) { rects_ = on; }

    static constexpr float kNothingHidden = 1e30f;

private:
    // The triangles gathered from `from` on, counted.
    void countGathered(size_t from, Renderer::FrameStats& stats) {
        stats.triangles += static_cast<int>((idx_.size() - from) / 3);
        double area = 0.0;
        auto onCanvas = [this](SDL_FPoint p) {
            return SDL_FPoint{std::clamp(p.x, x0_, x1_), std::clamp(p.y, y0_, y1_)};
        };
        for (size_t i = from; i + 2 < idx_.size(); i += 3)
            area += triangleArea(onCanvas(verts_[static_cast<size_t>(idx_[i])].position),
                                 onCanvas(verts_[static_cast<size_t>(idx_[i + 1])].position),
                                 onCanvas(verts_[static_cast<size_t>(idx_[i + 2])].position));
        stats.flatScreens += canvasShare(area);
    }

    static float triangleArea(SDL_FPoint a, SDL_FPoint b, SDL_FPoint c) {
        return std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
    }
    // `pixels` as canvases of them.
    float canvasShare(double pixels) const {
        return static_cast<float>(pixels / std::max(1.0, double(x1_ - x0_) * double(y1_ - y0_)));
    }

    // The output pixels of the upright rectangle that the two triangles at
    // `ix` make, above `below` (empty when none of it shows on the canvas);
    // none when they make no such rectangle.
    std::optional<SDL_Rect> rectangleOf(const SDL_Vertex* v, const int* ix, float below) const {
        float xs[2], ys[2];
        int nx = 0, ny = 0;
        for (int k = 0; k < 6; ++k) {
            const SDL_FPoint p = v[ix[k]].position;
            if (v[ix[k]].color.r != v[ix[0]].color.r || v[ix[k]].color.g != v[ix[0]].color.g ||
                v[ix[k]].color.b != v[ix[0]].color.b || v[ix[k]].color.a != 255)
                return std::nullopt;
            bool seenX = false, seenY = false;
            for (int j = 0; j < nx; ++j) seenX = seenX || xs[j] == p.x;
            for (int j = 0; j < ny; ++j) seenY = seenY || ys[j] == p.y;
            if (!seenX && nx++ == 2) return std::nullopt;
            if (!seenX) xs[nx - 1] = p.x;
            if (!seenY && ny++ == 2) return std::nullopt;
            if (!seenY) ys[ny - 1] = p.y;
        }
        if (nx != 2 || ny != 2) return std::nullopt;
        // The two must cover it: each half of it, not the same half twice.
        auto area = [&](int k) {
            return triangleArea(v[ix[k]].position, v[ix[k + 1]].position, v[ix[k + 2]].position);
        };
        const float w = std::fabs(xs[1] - xs[0]), h = std::fabs(ys[1] - ys[0]);
        if (w * h <= 0.0f || std::fabs(area(0) + area(3) - w * h) > 1e-3f * w * h) return std::nullopt;
        const float left = std::min(xs[0], xs[1]), right = std::max(xs[0], xs[1]);
        const float top = std::min(ys[0], ys[1]), low = std::min(std::max(ys[0], ys[1]), below);
        if (right <= x0_ || left >= x1_ || low <= std::max(top, y0_) || top >= y1_) return SDL_Rect{0, 0, 0, 0};
        // The pixels from the one holding the upper left corner up to, not
        // including, the one holding the lower right corner: so rectangles
        // that share an edge share its pixel line too, with no hairline of
        // what is behind between them nor a pixel filled twice (counting
        // whole pixels from the corner opened such a line wherever the two
        // widths' fractions added up to more than one). The clip rectangle
        // cuts it to the canvas.
        const int px0 = static_cast<int>(std::floor(left)), py0 = static_cast<int>(std::floor(top));
        const int px1 = static_cast<int>(std::floor(right)), py1 = static_cast<int>(std::floor(low));
        return SDL_Rect{px0, py0, std::max(0, px1 - px0), std::max(0, py1 - py0)};
    }

    // Where the edge from `in` (above the line) to `out` crosses y = `line`.
    // Worked out from the edge's ends in the same order whichever triangle
    // asks, so that two triangles sharing the edge cut it at the very same
    // point and no hairline opens between them.
    static SDL_Vertex cut(const SDL_Vertex& in, const SDL_Vertex& out, float line) {
        const bool inFirst =
            in.position.y < out.position.y || (in.position.y == out.position.y && in.position.x < out.position.x);
        const SDL_FPoint u = inFirst ? in.position : out.position, w = inFirst ? out.position : in.position;
        const float k = (line - u.y) / (w.y - u.y);
        SDL_Vertex c = in;
        c.position = {u.x + (w.x - u.x) * k, line};
        return c;
    }

    std::vector<SDL_Vertex> verts_;
    std::vector<int> idx_;
    bool blended_ = false;
    bool rects_ = false;
    SDL_Surface* target_ = nullptr;
    float x0_ = -1e30f, y0_ = -1e30f, x1_ = 1e30f, y1_ = 1e30f;
};

// A ground shape: its body, the deep soil and pebbles, then the bands along its
// surface from the bottom up, each in one flat colour. Only the columns on
// screen are drawn.
void drawTerrain(SDL_Renderer* r, const Affine& m, const DrawItem& it, const CanvasFit& fit,
                 std::vector<SDL_Vertex>& verts, std::vector<int>& idx, FlatMeshes& out, Renderer::FrameStats& stats) {
    const auto* shape = static_cast<const TerrainShape*>(it.component);
    const TerrainProfile* prof = shape->profile();
    const TerrainGeometry* g = shape->geometry();
    if (prof == nullptr || g == nullptr || g->curve.size() < 2) return;
    const auto& c = g->curve;
    const auto& nrm = g->normal;
    const int n = static_cast<int>(c.size());

    // Columns on screen, with one to spare on each side; the curve runs left
    // to right on screen unless the ground is turned.
    int i0 = 0, i1 = n - 1;
    if (std::fabs(m.b) < 1e-4f && std::fabs(m.c) < 1e-4f && m.a > 0.0f) {
        const float left = static_cast<float>(fit.x) - 8.0f, right = static_cast<float>(fit.x + fit.w) + 8.0f;
        auto cmpLeft = [&](Vec2 p, float v) { return m.a * p.x + m.tx < v; };
        i0 = static_cast<int>(std::lower_bound(c.begin(), c.end(), left, cmpLeft) - c.begin()) - 1;
        i1 = static_cast<int>(std::lower_bound(c.begin(), c.end(), right, cmpLeft) - c.begin());
        i0 = std::max(i0, 0);
        i1 = std::min(i1, n - 1);
        if (i1 <= i0) return;
    }

    auto colour = [&](Color col) {
        Color k = times(col, it.tint);
        k.a *= it.alpha;
        return k;
    };
    auto flush = [&](Color col) {
        const SDL_Color vc = sdlColor(col);
        for (SDL_Vertex& v : verts) v.color = vc;
        out.add(r, verts.data(), static_cast<int>(verts.size()), idx.data(), static_cast<int>(idx.size()), vc.a != 255,
                stats);
        verts.clear();
        idx.clear();
    };
    auto vertex = [&](Vec2 p) {
        const Vec2 q = m.apply(p);
        verts.push_back({{q.x, q.y}, {255, 255, 255, 255}, {0, 0}});
    };
    // Quads between neighbouring columns of (upper, lower) pairs.
    auto strip = [&](Color col, auto upper, auto lower) {
        const Color k = colour(col);
        if (k.a <= 0.003f) return;
        for (int i = i0; i <= i1; ++i) {
            vertex(upper(i));
            vertex(lower(i));
        }
        for (int i = 0; i < i1 - i0; ++i) {
            const int b = 2 * i;
            idx.insert(idx.end(), {b, b + 1, b + 2, b + 1, b + 3, b + 2});
        }
        flush(k);
    };
    auto inward = [&](int i, float d) { return c[i] - nrm[i] * d; };

    // The body reaches only down to the deep soil when that hides the rest
    // of it: drawn to the bottom under it, the ground was filled twice.
    const bool deepHides = colour(prof->deep).a >= 1.0f;
    strip(
        prof->body, [&](int i) { return c[i]; },
        [&](int i) {
            return Vec2{c[i].x, deepHides ? std::max(c[i].y - prof->deepBelow, g->bottom) : g->bottom};
        });
    // Opaque deep soil as one slab under its lowest top on screen, with the
    // columns only above it (reaching a little into it, so no hairline
    // opens): a slab is filled at memory speed where the software renderer
    // fills a column of triangles pixel by pixel.
    float lowestTop = c[i0].y - prof->deepBelow;
    for (int i = i0; i <= i1; ++i) lowestTop = std::min(lowestTop, c[i].y - prof->deepBelow);
    constexpr float kSlabOverlap = 0.05f;  // metres
    const bool slab = deepHides && lowestTop - kSlabOverlap > g->bottom;
    if (slab) {
        for (Vec2 p :
             {Vec2{c[i0].x, lowestTop}, Vec2{c[i0].x, g->bottom}, Vec2{c[i1].x, lowestTop}, Vec2{c[i1].x, g->bottom}})
            vertex(p);
        idx.insert(idx.end(), {0, 1, 3, 0, 3, 2});
        flush(colour(prof->deep));
    }
    const float deepFloor = slab ? lowestTop - kSlabOverlap : g->bottom;
    strip(
        prof->deep,
        [&](int i) {
            return Vec2{c[i].x, c[i].y - prof->deepBelow};
        },
        [&](int i) {
            return Vec2{c[i].x, deepFloor};
        });
    if (const Color k = colour(prof->speck); k.a > 0.003f) {
        const float xl = c[i0].x, xr = c[i1].x;
        for (size_t q = 0; q + 3 < g->specks.size(); q += 4) {
            if (g->specks[q + 2].x < xl || g->specks[q].x > xr) continue;
            const int b = static_cast<int>(verts.size());
            for (size_t j = 0; j < 4; ++j) vertex(g->specks[q + j]);
            idx.insert(idx.end(), {b, b + 1, b + 2, b, b + 2, b + 3});
        }
        flush(k);
    }
    const float band = prof->surfaceWidth;
    strip(
        prof->edge, [&](int i) { return inward(i, band * 0.9f); },
        [&](int i) { return inward(i, band + prof->edgeWidth); });
    strip(
        prof->surface, [&](int i) { return c[i]; }, [&](int i) { return inward(i, band); });
    if (const Color k = colour(prof->marking); k.a > 0.003f && prof->markingLength > 0.0f) {
        const float period = prof->markingLength + std::max(prof->markingGap, 0.0f);
        const float mid = band * 0.5f, half = prof->markingWidth * 0.5f;
        for (int i = i0; i < i1; ++i) {
            const float s = 0.5f * (g->along[i] + g->along[i + 1]);
            if (std::fmod(s, period) >= prof->markingLength) continue;
            const int b = static_cast<int>(verts.size());
            for (Vec2 p :
                 {inward(i, mid - half), inward(i + 1, mid - half), inward(i + 1, mid + half), inward(i, mid + half)})
                vertex(p);
            idx.insert(idx.end(), {b, b + 1, b + 2, b, b + 2, b + 3});
        }
        flush(k);
    }
    strip(
        prof->rim, [&](int i) { return c[i]; }, [&](int i) { return inward(i, prof->rimWidth); });
}

}  // namespace

struct Renderer::GroundMesh {
    std::vector<SDL_Vertex> verts;
    std::vector<int> idx;
    FlatMeshes flat;
};

namespace {

// A copy this close to the picture's own size is made at that size.
bool atOwnSize(int srcW, int srcH, float w, float h) {
    return std::fabs(w - static_cast<float>(srcW)) < 0.75f && std::fabs(h - static_cast<float>(srcH)) < 0.75f;
}

// The output pixels a copy of a srcW x srcH picture drawn w x h about cx, cy
// fills: at its own size placed to the nearest pixel, scaled as SDL places
// it (x, y, w and h each cut towards zero).
SDL_Rect copiedRect(int srcW, int srcH, float cx, float cy, float w, float h) {
    if (atOwnSize(srcW, srcH, w, h))
        return {static_cast<int>(std::lround(cx - srcW * 0.5f)), static_cast<int>(std::lround(cy - srcH * 0.5f)), srcW,
                srcH};
    return {static_cast<int>(cx - w * 0.5f), static_cast<int>(cy - h * 0.5f), static_cast<int>(w), static_cast<int>(h)};
}

}  // namespace

// Copies a texture (or its `src` part) to a box of `w` x `h` pixels centred at
// (cx, cy). When the box is the picture's own size, the copy goes to whole
// pixels at that exact size: the software renderer truncates a float size such
// as 337.99 to 337 and then takes its slow scaling path for a 1:1 picture.
void Renderer::copy(SDL_Texture* tex, const SDL_Rect* src, int srcW, int srcH, float cx, float cy, float w, float h) {
    if (atOwnSize(srcW, srcH, w, h)) {
        const SDL_Rect dst = copiedRect(srcW, srcH, cx, cy, w, h);
        SDL_RenderCopy(r_, tex, src, &dst);
        counted(tex, static_cast<float>(dst.x), static_cast<float>(dst.y), static_cast<float>(srcW),
                static_cast<float>(srcH), false, false);
        return;
    }
    scaledCopy(tex, src, srcW, srcH, {cx - w * 0.5f, cy - h * 0.5f, w, h});
}

void Renderer::scaledCopy(SDL_Texture* tex, const SDL_Rect* src, int srcW, int srcH, const SDL_FRect& dst) {
    const Rect d{dst.x, dst.y, dst.w, dst.h};
    if (clipCopies_ && reachesOutside(d, clipBounds())) {
        const PixelRect whole =
            src != nullptr ? PixelRect{src->x, src->y, src->w, src->h} : PixelRect{0, 0, srcW, srcH};
        const auto c = clipScaledCopy(whole, d, clipBounds());
        if (!c) return;
        const SDL_Rect cs{c->source.x, c->source.y, c->source.w, c->source.h};
        const SDL_Rect cd{c->dest.x, c->dest.y, c->dest.w, c->dest.h};
        SDL_RenderCopy(r_, tex, &cs, &cd);
        counted(tex, static_cast<float>(cd.x), static_cast<float>(cd.y), static_cast<float>(cd.w),
                static_cast<float>(cd.h), cs.w != cd.w || cs.h != cd.h, false);
        return;
    }
    SDL_RenderCopyF(r_, tex, src, &dst);
    counted(tex, dst.x, dst.y, dst.w, dst.h, true, false);
}

void Renderer::counted(SDL_Texture* tex, float x, float y, float w, float h, bool scaled, bool turned) {
    const PixelRect b = clipBounds();
    const float shown =
        std::max(0.0f, std::min(x + w, static_cast<float>(b.x + b.w)) - std::max(x, static_cast<float>(b.x))) *
        std::max(0.0f, std::min(y + h, static_cast<float>(b.y + b.h)) - std::max(y, static_cast<float>(b.y)));
    if (shown <= 0.0f || b.w <= 0 || b.h <= 0) return;
    SDL_BlendMode mode = SDL_BLENDMODE_NONE;
    SDL_GetTextureBlendMode(tex, &mode);
    const float screens = shown / (static_cast<float>(b.w) * static_cast<float>(b.h));
    ++stats_.copies;
    stats_.screens += screens;
    if (mode != SDL_BLENDMODE_NONE) ++stats_.blendedCopies, stats_.blendedScreens += screens;
    stats_.scaledCopies += scaled;
    stats_.turnedCopies += turned;
}

// A turned copy is drawn whole (its turned box is not a rectangle of the
// source), unless none of it shows: in one pass into the software renderer's
// surface when its pixels are kept, else by SDL.
void Renderer::turnedCopy(SDL_Texture* tex, const TurnedPicture* pic, const SDL_FRect& dst, float angle,
                          bool flipVertical) {
    const float a = degToRad(angle), cosA = std::fabs(std::cos(a)), sinA = std::fabs(std::sin(a));
    const float hw = 0.5f * (dst.w * cosA + dst.h * sinA), hh = 0.5f * (dst.w * sinA + dst.h * cosA);
    const float cx = dst.x + dst.w * 0.5f, cy = dst.y + dst.h * 0.5f;
    const PixelRect b = clipBounds();
    if (cx + hw < b.x || cx - hw > b.x + b.w || cy + hh < b.y || cy - hh > b.y + b.h) return;
    counted(tex, cx - hw, cy - hh, 2 * hw, 2 * hh, true, true);
    SDL_BlendMode mode = SDL_BLENDMODE_NONE;
    SDL_GetTextureBlendMode(tex, &mode);
    // An opaque picture (copied unblended upright) is blended here: inside
    // it that is the same, and its turned edges are smoothed.
    const bool blends = mode == SDL_BLENDMODE_BLEND || mode == SDL_BLENDMODE_ADD || mode == SDL_BLENDMODE_NONE;
    SDL_Surface* surface = pic != nullptr && blends && turnInOnePass_ ? drawSurface() : nullptr;
    if (surface != nullptr) {
        TurnedPlacement at{dst.x, dst.y, dst.w, dst.h, angle, flipVertical};
        SDL_GetTextureColorMod(tex, &at.r, &at.g, &at.b);
        SDL_GetTextureAlphaMod(tex, &at.a);
        at.additive = mode == SDL_BLENDMODE_ADD;
        // What is queued is drawn first, so that this lands over it.
        SDL_RenderFlush(r_);
        const PixelRect onSurface{std::max(b.x, 0), std::max(b.y, 0),
                                  std::min(b.x + b.w, surface->w) - std::max(b.x, 0),
                                  std::min(b.y + b.h, surface->h) - std::max(b.y, 0)};
        rl::turnedCopy(surface, onSurface, *pic, at);
        return;
    }
    SDL_RenderCopyExF(r_, tex, nullptr, &dst, angle, nullptr, flipVertical ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE);
}

SDL_Surface* Renderer::drawSurface() const {
    SDL_Surface* s = softwareTarget();
    return drawsStraightInto(s) ? s : nullptr;
}

size_t Renderer::turnedBytes() const {
    size_t n = 0;
    for (const auto& [_, c] : textures_) n += c.turned ? c.turned->bytes() : 0;
    return n;
}

size_t Renderer::bytesOf(const Cached& c) {
    return static_cast<size_t>(c.width) * static_cast<size_t>(c.height) * 4 + (c.turned ? c.turned->bytes() : 0);
}

namespace {

const char* const kDigits[] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};

// The card's key among the kept ones: its size, colours, corners and margin.
using CardKey = std::tuple<int, int, uint32_t, uint32_t, int>;
int cardMargin(float s) { return static_cast<int>(std::ceil(24.0f * s)); }
CardKey cardKey(int w, int h, Color fill, Color rim, float radius, float s) {
    return std::make_tuple(w, h, pack(fill), pack(rim), static_cast<int>(radius * 4.0f) ^ (cardMargin(s) << 16));
}

// A panel's card with its soft shadow, `w` x `h` pixels of body in a margin;
// pure, so that it is painted the same on a worker thread as where drawn.
Bitmap paintCard(int w, int h, Color fill, Color rim, float radius, float s) {
    const int margin = cardMargin(s);
    PixelImage img(w + 2 * margin, h + 2 * margin);
    const float m = static_cast<float>(margin);
    const float x0 = m, y0 = m, x1 = m + w, y1 = m + h;
    const Shape card = shape::roundedRect(x0, y0, x1, y1, radius);
    const Rgba body{fill.r, fill.g, fill.b, fill.a};
    const Rgba edge{rim.r, rim.g, rim.b, rim.a};
    img.shadow(card, {0, 7.0f * s}, 13.0f * s, {0, 0, 0, 0.38f * std::max(fill.a, 0.3f)});
    img.fill(card, paint::linear({0, y0}, {0, y1},
                                 {{0.0f, lighten(body, 0.10f)}, {0.5f, body}, {1.0f, darken(body, 0.10f)}}));
    // A lit top edge and a rim drawn just inside the card's border.
    img.fill(shape::intersect(card, shape::roundedRect(x0, y0, x1, y0 + 0.45f * (y1 - y0), radius)),
             paint::linear({0, y0}, {0, y0 + 0.45f * (y1 - y0)}, {1, 1, 1, 0.07f}, {1, 1, 1, 0.0f}));
    if (rim.a > 0.0f) img.fill(shape::ring(shape::offset(card, -2.0f * s), 2.0f * s), edge);
    return Bitmap{img.width(), img.height(), img.toArgb()};
}

}  // namespace

// What the scene may show later, as the renderer will draw it: the pictures
// and cards to make (each a texture's key), the labels to rasterise, and the
// one picture being painted on the worker thread.
struct Renderer::Ahead {
    struct Picture {
        bool card = false;
        std::tuple<std::string, int, int> sprite;  // name and clamped size
        CardKey cardKey;
        int w = 0, h = 0;  // a card's body
        Color fill, rim;
        float radius = 0.0f, scale = 1.0f;
        size_t bytes = 0;     // of its texture
        bool turned = false;  // drawn turned: its pixels are kept with it
    };
    struct Text {
        std::string text;
        int fontPx = 0;  // the size asked for, before fitting
        Vec2 box;        // output pixels
        Color color;
        bool outline = false, wrap = false, readout = false;
        TextAlign align = TextAlign::Center;
        int px = 0;  // the size it is made at, once made
        std::string shown;
        bool made = false;
    };
    std::vector<Picture> pictures;
    std::vector<Text> texts;
    // World pictures just out of sight this frame that are not textures yet
    // (a segment's scenery, laid ahead): made first, and without waiting for
    // the frames to settle, as they are about to show.
    std::vector<Picture> soon;
    int listedAt = 0;
    bool listed = false;
    int outW = -1, outH = -1;
    // The picture being painted and which of `pictures` it is.
    std::future<std::shared_ptr<const Bitmap>> job;
    Picture jobOf;
    // A painted picture going into its texture a band of rows a frame (a
    // whole screen's pixels at once made a frame of its own slow).
    std::shared_ptr<const Bitmap> uploading;
    Picture uploadOf;
    SDL_Texture* texture = nullptr;
    int rowsDone = 0;
    size_t keptBytes = 0;  // of the textures made ahead that are kept now
    int waiting = 0;       // pictures and labels still to make
};

Renderer::Renderer(SDL_Renderer* renderer, Log& log, SpriteLibrary& sprites)
    : r_(renderer),
      log_(log),
      sprites_(sprites),
      text_(renderer, log),
      ground_(std::make_unique<GroundMesh>()),
      ahead_(std::make_unique<Ahead>()) {
    SDL_RendererInfo info;
    software_ = SDL_GetRendererInfo(r_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    clipCopies_ = software_;
    ground_->flat.setRectangles(clipCopies_);
    skyByRows_ = clipCopies_;
    // A soft white disc for particles.
    PixelImage disc(48, 48);
    disc.fill(shape::circle({24, 24}, 22),
              paint::radial({24, 24}, 22, {{0.0f, {1, 1, 1, 1}}, {0.55f, {1, 1, 1, 0.95f}}, {1.0f, {1, 1, 1, 0}}}));
    const std::vector<uint32_t> discPixels = disc.toArgb();
    if (const auto c = upload(discPixels, 48, 48)) particle_ = *c;
    // Streaked sparks are drawn turned.
    if (software_ && particle_.texture != nullptr)
        particle_.turned = std::make_shared<TurnedPicture>(discPixels.data(), 48, 48);
}

Renderer::~Renderer() {
    // A picture still being painted reads the sprite library: it is finished first.
    if (ahead_->job.valid()) ahead_->job.wait();
    if (ahead_->texture != nullptr) SDL_DestroyTexture(ahead_->texture);
    for (auto& [_, c] : textures_) SDL_DestroyTexture(c.texture);
    for (auto& [_, c] : panels_) SDL_DestroyTexture(c.texture);
    if (particle_.texture != nullptr) SDL_DestroyTexture(particle_.texture);
}

std::optional<Renderer::Cached> Renderer::upload(const std::vector<uint32_t>& argb, int w, int h) {
    SDL_Texture* t = SDL_CreateTexture(r_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
    if (t == nullptr) return std::nullopt;
    SDL_UpdateTexture(t, nullptr, argb.data(), w * 4);
    return finishTexture(t, argb, w, h);
}

Renderer::Cached Renderer::finishTexture(SDL_Texture* t, const std::vector<uint32_t>& argb, int w, int h) {
    ++uploads_;
    // A picture with no see-through pixel is copied, not blended: for a
    // full-screen background that is most of the frame's cost saved.
    bool opaque = true;
    for (uint32_t p : argb)
        if ((p >> 24) != 0xff) {
            opaque = false;
            break;
        }
    SDL_SetTextureBlendMode(t, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    return Cached{t, w, h, frame_, opaque, nullptr};
}

const Renderer::Cached* Renderer::sprite(const std::string& name, int w, int h, bool turned) {
    SpriteLibrary::clampSize(w, h);
    // Only the software renderer into a surface it can be handed draws from
    // the pixels (the others turn the texture themselves), and only what is
    // drawn turned keeps them.
    const bool keepPixels = turned && turnInOnePass_ && drawSurface() != nullptr;
    auto keep = [&](Cached& c, const Bitmap& bmp) {
        if (!keepPixels || c.turned || bmp.width != c.width || bmp.height != c.height) return;
        c.turned = std::make_shared<TurnedPicture>(bmp.pixels.data(), bmp.width, bmp.height);
        textureBytes_ += c.turned->bytes();
    };
    auto key = std::make_tuple(name, w, h);
    if (auto it = textures_.find(key); it != textures_.end()) {
        it->second.lastUsed = frame_;
        // First drawn turned now (or made ahead): its pixels again, from the
        // library's kept ones when it still has them.
        if (keepPixels && !it->second.turned)
            if (const auto bmp = sprites_.get(name, w, h)) keep(it->second, *bmp);
        return &it->second;
    }
    auto bmp = sprites_.get(name, w, h);
    if (!bmp) {
        if (missing_.insert(name).second) log_.line("render: no sprite named " + name);
        return nullptr;
    }
    const auto c = upload(bmp->pixels, bmp->width, bmp->height);
    if (!c) return nullptr;
    textureBytes_ += bytesOf(*c);
    Cached& made = textures_.emplace(std::move(key), *c).first->second;
    keep(made, *bmp);
    return &made;
}

const Renderer::Cached* Renderer::panelCard(int w, int h, Color fill, Color rim, float radius, float s) {
    const CardKey key = cardKey(w, h, fill, rim, radius, s);
    if (auto it = panels_.find(key); it != panels_.end()) {
        it->second.lastUsed = frame_;
        return &it->second;
    }
    const Bitmap card = paintCard(w, h, fill, rim, radius, s);
    const auto c = upload(card.pixels, card.width, card.height);
    if (!c) return nullptr;
    textureBytes_ += bytesOf(*c);
    return &panels_.emplace(key, *c).first->second;
}

Affine Renderer::toOutput(const DrawItem& it) const {
    const Affine f{fit_.scaleX, 0, 0, fit_.scaleY, static_cast<float>(fit_.x), static_cast<float>(fit_.y)};
    return f.then(it.transform);
}

void Renderer::drawBackground(Color c, bool fill, bool sheen, float hiddenFrom) {
    SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_NONE);
    const int half = sheen && fit_.h >= 2 ? fit_.h / 2 : 0;
    if (half > 0) {
        // The sheen, white added over the top half (a fifth at the top edge
        // fading to none at the middle as (1 - t)^2), is drawn as the sky's
        // own colours: the same picture with no blending, where adding it
        // over the sky blended half a screen a frame.
        const float base[3] = {static_cast<float>(to8(c.r)), static_cast<float>(to8(c.g)),
                               static_cast<float>(to8(c.b))};
        auto shade = [&base](float t) {
            const float add = 255.0f * 0.20f * (1.0f - t) * (1.0f - t);
            auto channel = [add](float v) { return static_cast<Uint8>(std::min(255.0f, std::round(v + add))); };
            return SDL_Color{channel(base[0]), channel(base[1]), channel(base[2]), 255};
        };
        if (skyByRows_) {
            // A row at a time: filling is what SDL's software renderer does
            // fastest (its shaded triangles cost more than the blend did).
            const float shown = std::clamp(hiddenFrom - static_cast<float>(fit_.y), 0.0f, static_cast<float>(half));
            const int rows = static_cast<int>(std::ceil(shown));
            for (int y = 0; y < rows; ++y) {
                const SDL_Color col = shade((static_cast<float>(y) + 0.5f) / static_cast<float>(half));
                SDL_SetRenderDrawColor(r_, col.r, col.g, col.b, 255);
                const SDL_Rect row{fit_.x, fit_.y + y, fit_.w, 1};
                SDL_RenderFillRect(r_, &row);
            }
        } else {
            // Strips shaded from edge to edge: one draw call.
            constexpr int kStrips = 16;
            std::vector<SDL_Vertex> verts;
            std::vector<int> idx;
            verts.reserve(2 * (kStrips + 1));
            idx.reserve(6 * kStrips);
            for (int i = 0; i <= kStrips; ++i) {
                const float t = static_cast<float>(i) / kStrips;
                const SDL_Color col = shade(t);
                const float y = static_cast<float>(fit_.y) + t * static_cast<float>(half);
                // The strips wholly hidden are left out.
                if (i > 0 && y - static_cast<float>(half) / kStrips >= hiddenFrom) break;
                verts.push_back({{static_cast<float>(fit_.x), y}, col, {0, 0}});
                verts.push_back({{static_cast<float>(fit_.x + fit_.w), y}, col, {0, 0}});
                if (i > 0) {
                    const int k = 2 * (i - 1);
                    idx.insert(idx.end(), {k, k + 1, k + 2, k + 1, k + 3, k + 2});
                }
            }
            SDL_RenderGeometry(r_, nullptr, verts.data(), static_cast<int>(verts.size()), idx.data(),
                               static_cast<int>(idx.size()));
        }
        ++stats_.meshes;
    }
    if (fill) {
        SDL_SetRenderDrawColor(r_, to8(c.r), to8(c.g), to8(c.b), 255);
        SDL_Rect v{fit_.x, fit_.y + half, fit_.w, fit_.h - half};
        SDL_RenderFillRect(r_, &v);
    }
}

void Renderer::draw(const Scene& scene, const Scene* over) {
    ++frame_;
    stats_ = {};
    int ow = 0, oh = 0;
    SDL_GetRendererOutputSize(r_, &ow, &oh);
    // The canvas the scene is laid out for; on a screen of its shape it
    // fills the output.
    fit_ = fitCanvas(ow, oh, scene.canvasSize());
    text_.setBudget(static_cast<size_t>(std::max(ow, 0)) * static_cast<size_t>(std::max(oh, 0)) * 4);
    SDL_RenderSetViewport(r_, nullptr);
    SDL_RenderSetClipRect(r_, nullptr);
    const DrawList list = buildDrawList(scene);
    std::optional<DrawList> top;
    if (over != nullptr) top = buildDrawList(*over);
    ahead_->soon.clear();
    paintMissingAhead(list, top ? &*top : nullptr);
    const int uploadsBefore = uploads_, textsBefore = text_.rasterisations();
    const DrawItem* cover = nullptr;
    if (leaveOutHidden_ && fit_.w > 0 && fit_.h > 0) cover = lastCover(list, top ? &*top : nullptr);
    if (cover != nullptr) keepHidden();
    // With no bars to show, one clear in the background colour does for both.
    const bool bars = fit_.w != ow || fit_.h != oh;
    const Color bg = list.background;
    if (bars)
        SDL_SetRenderDrawColor(r_, kBars.r, kBars.g, kBars.b, 255);
    else
        SDL_SetRenderDrawColor(r_, to8(bg.r), to8(bg.g), to8(bg.b), 255);
    SDL_RenderClear(r_);
    if (fit_.w <= 0 || fit_.h <= 0) return;

    SDL_Rect clip{fit_.x, fit_.y, fit_.w, fit_.h};
    SDL_RenderSetClipRect(r_, &clip);
    ground_->flat.setBounds(clip);
    ground_->flat.setTarget(spanFill_ ? drawSurface() : nullptr);
    // Where the scenery hides the sky, in output pixels.
    float skyHiddenFrom = 1e30f;
    if (list.hasCamera && list.view.h > 0.0f && list.backgroundHiddenBelow > list.view.y - list.view.h) {
        const float canvasY =
            (list.view.y + list.view.h - list.backgroundHiddenBelow) / list.view.h * list.canvasSize.y;
        skyHiddenFrom = static_cast<float>(fit_.y) + canvasY * fit_.scaleY;
    }
    // Under a cover, from it on.
    bool shown = cover == nullptr;
    if (shown) {
        drawBackground(list.background, bars, list.hasCamera && !list.world.empty(), skyHiddenFrom);
        for (const DrawItem& it : list.world) drawItem(it);
    }
    auto drawCanvases = [&](const DrawList& l) {
        for (const auto& g : l.canvases)
            for (const DrawItem& it : g) {
                shown = shown || &it == cover;
                if (shown) drawItem(it);
            }
    };
    drawCanvases(list);
    if (top) drawCanvases(*top);
    flushMeshes();
    SDL_RenderSetClipRect(r_, nullptr);
    // Nothing is made ahead until the frames have settled: a frame that made
    // pictures or labels of its own (a scene's first, a panel's) is busy
    // enough.
    const bool madeHere = uploads_ != uploadsBefore || text_.rasterisations() != textsBefore;
    quietFrames_ = madeHere ? 0 : quietFrames_ + 1;
    makeAhead(scene);
    text_.endFrame();
    evict();
}

const DrawItem* Renderer::lastCover(const DrawList& list, const DrawList* over) {
    // From the top down, so that no picture under the cover is looked at.
    auto look = [&](const DrawList& l) -> const DrawItem* {
        for (auto g = l.canvases.rbegin(); g != l.canvases.rend(); ++g)
            for (auto it = g->rbegin(); it != g->rend(); ++it)
                if (coversCanvas(*it)) return &*it;
        return nullptr;
    };
    const DrawItem* cover = over != nullptr ? look(*over) : nullptr;
    return cover != nullptr ? cover : look(list);
}

bool Renderer::coversCanvas(const DrawItem& it) {
    if (it.kind != DrawItem::Kind::Image) return false;
    const std::optional<PlacedImage> p = placeImage(it);
    // Whole, upright and opaque as drawn, the picture's every pixel replaces
    // what was there (drawImage copies an opaque texture unblended).
    if (!p || !p->upright || p->fill < 1.0f || p->color.a < 1.0f) return false;
    const float left = p->centre.x - p->wPx * 0.5f, top = p->centre.y - p->hPx * 0.5f;
    const float right = left + p->wPx, bottom = top + p->hPx;
    // Within a pixel of the canvas's edges before a texture is looked at.
    if (left > fit_.x + 1.0f || top > fit_.y + 1.0f || right < fit_.x + fit_.w - 1.0f ||
        bottom < fit_.y + fit_.h - 1.0f)
        return false;
    const std::optional<SpriteRequest> wanted = spriteRequestOf(it, fit_);
    if (!wanted) return false;
    const Cached* tex = sprite(wanted->name, wanted->width, wanted->height);
    if (tex == nullptr || !tex->opaque) return false;
    auto contains = [&](float x, float y, float w, float h) {
        return x <= fit_.x && y <= fit_.y && x + w >= fit_.x + fit_.w && y + h >= fit_.y + fit_.h;
    };
    const SDL_Rect d = copiedRect(tex->width, tex->height, p->centre.x, p->centre.y, p->wPx, p->hPx);
    // A scaled copy is handed over in fractions of a pixel too.
    return contains(static_cast<float>(d.x), static_cast<float>(d.y), static_cast<float>(d.w),
                    static_cast<float>(d.h)) &&
           (atOwnSize(tex->width, tex->height, p->wPx, p->hPx) || contains(left, top, p->wPx, p->hPx));
}

void Renderer::keepHidden() {
    for (auto& [_, c] : textures_)
        if (c.lastUsed == frame_ - 1) c.lastUsed = frame_;
    for (auto& [_, c] : panels_)
        if (c.lastUsed == frame_ - 1) c.lastUsed = frame_;
    text_.keepLastFrame();
}

void Renderer::listAhead(const Scene& scene) {
    Ahead& a = *ahead_;
    a.listed = true;
    a.listedAt = frame_;
    a.outW = fit_.w;
    a.outH = fit_.h;
    const DrawList later = buildDrawList(scene, DrawParts::ShownLater);
    std::vector<Ahead::Picture> pictures;
    std::vector<Ahead::Text> texts;
    auto addPicture = [&](Ahead::Picture p) {
        for (const Ahead::Picture& q : pictures)
            if (q.card == p.card && (p.card ? q.cardKey == p.cardKey : q.sprite == p.sprite)) return;
        pictures.push_back(std::move(p));
    };
    auto addSprite = [&](const std::string& name, int w, int h) {
        if (!sprites_.has(name)) return;
        SpriteLibrary::clampSize(w, h);
        Ahead::Picture p;
        p.sprite = std::make_tuple(name, w, h);
        p.bytes = static_cast<size_t>(w) * static_cast<size_t>(h) * 4;
        addPicture(std::move(p));
    };
    for (const auto& g : later.canvases)
        for (const DrawItem& it : g) {
            const ShownLater* also = it.component != nullptr ? it.component->object().get<ShownLater>() : nullptr;
            if (it.kind == DrawItem::Kind::Image) {
                const std::optional<SpriteRequest> r = spriteRequestOf(it, fit_, true);
                if (!r) continue;
                addSprite(r->name, r->width, r->height);
                if (also != nullptr)
                    for (const std::string& name : also->pictures) addSprite(name, r->width, r->height);
            } else if (it.kind == DrawItem::Kind::Panel) {
                const auto* pn = static_cast<const UiPanel*>(it.component);
                if (pn->color.a <= 0.003f) continue;
                const float base = it.baseScale * fit_.scale();
                Ahead::Picture p;
                p.card = true;
                p.w = roundPx(pn->size.x * base);
                p.h = roundPx(pn->size.y * base);
                p.fill = {pn->color.r * it.tint.r, pn->color.g * it.tint.g, pn->color.b * it.tint.b, pn->color.a};
                p.rim = pn->outline;
                p.radius = pn->cornerRadius * base;
                p.scale = base;
                // A square-cornered card with no rim over the whole canvas is
                // drawn as geometry (drawPanel): nothing to make.
                if (pn->cornerRadius <= 0.0f && pn->outline.a <= 0.0f && p.w >= fit_.w && p.h >= fit_.h) continue;
                p.cardKey = cardKey(p.w, p.h, p.fill, p.rim, p.radius, p.scale);
                const int m = cardMargin(base);
                p.bytes = static_cast<size_t>(p.w + 2 * m) * static_cast<size_t>(p.h + 2 * m) * 4;
                addPicture(std::move(p));
            } else if (it.kind == DrawItem::Kind::Text) {
                const auto* t = static_cast<const UiText*>(it.component);
                const float base = it.baseScale * fit_.scale();
                Color c = times(t->color, it.tint);
                auto addText = [&](const std::string& text) {
                    if (text.empty()) return;
                    Ahead::Text x;
                    x.text = text;
                    x.fontPx = roundPx(t->fontSize * base);
                    x.box = t->size * base;
                    x.color = c;
                    x.outline = t->outline;
                    x.wrap = t->wrap;
                    x.readout = c.a >= 0.999f;
                    x.align = t->align;
                    // Already made in an earlier list: kept as it was.
                    for (const Ahead::Text& old : a.texts)
                        if (old.made && old.text == x.text && old.fontPx == x.fontPx && old.box == x.box &&
                            pack(old.color) == pack(x.color) && old.outline == x.outline && old.align == x.align)
                            x = old;
                    for (const Ahead::Text& y : texts)
                        if (y.text == x.text && y.fontPx == x.fontPx && y.box == x.box &&
                            pack(y.color) == pack(x.color) && y.outline == x.outline && y.align == x.align)
                            return;
                    texts.push_back(std::move(x));
                };
                addText(t->text);
                if (also != nullptr)
                    for (const std::string& text : also->texts) addText(text);
            }
        }
    a.pictures = std::move(pictures);
    a.texts = std::move(texts);
}

void Renderer::makeAhead(const Scene& scene) {
    Ahead& a = *ahead_;
    if (!kThreadsAvailable || fit_.w <= 0 || fit_.h <= 0) return;
    if (!a.listed || frame_ - a.listedAt >= kAheadListEvery || a.outW != fit_.w || a.outH != fit_.h) listAhead(scene);

    // A finished picture goes into a texture, a band of rows a frame.
    bool uploaded = false;
    if (!a.uploading && a.job.valid() && a.job.wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
        a.uploading = a.job.get();
        a.uploadOf = a.jobOf;
        a.rowsDone = 0;
        const Ahead::Picture& p = a.uploadOf;
        const bool have = p.card ? panels_.count(p.cardKey) > 0 : textures_.count(p.sprite) > 0;
        if (a.uploading && !have)
            a.texture = SDL_CreateTexture(r_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, a.uploading->width,
                                          a.uploading->height);
        if (a.texture == nullptr) a.uploading.reset();
    }
    if (a.uploading) {
        const Bitmap& b = *a.uploading;
        const int rows = std::clamp(static_cast<int>(kUploadPixels / static_cast<size_t>(b.width)), 1, b.height);
        const int n = std::min(rows, b.height - a.rowsDone);
        const SDL_Rect band{0, a.rowsDone, b.width, n};
        SDL_UpdateTexture(a.texture, &band, b.pixels.data() + static_cast<size_t>(a.rowsDone) * b.width, b.width * 4);
        a.rowsDone += n;
        uploaded = true;
        if (a.rowsDone >= b.height) {
            const Cached c = finishTexture(a.texture, b.pixels, b.width, b.height);
            a.texture = nullptr;
            textureBytes_ += bytesOf(c);
            const Ahead::Picture& p = a.uploadOf;
            if (p.card) {
                panels_.emplace(p.cardKey, c);
            } else {
                Cached& made = textures_.emplace(p.sprite, c).first->second;
                if (p.turned && turnInOnePass_ && drawSurface() != nullptr) {
                    made.turned = std::make_shared<TurnedPicture>(b.pixels.data(), b.width, b.height);
                    textureBytes_ += made.turned->bytes();
                }
            }
            a.uploading.reset();
        }
    }

    const bool settled = quietFrames_ >= kSettledFrames;
    // What is made is kept while it is still listed; the next missing one
    // that fits the budget goes to the worker.
    a.keptBytes = 0;
    const Ahead::Picture* next = nullptr;
    for (const Ahead::Picture& p : a.pictures) {
        Cached* c = nullptr;
        if (p.card) {
            if (auto it = panels_.find(p.cardKey); it != panels_.end()) c = &it->second;
        } else if (auto it = textures_.find(p.sprite); it != textures_.end()) {
            c = &it->second;
        }
        if (c != nullptr) {
            c->lastUsed = frame_;
            a.keptBytes += bytesOf(*c);
        } else if (next == nullptr) {
            next = &p;
        }
    }
    // The first missing one that fits in what the budget leaves.
    if (next != nullptr && a.keptBytes + next->bytes > aheadBudget()) {
        next = nullptr;
        for (const Ahead::Picture& p : a.pictures) {
            const bool have = p.card ? panels_.count(p.cardKey) > 0 : textures_.count(p.sprite) > 0;
            if (!have && a.keptBytes + p.bytes <= aheadBudget()) {
                next = &p;
                break;
            }
        }
    }
    const Ahead::Picture* const later = next;
    const Ahead::Picture* soon = nullptr;
    int soonMissing = 0;
    for (const Ahead::Picture& p : a.soon)
        if (textures_.count(p.sprite) == 0) {
            if (soon == nullptr) soon = &p;
            ++soonMissing;
        }
    if (soon != nullptr) next = soon;
    if ((settled || soon != nullptr) && !a.job.valid() && next != nullptr) {
        a.jobOf = *next;
        const Ahead::Picture p = *next;
        SpriteLibrary* lib = &sprites_;
        a.job = std::async(std::launch::async, [p, lib]() -> std::shared_ptr<const Bitmap> {
            // Behind the drawing: on two cores a painter at the same priority
            // slowed the frames it ran beside.
            lowerThisThreadsPriority();
            if (p.card) return std::make_shared<Bitmap>(paintCard(p.w, p.h, p.fill, p.rim, p.radius, p.scale));
            return lib->paintApart(std::get<0>(p.sprite), std::get<1>(p.sprite), std::get<2>(p.sprite));
        });
    }

    a.waiting = soonMissing + (later != nullptr) + a.job.valid() + (a.uploading != nullptr);
    // Labels: those made are kept (a look-up each), one more is made a frame,
    // not in the frame a texture was made.
    bool rasterised = uploaded || !settled;
    for (Ahead::Text& t : a.texts) {
        if (!t.made) {
            ++a.waiting;
            if (rasterised) continue;
            --a.waiting;
            rasterised = true;
            t.made = true;
            if (t.wrap) {
                const WrappedText& w = wrapped(t.text, t.outline, t.fontPx, t.box);
                t.shown = w.text;
                t.px = w.pixelSize;
            } else {
                t.shown = t.text;
                t.px = text_.fittingSize(t.text, t.fontPx, t.outline, t.box.x);
            }
            t.readout = t.readout && text_.layout(t.shown, t.px, t.outline) != nullptr;
        }
        // A read-out fading in is drawn whole, then from its runs; its
        // figures change, so every digit is made too. The size it fits at
        // is kept as well, as drawing it looks that up first.
        text_.get(t.shown, t.px, t.color, t.outline, t.align);
        if (!t.wrap) text_.fittingSize(t.text, t.fontPx, t.outline, t.box.x);
        if (t.readout) {
            for (const char* d : kDigits) text_.run(d, t.px, t.outline);
            if (const TextCache::Layout* l = text_.layout(t.shown, t.px, t.outline))
                for (const auto& [run, x] : l->runs) text_.run(run, t.px, t.outline);
        }
    }
}

size_t Renderer::aheadBudget() const {
    const size_t screen = static_cast<size_t>(std::max(fit_.w, 0)) * static_cast<size_t>(std::max(fit_.h, 0)) * 4;
    return std::max(kMinTextureBudgetBytes, kScreensAhead * screen);
}

size_t Renderer::aheadBytes() const { return ahead_->keptBytes; }

int Renderer::aheadWaiting() const { return ahead_->waiting; }

void Renderer::paintMissingAhead(const DrawList& list, const DrawList* over) {
    std::vector<SpriteRequest> missing;
    auto look = [&](const std::vector<DrawItem>& items) {
        for (const DrawItem& it : items) {
            std::optional<SpriteRequest> r = spriteRequestOf(it, fit_);
            if (!r || outOfSight(it, fit_)) continue;
            SpriteLibrary::clampSize(r->width, r->height);
            if (textures_.count(std::make_tuple(r->name, r->width, r->height)) == 0) missing.push_back(std::move(*r));
        }
    };
    look(list.world);
    for (const auto& g : list.canvases) look(g);
    if (over != nullptr)
        for (const auto& g : over->canvases) look(g);
    // One alone is painted where it is drawn, as fast.
    if (missing.size() > 1) sprites_.paintAhead(missing);
}

void Renderer::evict() {
    shrinkToBudget();
    // Memory let go of since the last release goes back to the system, at
    // most twice a second.
    if (frame_ % 30 == 0 && releasedBytes_ >= kReleaseAfterBytes) {
        releaseFreedMemory();
        releasedBytes_ = 0;
    }
    if (frame_ % 120 != 0) return;
    auto sweep = [this](auto& cache) {
        for (auto it = cache.begin(); it != cache.end();) {
            if (frame_ - it->second.lastUsed > kKeepFrames) {
                textureBytes_ -= bytesOf(it->second);
                releasedBytes_ += bytesOf(it->second);
                SDL_DestroyTexture(it->second.texture);
                it = cache.erase(it);
            } else {
                ++it;
            }
        }
    };
    sweep(textures_);
    sweep(panels_);
}

size_t Renderer::textureBudget() const {
    const size_t screen = static_cast<size_t>(std::max(fit_.w, 0)) * static_cast<size_t>(std::max(fit_.h, 0)) * 4;
    return std::max(kMinTextureBudgetBytes, kScreensKept * screen);
}

void Renderer::shrinkToBudget() {
    // What is kept for what may show later is stamped as used every frame
    // and counted apart.
    const size_t budget = textureBudget() + ahead_->keptBytes;
    if (textureBytes_ <= budget) return;
    // Oldest first, over both caches; what this frame drew is not a candidate.
    struct Candidate {
        int lastUsed;
        bool panel;
        const void* key;
    };
    std::vector<Candidate> old;
    for (auto& [k, c] : textures_)
        if (c.lastUsed < frame_) old.push_back({c.lastUsed, false, &k});
    for (auto& [k, c] : panels_)
        if (c.lastUsed < frame_) old.push_back({c.lastUsed, true, &k});
    std::sort(old.begin(), old.end(), [](const Candidate& a, const Candidate& b) { return a.lastUsed < b.lastUsed; });
    for (const Candidate& c : old) {
        if (textureBytes_ <= budget) break;
        auto drop = [this](auto& cache, const auto& key) {
            auto it = cache.find(key);
            textureBytes_ -= bytesOf(it->second);
            releasedBytes_ += bytesOf(it->second);
            SDL_DestroyTexture(it->second.texture);
            cache.erase(it);
        };
        if (c.panel)
            drop(panels_, *static_cast<const decltype(panels_)::key_type*>(c.key));
        else
            drop(textures_, *static_cast<const decltype(textures_)::key_type*>(c.key));
    }
}

void Renderer::setFillRectangles(bool on) { ground_->flat.setRectangles(on); }

SDL_Surface* Renderer::softwareTarget() const {
    if (!software_) return nullptr;
    if (target_ != nullptr) return target_;
    // A window's software renderer draws into the window's surface, made
    // again when the window changes size: asked for each frame.
    SDL_Window* w = SDL_RenderGetWindow(r_);
    float sx = 1.0f, sy = 1.0f;
    SDL_RenderGetScale(r_, &sx, &sy);
    return w != nullptr && sx == 1.0f && sy == 1.0f ? SDL_GetWindowSurface(w) : nullptr;
}

void Renderer::flushMeshes() { ground_->flat.flush(r_, stats_); }

bool Renderer::leftOutOfSight(const DrawItem& it) {
    if (!outOfSight(it, fit_)) return false;
    std::optional<SpriteRequest> r = spriteRequestOf(it, fit_);
    if (!r || !sprites_.has(r->name)) return true;
    SpriteLibrary::clampSize(r->width, r->height);
    auto key = std::make_tuple(r->name, r->width, r->height);
    if (auto found = textures_.find(key); found != textures_.end()) {
        found->second.lastUsed = frame_;
        return true;
    }
    for (const Ahead::Picture& p : ahead_->soon)
        if (p.sprite == key) return true;
    Ahead::Picture p;
    p.sprite = std::move(key);
    p.bytes = static_cast<size_t>(r->width) * static_cast<size_t>(r->height) * 4;
    const std::optional<PlacedImage> placed = placeImage(it);
    p.turned = placed && !placed->upright;
    ahead_->soon.push_back(std::move(p));
    return true;
}

void Renderer::drawItem(const DrawItem& it) {
    if (leftOutOfSight(it)) return;
    if (it.kind != DrawItem::Kind::Polygon && it.kind != DrawItem::Kind::Terrain) flushMeshes();
    switch (it.kind) {
        case DrawItem::Kind::Image:
            drawImage(it);
            break;
        case DrawItem::Kind::Text:
            drawText(it);
            break;
        case DrawItem::Kind::Panel:
            drawPanel(it);
            break;
        case DrawItem::Kind::Polygon:
            drawPolygon(it);
            break;
        case DrawItem::Kind::Particles:
            drawParticles(it);
            break;
        case DrawItem::Kind::Emitter:
            drawEmitter(it);
            break;
        case DrawItem::Kind::Terrain:
            drawTerrain(r_, toOutput(it), it, fit_, ground_->verts, ground_->idx, ground_->flat, stats_);
            break;
        case DrawItem::Kind::Button:
            break;
    }
}

std::optional<Renderer::PlacedImage> Renderer::placeImage(const DrawItem& it) const {
    const auto* im = static_cast<const UiImage*>(it.component);
    PlacedImage p;
    p.color = times(im->color, it.tint);
    p.color.a *= it.alpha;
    if (p.color.a <= 0.003f) return std::nullopt;
    p.fill = im->fillMethod == FillMethod::None ? 1.0f : im->fillAmount();
    if (p.fill <= 0.0f) return std::nullopt;

    const Affine m = toOutput(it);
    p.centre = {m.tx, m.ty};
    const float down = it.world ? -1.0f : 1.0f;
    p.ux = {m.a * im->size.x, m.c * im->size.x};
    p.uy = {m.b * down * im->size.y, m.d * down * im->size.y};
    p.wPx = p.ux.length();
    p.hPx = p.uy.length();
    if (p.wPx < 0.5f || p.hPx < 0.5f) return std::nullopt;
    p.angle = radToDeg(std::atan2(p.ux.y, p.ux.x));
    p.mirrored = p.ux.x * p.uy.y - p.ux.y * p.uy.x < 0.0f;
    p.upright = std::fabs(p.angle) < 0.05f && !p.mirrored;
    return p;
}

void Renderer::drawImage(const DrawItem& it) {
    const auto* im = static_cast<const UiImage*>(it.component);
    const std::optional<PlacedImage> placed = placeImage(it);
    if (!placed) return;
    const Color c = placed->color;
    const float fill = placed->fill;
    const Vec2 centre = placed->centre, ux = placed->ux, uy = placed->uy;
    const float wPx = placed->wPx, hPx = placed->hPx, angle = placed->angle;
    const bool mirrored = placed->mirrored, upright = placed->upright;

    // The part shown, in the image's own 0..1 square (v down).
    float u0 = 0, u1 = 1, v0 = 0, v1 = 1;
    if (im->fillMethod == FillMethod::Horizontal) u1 = fill;
    if (im->fillMethod == FillMethod::Vertical) v0 = 1.0f - fill;
    const bool radial = im->fillMethod == FillMethod::Radial && fill < 1.0f;
    const bool turnedWhole = !upright && !radial && u1 == 1 && v0 == 0;

    const Cached* tex = nullptr;
    if (const std::optional<SpriteRequest> wanted = spriteRequestOf(it, fit_))
        tex = sprite(wanted->name, wanted->width, wanted->height, turnedWhole);
    if (tex != nullptr) {
        SDL_SetTextureColorMod(tex->texture, to8(c.r), to8(c.g), to8(c.b));
        SDL_SetTextureAlphaMod(tex->texture, to8(c.a));
        if (tex->opaque) SDL_SetTextureBlendMode(tex->texture, c.a < 1.0f ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    }

    if (upright && !radial) {
        const SDL_FRect dst{centre.x - wPx * 0.5f + u0 * wPx, centre.y - hPx * 0.5f + v0 * hPx, (u1 - u0) * wPx,
                            (v1 - v0) * hPx};
        if (tex != nullptr) {
            const SDL_Rect src{static_cast<int>(u0 * tex->width), static_cast<int>(v0 * tex->height),
                               std::max(1, static_cast<int>(std::lround((u1 - u0) * tex->width))),
                               std::max(1, static_cast<int>(std::lround((v1 - v0) * tex->height)))};
            const bool whole = u0 == 0 && v0 == 0 && u1 == 1 && v1 == 1;
            copy(tex->texture, whole ? nullptr : &src, src.w, src.h, dst.x + dst.w * 0.5f, dst.y + dst.h * 0.5f, dst.w,
                 dst.h);
        } else {
            SDL_SetRenderDrawBlendMode(r_, c.a >= 1.0f ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
            SDL_SetRenderDrawColor(r_, to8(c.r), to8(c.g), to8(c.b), to8(c.a));
            SDL_RenderFillRectF(r_, &dst);
        }
        return;
    }
    if (turnedWhole && tex != nullptr) {
        const SDL_FRect dst{centre.x - wPx * 0.5f, centre.y - hPx * 0.5f, wPx, hPx};
        turnedCopy(tex->texture, tex->turned.get(), dst, angle, mirrored);
        return;
    }

    // Turned or partly filled: a textured (or flat) mesh over the shown part.
    std::vector<Vec2> uv;
    std::vector<int> idx;
    if (radial) {
        // A fan clockwise from the top, with the square's corners kept exact.
        std::vector<float> turns{0.0f};
        for (float t = 1.0f / 32.0f; t < fill; t += 1.0f / 32.0f) turns.push_back(t);
        for (float corner : {0.125f, 0.375f, 0.625f, 0.875f})
            if (corner < fill) turns.push_back(corner);
        turns.push_back(fill);
        std::sort(turns.begin(), turns.end());
        uv.push_back({0.5f, 0.5f});
        for (float t : turns) uv.push_back(squareEdge(t));
        for (int i = 1; i + 1 < static_cast<int>(uv.size()); ++i) idx.insert(idx.end(), {0, i, i + 1});
    } else {
        uv = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
        idx = {0, 1, 2, 0, 2, 3};
    }
    std::vector<SDL_Vertex> verts;
    verts.reserve(uv.size());
    const SDL_Color vc = tex != nullptr ? SDL_Color{255, 255, 255, 255} : sdlColor(c);
    if (tex != nullptr) {
        // Vertex colours carry the tint on a mesh.
        SDL_SetTextureColorMod(tex->texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(tex->texture, 255);
    }
    const SDL_Color tint = tex != nullptr ? sdlColor(c) : vc;
    for (Vec2 p : uv) {
        const Vec2 q = centre + ux * (p.x - 0.5f) + uy * (p.y - 0.5f);
        verts.push_back({{q.x, q.y}, tint, {p.x, p.y}});
    }
    ++stats_.meshes;
    SDL_RenderGeometry(r_, tex != nullptr ? tex->texture : nullptr, verts.data(), static_cast<int>(verts.size()),
                       idx.data(), static_cast<int>(idx.size()));
}

void Renderer::drawText(const DrawItem& it) {
    const auto* t = static_cast<const UiText*>(it.component);
    if (t->text.empty()) return;
    Color c = times(t->color, it.tint);
    c.a *= it.alpha;
    if (c.a <= 0.003f) return;
    const float base = it.baseScale * fit_.scale();
    // Too wide for its box: made at the size that fits, which is sharper and
    // cheaper to draw than squeezing the picture every frame; a wrapping label
    // goes onto more lines first.
    const std::string* shown = &t->text;
    int px = 0;
    if (t->wrap) {
        const WrappedText& w = wrapped(*t, roundPx(t->fontSize * base), t->size * base);
        shown = &w.text;
        px = w.pixelSize;
    } else {
        px = text_.fittingSize(t->text, roundPx(t->fontSize * base), t->outline, t->size.x * base);
    }

    const Affine m = toOutput(it);
    const float down = it.world ? -1.0f : 1.0f;
    const Vec2 ax{m.a, m.c};
    const Vec2 ay{m.b * down, m.d * down};
    const float lx = ax.length(), ly = ay.length();
    if (lx <= 0.0f || ly <= 0.0f) return;
    const float angle = radToDeg(std::atan2(ax.y, ax.x));
    const bool upright = std::fabs(angle) < 0.05f;
    // A read-out is drawn from runs made once; any other label is one picture.
    // So is a fading one: the runs' fills would let their rims show through.
    const TextCache::Layout* readout = upright && c.a >= 0.999f ? text_.layout(*shown, px, t->outline) : nullptr;
    const TextCache::Picture* pic = readout != nullptr ? nullptr : text_.get(*shown, px, c, t->outline, t->align);
    if (readout == nullptr && pic == nullptr) return;
    const int picW = readout != nullptr ? readout->width : pic->width;
    const int picH = readout != nullptr ? readout->height : pic->height;

    const float boxW = t->size.x * lx, boxH = t->size.y * ly;
    // The picture was made for the unanimated size; a popping label scales it.
    float k = lx / std::max(base, 1e-6f);
    float w = picW * k, h = picH * k;
    if (w > boxW * 1.001f && boxW > 0.0f) k *= boxW / w;
    if (h * (boxW > 0.0f ? 1.0f : 0.0f) > boxH * 1.6f) k *= boxH * 1.6f / h;
    w = picW * k;
    h = picH * k;

    // Offset from the box centre along the text's own x axis.
    float along = 0.0f;
    if (t->align == TextAlign::Left) along = (w - boxW) * 0.5f;
    if (t->align == TextAlign::Right) along = (boxW - w) * 0.5f;
    const Vec2 dir = ax * (1.0f / lx);
    const Vec2 centre = Vec2{m.tx, m.ty} + dir * along;
    if (readout != nullptr) {
        drawReadout(*readout, px, t->outline, c, centre.x - w * 0.5f, centre.y - h * 0.5f, k);
        return;
    }
    SDL_SetTextureColorMod(pic->texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(pic->texture, to8(c.a));
    const SDL_FRect dst{centre.x - w * 0.5f, centre.y - h * 0.5f, w, h};
    if (upright)
        copy(pic->texture, nullptr, pic->width, pic->height, centre.x, centre.y, w, h);
    else
        turnedCopy(pic->texture, nullptr, dst, angle, false);
}

// The runs laid along the line as the whole picture would have them: every
// rim's soft shadow first, then every rim, then the fills in the label's
// colour, so that no run's rim covers its neighbour's fill.
void Renderer::drawReadout(const TextCache::Layout& l, int px, bool outline, Color c, float left, float top, float k) {
    runs_.clear();
    for (const auto& [text, x] : l.runs) {
        const TextCache::Run* r = text_.run(text, px, outline);
        if (r == nullptr) return;
        runs_.push_back(r);
    }
    auto place = [&](const TextCache::Picture& p, float x, float y, SDL_Color tint) {
        SDL_SetTextureColorMod(p.texture, tint.r, tint.g, tint.b);
        SDL_SetTextureAlphaMod(p.texture, tint.a);
        const float w = p.width * k, h = p.height * k;
        copy(p.texture, nullptr, p.width, p.height, left + x * k + w * 0.5f, top + y * k + h * 0.5f, w, h);
    };
    if (outline) {
        const SDL_Color shadow{255, 255, 255, to8(c.a * (110.0f / 255.0f))};
        for (size_t i = 0; i < runs_.size(); ++i)
            place(runs_[i]->rim, static_cast<float>(l.runs[i].second), static_cast<float>(l.drop), shadow);
        for (size_t i = 0; i < runs_.size(); ++i)
            place(runs_[i]->rim, static_cast<float>(l.runs[i].second), 0.0f, {255, 255, 255, to8(c.a)});
    }
    const SDL_Color fill{to8(c.r), to8(c.g), to8(c.b), to8(c.a)};
    for (size_t i = 0; i < runs_.size(); ++i)
        place(runs_[i]->fill, static_cast<float>(l.runs[i].second + l.rim), static_cast<float>(l.rim), fill);
}

const Renderer::WrappedText& Renderer::wrapped(const UiText& t, int px, Vec2 box) {
    return wrapped(t.text, t.outline, px, box);
}

const Renderer::WrappedText& Renderer::wrapped(const std::string& text, bool outline, int px, Vec2 box) {
    auto key = std::make_tuple(text, px, static_cast<int>(box.x), static_cast<int>(box.y), outline);
    if (auto found = wrapped_.find(key); found != wrapped_.end()) return found->second;
    if (wrapped_.size() > 256) wrapped_.clear();  // texts that change every frame
    const rl::WrappedText w = wrapToBox(
        text, px, box.x, box.y, [&](const std::string& line, int size) { return text_.lineWidth(line, size, outline); },
        [&](int size) { return static_cast<float>(text_.lineSkip(size)); });
    return wrapped_.emplace(std::move(key), WrappedText{w.joined(), w.pixelSize}).first->second;
}

void Renderer::drawPanel(const DrawItem& it) {
    const auto* p = static_cast<const UiPanel*>(it.component);
    const float alpha = it.alpha * it.tint.a;
    if (p->dimBackground) {
        SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(r_, 4, 6, 14, to8(0.55f * alpha));
        SDL_Rect v{fit_.x, fit_.y, fit_.w, fit_.h};
        SDL_RenderFillRect(r_, &v);
    }
    if (p->color.a * alpha <= 0.003f) return;
    const float base = it.baseScale * fit_.scale();
    const int pw = roundPx(p->size.x * base), ph = roundPx(p->size.y * base);
    const Color fill{p->color.r * it.tint.r, p->color.g * it.tint.g, p->color.b * it.tint.b, p->color.a};
    const Affine m = toOutput(it);
    const Vec2 ax{m.a, m.c};
    const float k = ax.length() / std::max(base, 1e-6f);
    // A square-cornered card with no rim over the whole canvas (a full-screen
    // backdrop) shows none of its shadow: it is drawn as flat geometry in the
    // card's shading instead of a picture larger than the screen, which took
    // tens of milliseconds to paint the first time it was shown.
    const float bodyW = static_cast<float>(pw) * k, bodyH = static_cast<float>(ph) * k;
    const bool upright = std::fabs(radToDeg(std::atan2(ax.y, ax.x))) < 0.05f;
    if (p->cornerRadius <= 0.0f && p->outline.a <= 0.0f && upright && m.tx - bodyW * 0.5f <= fit_.x &&
        m.tx + bodyW * 0.5f >= fit_.x + fit_.w && m.ty - bodyH * 0.5f <= fit_.y &&
        m.ty + bodyH * 0.5f >= fit_.y + fit_.h) {
        drawFlatCard(fill, alpha, m.tx - bodyW * 0.5f, m.ty - bodyH * 0.5f, bodyW, bodyH);
        return;
    }
    const Cached* card = panelCard(pw, ph, fill, p->outline, p->cornerRadius * base, base);
    if (card == nullptr) return;
    const float w = card->width * k, h = card->height * k;
    SDL_SetTextureColorMod(card->texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(card->texture, to8(alpha));
    const SDL_FRect dst{m.tx - w * 0.5f, m.ty - h * 0.5f, w, h};
    const float angle = radToDeg(std::atan2(ax.y, ax.x));
    if (std::fabs(angle) < 0.05f)
        copy(card->texture, nullptr, card->width, card->height, m.tx, m.ty, w, h);
    else
        turnedCopy(card->texture, nullptr, dst, angle, false);
}

void Renderer::drawFlatCard(Color fill, float alpha, float x, float y, float w, float h) {
    // The card's shading as panelCard paints it: lighter at the top, darker
    // at the bottom, and a faint light over its top 45 %.
    const Rgba body{fill.r, fill.g, fill.b, fill.a};
    auto at = [&](float t) {
        Rgba c =
            t <= 0.5f ? mix(lighten(body, 0.10f), body, t / 0.5f) : mix(body, darken(body, 0.10f), (t - 0.5f) / 0.5f);
        if (t < 0.45f) c = mix(c, {1, 1, 1, c.a}, 0.07f * (1.0f - t / 0.45f));
        return SDL_Color{to8(c.r), to8(c.g), to8(c.b), to8(c.a * alpha)};
    };
    const float stops[] = {0.0f, 0.45f, 0.5f, 1.0f};
    SDL_Vertex v[8];
    for (int i = 0; i < 4; ++i) {
        const SDL_Color c = at(stops[i]);
        const float yy = y + h * stops[i];
        v[2 * i] = {{x, yy}, c, {0, 0}};
        v[2 * i + 1] = {{x + w, yy}, c, {0, 0}};
    }
    const int idx[] = {0, 1, 2, 1, 3, 2, 2, 3, 4, 3, 5, 4, 4, 5, 6, 5, 7, 6};
    SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(r_, nullptr, v, 8, idx, 18);
    ++stats_.meshes;
}

void Renderer::drawPolygon(const DrawItem& it) {
    const auto* p = static_cast<const PolygonShape*>(it.component);
    const auto& pts = p->points();
    if (pts.size() < 2) return;
    const Affine m = toOutput(it);
    std::vector<Vec2> out(pts.size());
    for (size_t i = 0; i < pts.size(); ++i) out[i] = m.apply(pts[i]);

    Color c = times(p->color, it.tint);
    c.a *= it.alpha;
    if (c.a > 0.003f && !p->triangles().empty()) {
        const SDL_Color vc = sdlColor(c);
        std::vector<SDL_Vertex> verts(out.size());
        for (size_t i = 0; i < out.size(); ++i) verts[i] = {{out[i].x, out[i].y}, vc, {0, 0}};
        // What lies in front hides the shape below a height: with the shape
        // upright that is a line across the output.
        float below = FlatMeshes::kNothingHidden;
        if (std::isfinite(p->hiddenBelow) && std::fabs(m.b) < 1e-6f && std::fabs(m.c) < 1e-6f && m.d < 0.0f)
            below = m.d * p->hiddenBelow + m.ty;
        ground_->flat.add(r_, verts.data(), static_cast<int>(verts.size()), p->triangles().data(),
                          static_cast<int>(p->triangles().size()), vc.a != 255, stats_, below);
    }
    Color oc = times(p->outlineColor, it.tint);
    oc.a *= it.alpha;
    if (p->outlineWidth <= 0.0f || oc.a <= 0.003f) return;
    const float scale = std::sqrt(std::fabs(m.a * m.d - m.b * m.c));
    const float half = std::max(0.5f, p->outlineWidth * scale * 0.5f);
    const int n = static_cast<int>(out.size());
    const int edges = p->outlinePoints < 0 ? n : std::min(p->outlinePoints, n) - 1;
    std::vector<SDL_Vertex> verts;
    std::vector<int> idx;
    verts.reserve(static_cast<size_t>(std::max(edges, 0)) * 4);
    const SDL_Color vc = sdlColor(oc);
    for (int e = 0; e < edges; ++e) {
        const Vec2 a = out[e], b = out[(e + 1) % n];
        const Vec2 d = b - a;
        const float len = d.length();
        if (len < 1e-4f) continue;
        const Vec2 dir = d * (1.0f / len);
        const Vec2 nrm{-dir.y * half, dir.x * half};
        // Each piece runs on by half the width, which closes the joins.
        const Vec2 ext = dir * half;
        const int base = static_cast<int>(verts.size());
        for (Vec2 q : {a - ext + nrm, b + ext + nrm, b + ext - nrm, a - ext - nrm})
            verts.push_back({{q.x, q.y}, vc, {0, 0}});
        idx.insert(idx.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    ground_->flat.add(r_, verts.data(), static_cast<int>(verts.size()), idx.data(), static_cast<int>(idx.size()),
                      vc.a != 255, stats_);
}

void Renderer::drawParticles(const DrawItem& it) {
    const auto* anim = static_cast<const AnimController*>(it.component);
    const Affine m = toOutput(it);
    const float scale = std::sqrt(std::fabs(m.a * m.d - m.b * m.c));
    if (particle_.texture == nullptr) return;
    for (const DirtParticle& p : anim->particles()) {
        const float age = std::clamp(p.age / p.life, 0.0f, 1.0f);
        const float a = p.color.a * it.alpha * (1.0f - age) * (1.0f - age * 0.5f);
        if (a <= 0.01f) continue;
        const float size = p.size * (1.0f + 0.9f * age) * scale;
        const Vec2 q = m.apply(p.position);
        SDL_SetTextureColorMod(particle_.texture, to8(p.color.r), to8(p.color.g), to8(p.color.b));
        SDL_SetTextureAlphaMod(particle_.texture, to8(a));
        scaledCopy(particle_.texture, nullptr, particle_.width, particle_.height,
                   {q.x - size * 0.5f, q.y - size * 0.5f, size, size});
    }
}

void Renderer::drawEmitter(const DrawItem& it) {
    const auto* em = static_cast<const ParticleEmitter*>(it.component);
    if (particle_.texture == nullptr) return;
    const Affine m = toOutput(it);
    const float scale = std::sqrt(std::fabs(m.a * m.d - m.b * m.c));
    SDL_SetTextureBlendMode(particle_.texture, em->additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
    const Color a = em->startColor, b = em->endColor;
    for (const Particle& p : em->particles()) {
        const float t = std::clamp(p.age / p.life, 0.0f, 1.0f);
        const float alpha = (a.a + (b.a - a.a) * t) * it.alpha;
        if (alpha <= 0.01f) continue;
        const float size = p.size * (1.0f + (em->grow - 1.0f) * t) * scale;
        if (size < 0.5f) continue;
        const Vec2 q = m.apply(p.position);
        SDL_SetTextureColorMod(particle_.texture, to8((a.r + (b.r - a.r) * t) * p.shade),
                               to8((a.g + (b.g - a.g) * t) * p.shade), to8((a.b + (b.b - a.b) * t) * p.shade));
        SDL_SetTextureAlphaMod(particle_.texture, to8(alpha));
        float length = size;
        float angle = 0.0f;
        if (em->streak) {
            // Screen y runs down: the motion's angle on screen is the world's mirrored.
            const Vec2 v{m.a * p.velocity.x + m.b * p.velocity.y, m.c * p.velocity.x + m.d * p.velocity.y};
            length = std::max(size, v.length() * em->streakSeconds);
            angle = radToDeg(std::atan2(v.y, v.x));
        }
        const SDL_FRect dst{q.x - length * 0.5f, q.y - size * 0.5f, length, size};
        if (em->streak)
            turnedCopy(particle_.texture, particle_.turned.get(), dst, angle, false);
        else
            SDL_RenderCopyF(r_, particle_.texture, nullptr, &dst);
    }
    SDL_SetTextureBlendMode(particle_.texture, SDL_BLENDMODE_BLEND);
}

}  // namespace rl
