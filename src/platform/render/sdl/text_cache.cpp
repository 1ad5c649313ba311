/*
 * Rasterises text through SDL_ttf into textures and keeps them in maps stamped with the frame of
 * last use. get() makes a whole label as one texture, while layout() and run() split a one-line
 * read-out into pieces that outlast a change of figures. Both paths take their fonts from font(),
 * and the texture bytes they add are the bytes forget() takes off. endFrame() has to follow a
 * frame's lookups, because it trims to the budget, moves the frame count on and sweeps out old
 * entries.
 */
#include "platform/render/sdl/text_cache.hpp"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/log.hpp"
#include "platform/render/sdl/ttf_library.hpp"

namespace rl {

namespace {
// Clamps first, then rounds to nearest: 0.5 gives 128, and anything above 1 gives 255.
uint8_t to8(float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

// A read-out's run of one digit.
bool isDigit(const std::string& run) { return run.size() == 1 && run[0] >= '0' && run[0] <= '9'; }

// Drops the measurements last used before frame `since`.
template <class Map>
void dropUnusedSince(Map& kept, int since) {
    for (auto it = kept.begin(); it != kept.end();) {
        if (it->second.lastUsed < since)
            it = kept.erase(it);
        else
            ++it;
    }
}

// Stamps what was last used in frame `before` as used in frame `now`.
template <class Map>
void stampUsed(Map& kept, int before, int now) {
    for (auto& [_, k] : kept)
        if (k.lastUsed == before) k.lastUsed = now;
}

// Blank lines inside the text stay, so "A\n\nB" gives three lines. The result is never empty: "\n"
// alone still gives one empty line, which is why callers may use back().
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

constexpr SDL_Color kRimColor{16, 20, 38, 255};
// Rim and shadow grow with the text but never vanish: at 40 pixels both come to 3, at 4 pixels
// both are raised to 1.
int rimOf(int px) { return std::max(1, static_cast<int>(std::lround(px * 0.085f))); }
int dropOf(int px) { return std::max(1, static_cast<int>(std::lround(px * 0.07f))); }
// Four bytes to a pixel. This must match what is added to pictureBytes_ when a picture is made, or
// the total drifts as pictures are forgotten.
size_t bytesOf(const TextCache::Picture& p) { return static_cast<size_t>(p.width) * static_cast<size_t>(p.height) * 4; }

// The caller owns the surface and must free it. Null when SDL_ttf cannot render the text.
SDL_Surface* blended(const TtfLibrary& ttf, TTF_Font* f, const std::string& s, SDL_Color c) {
    // SDL_ttf refuses an empty string; an empty line is a blank line of text.
    SDL_Surface* out = ttf.renderUtf8Blended(f, s.empty() ? " " : s.c_str(), c);
    if (out != nullptr) SDL_SetSurfaceBlendMode(out, SDL_BLENDMODE_BLEND);
    return out;
}
}  // namespace

TextCache::TextCache(SDL_Renderer* renderer, Log& log) : TextCache(renderer, log, TtfLibrary::kSoname) {}

TextCache::TextCache(SDL_Renderer* renderer, Log& log, const std::string& ttfLibrary) : renderer_(renderer), log_(log) {
    std::string why;
    ttf_ = TtfLibrary::load(ttfLibrary, why);
    if (ttf_ && ttf_->init() != 0) why = TTF_GetError();
    // Ready means that the library loaded and that its init left no error. Otherwise font()
    // returns null from then on, and the calls built on it fall back to null, zero or the size
    // they were given.
    ttfReady_ = ttf_ && why.empty();
    if (!ttfReady_) log_.line("text: SDL_ttf failed to start: " + why);
}

// Fonts are closed before SDL_ttf quits, through a table that lives until ttf_ itself is destroyed
// after this body. A font can only be in the map if ttfReady_ was set, so ttf_ is not null in that
// loop. The renderer has to outlive the cache, since destroying it frees its textures as well.
TextCache::~TextCache() {
    for (auto& [_, p] : pictures_) SDL_DestroyTexture(p.texture);
    for (auto& [_, r] : runs_) {
        SDL_DestroyTexture(r.fill.texture);
        if (r.rim.texture != nullptr) SDL_DestroyTexture(r.rim.texture);
    }
    for (auto& [_, f] : fonts_) ttf_->closeFont(f.font);
    if (ttfReady_) ttf_->quit();
}

TTF_Font* TextCache::font(int px, bool outlined) {
    // One failed open turns text off for good: this test comes before the lookup, so sizes opened
    // earlier return null too.
    if (!ttfReady_ || fontFailed_) return nullptr;
    const std::pair<int, bool> key{px, outlined};
    if (auto it = fonts_.find(key); it != fonts_.end()) {
        // The clock counts uses, not frames, so no two fonts share a stamp and the oldest is never
        // a tie.
        it->second.lastUse = ++fontClock_;
        return it->second.font;
    }
    TTF_Font* f = ttf_->openFont(kFontPath, px);
    ++fontsOpened_;
    if (f == nullptr) {
        fontFailed_ = true;  // one message, not one per frame
        log_.notice(std::string("text: cannot load the font ") + kFontPath + ": " + TTF_GetError());
        return nullptr;
    }
    ttf_->setFontHinting(f, TTF_HINTING_LIGHT);
    if (outlined) ttf_->setFontOutline(f, rimOf(px));
    // The font used longest ago makes room; no caller holds on to a font
    // across calls, so closing it is safe.
    if (fonts_.size() >= kMaxFonts) {
        auto oldest = fonts_.begin();
        for (auto it = fonts_.begin(); it != fonts_.end(); ++it)
            if (it->second.lastUse < oldest->second.lastUse) oldest = it;
        ttf_->closeFont(oldest->second.font);
        fonts_.erase(oldest);
    }
    fonts_.emplace(key, OpenFont{f, ++fontClock_});
    return f;
}

// The key is built after clamping and rounding, so sizes 2 and 4, or two colours that round to the
// same bytes, share one picture. The pointer returned stays good while other pictures are added,
// as a std::map does not move its entries, but endFrame() may drop the picture.
const TextCache::Picture* TextCache::get(const std::string& text, int px, Color color, bool outline, TextAlign align) {
    if (text.empty()) return nullptr;
    px = std::clamp(px, 4, 400);
    const uint32_t rgb = (uint32_t{to8(color.r)} << 16) | (uint32_t{to8(color.g)} << 8) | to8(color.b);
    Key key{text, px, rgb, outline, static_cast<int>(align)};
    if (auto it = pictures_.find(key); it != pictures_.end()) {
        it->second.lastUsed = frame_;
        return &it->second;
    }
    TTF_Font* f = font(px, false);
    // `f` survives this second call even if a font has to make room: it has just been stamped as
    // the newest, and only the oldest of kMaxFonts is closed.
    TTF_Font* rimFont = outline ? font(px, true) : nullptr;
    if (f == nullptr || (outline && rimFont == nullptr)) return nullptr;

    const SDL_Color fillColor{to8(color.r), to8(color.g), to8(color.b), 255};
    const SDL_Color rimColor = kRimColor;
    const int rim = outline ? rimOf(px) : 0;
    const int drop = outline ? dropOf(px) : 0;

    // Each line on its own, so the rim and the fill line up on every line.
    struct Line {
        SDL_Surface* fill = nullptr;
        SDL_Surface* rim = nullptr;
    };
    std::vector<Line> lines;
    int width = 0, height = 0;
    const int skip = ttf_->fontLineSkip(f);
    for (const std::string& s : splitLines(text)) {
        Line l;
        l.fill = blended(*ttf_, f, s, fillColor);
        if (rimFont != nullptr) l.rim = blended(*ttf_, rimFont, s, rimColor);
        if (l.fill == nullptr) continue;
        // The rim sticks out on both sides of the fill, hence twice its width.
        width = std::max(width, l.fill->w + 2 * rim);
        lines.push_back(l);
    }
    if (lines.empty()) return nullptr;
    // Lines sit one skip apart and only the last adds its own height. Two lines with a skip of 30,
    // a last fill 28 high, a rim of 2 and a drop of 2 make 30 + 28 + 4 + 2 = 64.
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
        // With a picture 100 wide and a line of 61, right alignment starts at 39 and centring at
        // 19, the odd pixel going to the right.
        const int x = align == TextAlign::Left ? 0 : align == TextAlign::Right ? width - lineW : (width - lineW) / 2;
        if (l.rim != nullptr) {
            // A soft drop shadow under the rim lifts the label off busy ground.
            SDL_SetSurfaceAlphaMod(l.rim, 110);
            // The order of the three blits matters: shadow, then rim, then fill, each covering the
            // one before. Each has a rectangle of its own because SDL_BlitSurface writes the
            // clipped result back into it.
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
    // Stamped with the current frame, so the budget pass at the end of this frame cannot drop it.
    Picture p{tex, width, height, frame_};
    pictureBytes_ += static_cast<size_t>(width) * static_cast<size_t>(height) * 4;
    return &pictures_.emplace(std::move(key), p).first->second;
}

int TextCache::fittingSize(const std::string& text, int px, bool outline, float maxWidth) {
    px = std::clamp(px, 4, 400);
    if (text.empty() || maxWidth <= 0.0f) return px;
    // Measured widths are whole pixels, so limits of 100.2 and 100.9 accept the same sizes and can
    // share an entry under 100.
    const auto key = std::make_tuple(text, px, outline, static_cast<int>(maxWidth));
    if (auto it = fitted_.find(key); it != fitted_.end()) {
        it->second.lastUsed = frame_;
        return it->second.size;
    }
    // The widest line decides. Without a font this gives 0, which fits any limit, so the requested
    // size comes back unchanged.
    auto width = [&](int size) {
        TTF_Font* f = font(size, false);
        if (f == nullptr) return 0;
        int w = 0;
        for (const std::string& line : splitLines(text)) {
            int lw = 0, lh = 0;
            ttf_->sizeUtf8(f, line.empty() ? " " : line.c_str(), &lw, &lh);
            w = std::max(w, lw);
        }
        return w + (outline ? 2 * rimOf(size) : 0);
    };
    int size = px;
    const int w = width(size);
    if (w > maxWidth) {
        // Width grows roughly in step with size, so one division lands close: 40 pixels measuring
        // 300 against a limit of 200 starts at 26. Hinting and the rounded rim can leave that
        // slightly too wide, which the loop below corrects a pixel at a time, stopping at 4.
        size = std::max(4, static_cast<int>(std::floor(px * maxWidth / static_cast<float>(w))));
        while (size > 4 && width(size) > maxWidth) --size;
    }
    // The limit is a soft one: entries used in this frame or the last stay, even if they alone
    // exceed it.
    if (fitted_.size() >= kMaxFitted) dropUnusedSince(fitted_, frame_ - 1);
    fitted_.emplace(key, Fitted{size, frame_});
    return size;
}

// Releases the texture and its share of the byte total, but leaves the map entry for the caller to
// erase. A null texture is skipped, so the rim of a run without an outline can be passed as well.
void TextCache::forget(Picture& p) {
    if (p.texture == nullptr) return;
    pictureBytes_ -= bytesOf(p);
    SDL_DestroyTexture(p.texture);
    p.texture = nullptr;
}

float TextCache::lineWidth(const std::string& line, int px, bool outline) {
    px = std::clamp(px, 4, 400);
    TTF_Font* f = font(px, false);
    if (f == nullptr) return 0.0f;
    int w = 0, h = 0;
    ttf_->sizeUtf8(f, line.empty() ? " " : line.c_str(), &w, &h);
    return static_cast<float>(w + (outline ? 2 * rimOf(px) : 0));
}

int TextCache::lineSkip(int px) {
    TTF_Font* f = font(std::clamp(px, 4, 400), false);
    // Without a font the distance is `px` as it was passed, before clamping.
    return f != nullptr ? ttf_->fontLineSkip(f) : px;
}

void TextCache::endFrame() {
    // Has to run before the count moves on, while frame_ still names the frame just drawn.
    shrinkToBudget();
    ++frame_;
    // Sweeping on every 60th frame only, an unused entry goes 181 to 240 frames after its last
    // use, unless the budget takes it sooner.
    if (frame_ % 60 != 0) return;
    // `forgetAll` has two uses: with false it only reports the last use, with true it also frees
    // the texture, which must happen before the entry is erased.
    auto sweep = [this](auto& cache, auto forgetAll) {
        for (auto it = cache.begin(); it != cache.end();) {
            if (frame_ - forgetAll(it->second, false) > kKeepFrames) {
                forgetAll(it->second, true);
                it = cache.erase(it);
            } else {
                ++it;
            }
        }
    };
    sweep(pictures_, [this](Picture& p, bool drop) {
        if (drop) forget(p);
        return p.lastUsed;
    });
    // The ten digits of a size and outline go together, when none was used
    // for a while: a figure that comes back meets them all still there.
    const std::map<std::pair<int, bool>, int> digitsUsed = digitsLastUsed();
    for (auto it = runs_.begin(); it != runs_.end();) {
        if (frame_ - lastUsedOf(*it, digitsUsed) > kKeepFrames) {
            forget(it->second.fill);
            forget(it->second.rim);
            it = runs_.erase(it);
        } else {
            ++it;
        }
    }
    dropUnusedSince(fitted_, frame_ - kKeepFrames);
    dropUnusedSince(layouts_, frame_ - kKeepFrames);
}

// Only stamps of exactly the frame before are carried on, so this has to be called in each frame
// of a hidden stretch, before its endFrame(). After one gap the entries no longer match and age as
// usual.
void TextCache::keepLastFrame() {
    stampUsed(pictures_, frame_ - 1, frame_);
    for (auto& [_, r] : runs_)
        if (r.fill.lastUsed == frame_ - 1) r.fill.lastUsed = r.rim.lastUsed = frame_;
    stampUsed(fitted_, frame_ - 1, frame_);
    stampUsed(layouts_, frame_ - 1, frame_);
}

std::map<std::pair<int, bool>, int> TextCache::digitsLastUsed() const {
    std::map<std::pair<int, bool>, int> used;
    for (const auto& [k, r] : runs_)
        if (isDigit(std::get<0>(k))) {
            // With digit 3 used in frame 100 and digit 7 in frame 98 at the same size and outline,
            // the group's entry is 100.
            int& last = used[{std::get<1>(k), std::get<2>(k)}];
            last = std::max(last, r.fill.lastUsed);
        }
    return used;
}

int TextCache::lastUsedOf(const std::pair<const RunKey, Run>& run, const std::map<std::pair<int, bool>, int>& digits) {
    const auto& [text, px, outline] = run.first;
    // Text between digits ages by its own stamp. Only the fill's stamp counts for a run's age,
    // which is why run() refreshes that one alone.
    if (!isDigit(text)) return run.second.fill.lastUsed;
    const auto it = digits.find({px, outline});
    return it != digits.end() ? it->second : run.second.fill.lastUsed;
}

// Before the frame count moves on: pictures of this frame are not candidates.
void TextCache::shrinkToBudget() {
    // The budget is not a hard ceiling: what the current frame used is never a candidate, so a
    // frame that needs more keeps more.
    if (pictureBytes_ <= budgetBytes_) return;
    struct Candidate {
        int lastUsed;
        // Points at the key inside the map's own entry. Erasing other entries leaves it valid, and
        // `run` tells which key type to cast it back to.
        const void* key;
        bool run;
    };
    std::vector<Candidate> old;
    for (auto& [k, p] : pictures_)
        if (p.lastUsed < frame_) old.push_back({p.lastUsed, &k, false});
    // A digit not met yet is as old as the last of its size that was.
    const std::map<std::pair<int, bool>, int> digitsUsed = digitsLastUsed();
    for (auto& kr : runs_)
        if (const int used = lastUsedOf(kr, digitsUsed); used < frame_) old.push_back({used, &kr.first, true});
    // Labels before runs, the oldest first: runs are small and every figure
    // of their size shares them, so one let go now comes back in the frame a
    // figure next needs it, beside the label that made room.
    std::sort(old.begin(), old.end(),
              [](const Candidate& a, const Candidate& b) { return a.run != b.run ? !a.run : a.lastUsed < b.lastUsed; });
    for (const Candidate& c : old) {
        if (pictureBytes_ <= budgetBytes_) break;
        if (c.run) {
            auto it = runs_.find(*static_cast<const decltype(runs_)::key_type*>(c.key));
            forget(it->second.fill);
            forget(it->second.rim);
            runs_.erase(it);
        } else {
            auto it = pictures_.find(*static_cast<const Key*>(c.key));
            forget(it->second);
            pictures_.erase(it);
        }
    }
}

const TextCache::Layout* TextCache::layout(const std::string& text, int px, bool outline) {
    if (!composeReadouts_ || text.empty()) return nullptr;
    px = std::clamp(px, 4, 400);
    const auto key = std::make_tuple(text, px, outline);
    if (auto it = layouts_.find(key); it != layouts_.end()) {
        it->second.lastUsed = frame_;
        return &it->second.layout;
    }
    const std::vector<std::string> lines = splitLines(text);
    // A refusal is not kept, so text without digits is split and searched again on each call.
    if (lines.size() != 1 || lines[0].find_first_of("0123456789") == std::string::npos) return nullptr;
    TTF_Font* f = font(px, false);
    if (f == nullptr) return nullptr;
    const std::string& line = lines[0];
    Layout l;
    l.rim = outline ? rimOf(px) : 0;
    l.drop = outline ? dropOf(px) : 0;
    // Each digit a run of its own, the text between digits one run.
    for (size_t i = 0; i < line.size();) {
        const bool digit = line[i] >= '0' && line[i] <= '9';
        // Going byte by byte cannot cut a character in two, since no byte of a multi-byte UTF-8
        // sequence looks like an ASCII digit. "12 km" becomes "1", "2" and " km".
        size_t j = i + 1;
        if (!digit)
            while (j < line.size() && !(line[j] >= '0' && line[j] <= '9')) ++j;
        int w = 0, h = 0;
        // The offset is the width of everything before the run, measured as one string rather than
        // summed from the runs, so kerning and rounding match the whole line. In "12 km" the last
        // run starts at the width of "12".
        if (i > 0) ttf_->sizeUtf8(f, line.substr(0, i).c_str(), &w, &h);
        l.runs.emplace_back(line.substr(i, j - i), w);
        i = j;
    }
    int w = 0, h = 0;
    ttf_->sizeUtf8(f, line.c_str(), &w, &h);
    l.width = w + 2 * l.rim;
    // The same sum as in get() for a single line, where the skip between lines drops out.
    l.height = h + 2 * l.rim + l.drop;
    if (layouts_.size() >= kMaxLayouts) dropUnusedSince(layouts_, frame_ - 1);
    return &layouts_.emplace(key, KeptLayout{std::move(l), frame_}).first->second.layout;
}

const TextCache::Run* TextCache::run(const std::string& text, int px, bool outline) {
    px = std::clamp(px, 4, 400);
    auto key = std::make_tuple(text, px, outline);
    if (auto it = runs_.find(key); it != runs_.end()) {
        it->second.fill.lastUsed = frame_;
        return &it->second;
    }
    // `made` stays valid while the other digits are added, as the map does not move its entries.
    // If one of those fails it is simply absent, and is tried again when a read-out asks for it.
    const Run* made = makeRun(std::move(key));
    // A read-out's figures change: the first digit met at a size brings the
    // other nine, so that the frames after it meet none new.
    if (made != nullptr && isDigit(text))
        for (char d = '0'; d <= '9'; ++d)
            if (runs_.count(std::make_tuple(std::string(1, d), px, outline)) == 0)
                makeRun(std::make_tuple(std::string(1, d), px, outline));
    return made;
}

// Expects a clamped size and a key not yet in runs_: emplace would not replace an existing entry,
// and the new textures would then have no owner.
const TextCache::Run* TextCache::makeRun(RunKey key) {
    // Refers into `key`, so the key may only be moved away after the last use of the text.
    const std::string& text = std::get<0>(key);
    const int px = std::get<1>(key);
    const bool outline = std::get<2>(key);
    TTF_Font* f = font(px, false);
    TTF_Font* rimFont = outline ? font(px, true) : nullptr;
    if (f == nullptr || (outline && rimFont == nullptr)) return nullptr;
    // Takes over the surface and frees it whether or not the texture succeeds. Bytes are counted
    // only for a texture that exists, so a failed picture needs no undoing.
    auto make = [this](SDL_Surface* s) {
        Picture p;
        if (s == nullptr) return p;
        p.texture = SDL_CreateTextureFromSurface(renderer_, s);
        p.width = s->w;
        p.height = s->h;
        SDL_FreeSurface(s);
        if (p.texture == nullptr) return p;
        SDL_SetTextureBlendMode(p.texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(p.texture, SDL_ScaleModeLinear);
        p.lastUsed = frame_;
        pictureBytes_ += bytesOf(p);
        ++rasterisations_;
        return p;
    };
    Run r;
    r.fill = make(blended(*ttf_, f, text, {255, 255, 255, 255}));
    if (r.fill.texture == nullptr) return nullptr;
    if (rimFont != nullptr) {
        r.rim = make(blended(*ttf_, rimFont, text, kRimColor));
        if (r.rim.texture == nullptr) {
            // The run is not in the map yet, so its finished fill has to be released here, bytes
            // included.
            forget(r.fill);
            return nullptr;
        }
    }
    return &runs_.emplace(std::move(key), r).first->second;
}

}  // namespace rl
