#include "platform/render/sdl/text_cache.hpp"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/log.hpp"

namespace rl {

namespace {
uint8_t to8(float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (true) {
        const size_t nl = text.find('\n', start);
        lines.push_back(text.substr(start, nl == std::string::npos ? std::string::npos : nl - start));
        if (nl == std::string::npos) break;
        start = nl + 1;
    }
    // A closing newline ("DEATH\n") adds no empty line below the text.
    while (lines.size() > 1 && lines.back().empty()) lines.pop_back();
    return lines;
}

SDL_Surface* blended(TTF_Font* f, const std::string& s, SDL_Color c) {
    // SDL_ttf refuses an empty string; an empty line is a blank line of text.
    SDL_Surface* out = TTF_RenderUTF8_Blended(f, s.empty() ? " " : s.c_str(), c);
    if (out != nullptr) SDL_SetSurfaceBlendMode(out, SDL_BLENDMODE_BLEND);
    return out;
}
}  // namespace

TextCache::TextCache(SDL_Renderer* renderer, Log& log) : renderer_(renderer), log_(log) {
    ttfReady_ = TTF_Init() == 0;
    if (!ttfReady_) log_.line(std::string("text: SDL_ttf failed to start: ") + TTF_GetError());
}

TextCache::~TextCache() {
    for (auto& [_, p] : pictures_) SDL_DestroyTexture(p.texture);
    for (auto& [_, f] : fonts_) TTF_CloseFont(f.font);
    if (ttfReady_) TTF_Quit();
}

TTF_Font* TextCache::font(int px) {
    if (!ttfReady_ || fontFailed_) return nullptr;
    if (auto it = fonts_.find(px); it != fonts_.end()) {
        it->second.lastUse = ++fontClock_;
        return it->second.font;
    }
    TTF_Font* f = TTF_OpenFont(kFontPath, px);
    if (f == nullptr) {
        fontFailed_ = true;  // one message, not one per frame
        log_.notice(std::string("text: cannot load the font ") + kFontPath + ": " + TTF_GetError());
        return nullptr;
    }
    TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
    // The size used longest ago makes room; no caller holds on to a font
    // across calls, so closing it is safe.
    if (fonts_.size() >= kMaxFonts) {
        auto oldest = fonts_.begin();
        for (auto it = fonts_.begin(); it != fonts_.end(); ++it)
            if (it->second.lastUse < oldest->second.lastUse) oldest = it;
        TTF_CloseFont(oldest->second.font);
        fonts_.erase(oldest);
    }
    fonts_.emplace(px, OpenFont{f, ++fontClock_});
    return f;
}

const TextCache::Picture* TextCache::get(const std::string& text, int px, Color color, bool outline, TextAlign align) {
    if (text.empty()) return nullptr;
    px = std::clamp(px, 4, 400);
    const uint32_t rgb = (uint32_t{to8(color.r)} << 16) | (uint32_t{to8(color.g)} << 8) | to8(color.b);
    Key key{text, px, rgb, outline, static_cast<int>(align)};
    if (auto it = pictures_.find(key); it != pictures_.end()) {
        it->second.lastUsed = frame_;
        return &it->second;
    }
    TTF_Font* f = font(px);
    if (f == nullptr) return nullptr;

    const SDL_Color fillColor{to8(color.r), to8(color.g), to8(color.b), 255};
    const SDL_Color rimColor{16, 20, 38, 255};
    const int rim = outline ? std::max(1, static_cast<int>(std::lround(px * 0.085f))) : 0;
    const int drop = outline ? std::max(1, static_cast<int>(std::lround(px * 0.07f))) : 0;

    // Each line on its own, so the rim and the fill line up on every line.
    struct Line {
        SDL_Surface* fill = nullptr;
        SDL_Surface* rim = nullptr;
    };
    std::vector<Line> lines;
    int width = 0, height = 0;
    const int skip = TTF_FontLineSkip(f);
    for (const std::string& s : splitLines(text)) {
        Line l;
        TTF_SetFontOutline(f, 0);
        l.fill = blended(f, s, fillColor);
        if (rim > 0) {
            TTF_SetFontOutline(f, rim);
            l.rim = blended(f, s, rimColor);
            TTF_SetFontOutline(f, 0);
        }
        if (l.fill == nullptr) continue;
        width = std::max(width, l.fill->w + 2 * rim);
        lines.push_back(l);
    }
    if (lines.empty()) return nullptr;
    height = skip * static_cast<int>(lines.size() - 1) + lines.back().fill->h + 2 * rim + drop;

    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    // Transparent pixels carry the colour their edges blend towards, so that
    // anti-aliased edges do not darken.
    const SDL_Color under = rim > 0 ? rimColor : fillColor;
    SDL_FillRect(out, nullptr, SDL_MapRGBA(out->format, under.r, under.g, under.b, 0));
    SDL_SetSurfaceBlendMode(out, SDL_BLENDMODE_BLEND);
    int y = 0;
    for (Line& l : lines) {
        const int lineW = l.fill->w + 2 * rim;
        const int x = align == TextAlign::Left ? 0 : align == TextAlign::Right ? width - lineW : (width - lineW) / 2;
        if (l.rim != nullptr) {
            // A soft drop shadow under the rim lifts the label off busy ground.
            SDL_SetSurfaceAlphaMod(l.rim, 110);
            SDL_Rect sh{x, y + drop, l.rim->w, l.rim->h};
            SDL_BlitSurface(l.rim, nullptr, out, &sh);
            SDL_SetSurfaceAlphaMod(l.rim, 255);
            SDL_Rect r{x, y, l.rim->w, l.rim->h};
            SDL_BlitSurface(l.rim, nullptr, out, &r);
        }
        SDL_Rect d{x + rim, y + rim, l.fill->w, l.fill->h};
        SDL_BlitSurface(l.fill, nullptr, out, &d);
        y += skip;
        SDL_FreeSurface(l.fill);
        if (l.rim != nullptr) SDL_FreeSurface(l.rim);
    }
    SDL_Texture* tex = SDL_CreateTextureFromSurface(renderer_, out);
    SDL_FreeSurface(out);
    if (tex == nullptr) return nullptr;
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
    ++rasterisations_;
    Picture p{tex, width, height, frame_};
    pictureBytes_ += static_cast<size_t>(width) * static_cast<size_t>(height) * 4;
    return &pictures_.emplace(std::move(key), p).first->second;
}

int TextCache::fittingSize(const std::string& text, int px, bool outline, float maxWidth) {
    px = std::clamp(px, 4, 400);
    if (text.empty() || maxWidth <= 0.0f) return px;
    const auto key = std::make_tuple(text, px, outline, static_cast<int>(maxWidth));
    if (auto it = fitted_.find(key); it != fitted_.end()) return it->second;
    auto width = [&](int size) {
        TTF_Font* f = font(size);
        if (f == nullptr) return 0;
        TTF_SetFontOutline(f, 0);
        int w = 0;
        for (const std::string& line : splitLines(text)) {
            int lw = 0, lh = 0;
            TTF_SizeUTF8(f, line.empty() ? " " : line.c_str(), &lw, &lh);
            w = std::max(w, lw);
        }
        return w + (outline ? 2 * std::max(1, static_cast<int>(std::lround(size * 0.085f))) : 0);
    };
    int size = px;
    const int w = width(size);
    if (w > maxWidth) {
        size = std::max(4, static_cast<int>(std::floor(px * maxWidth / static_cast<float>(w))));
        while (size > 4 && width(size) > maxWidth) --size;
    }
    if (fitted_.size() > 4096) fitted_.clear();  // read-outs that change every frame
    fitted_.emplace(key, size);
    return size;
}

float TextCache::lineWidth(const std::string& line, int px, bool outline) {
    px = std::clamp(px, 4, 400);
    TTF_Font* f = font(px);
    if (f == nullptr) return 0.0f;
    TTF_SetFontOutline(f, 0);
    int w = 0, h = 0;
    TTF_SizeUTF8(f, line.empty() ? " " : line.c_str(), &w, &h);
    return static_cast<float>(w + (outline ? 2 * std::max(1, static_cast<int>(std::lround(px * 0.085f))) : 0));
}

int TextCache::lineSkip(int px) {
    TTF_Font* f = font(std::clamp(px, 4, 400));
    return f != nullptr ? TTF_FontLineSkip(f) : px;
}

void TextCache::endFrame() {
    shrinkToBudget();
    ++frame_;
    if (frame_ % 60 != 0) return;
    for (auto it = pictures_.begin(); it != pictures_.end();) {
        if (frame_ - it->second.lastUsed > kKeepFrames) {
            pictureBytes_ -= static_cast<size_t>(it->second.width) * static_cast<size_t>(it->second.height) * 4;
            SDL_DestroyTexture(it->second.texture);
            it = pictures_.erase(it);
        } else {
            ++it;
        }
    }
}

// Before the frame count moves on: pictures of this frame are not candidates.
void TextCache::shrinkToBudget() {
    if (pictureBytes_ <= kPictureBudgetBytes) return;
    std::vector<std::map<Key, Picture>::iterator> old;
    for (auto it = pictures_.begin(); it != pictures_.end(); ++it)
        if (it->second.lastUsed < frame_) old.push_back(it);
    std::sort(old.begin(), old.end(),
              [](const auto& a, const auto& b) { return a->second.lastUsed < b->second.lastUsed; });
    for (auto it : old) {
        if (pictureBytes_ <= kPictureBudgetBytes) break;
        pictureBytes_ -= static_cast<size_t>(it->second.width) * static_cast<size_t>(it->second.height) * 4;
        SDL_DestroyTexture(it->second.texture);
        pictures_.erase(it);
    }
}

}  // namespace rl
