#pragma once
// Pictures of text labels, made with SDL2_ttf in DejaVu Sans Bold and kept, so
// an unchanged label costs no rasterisation. A picture is keyed by its text,
// pixel size, colour, outline and alignment; one left unused for a few seconds
// of frames is dropped, and past a budget the least recently used go sooner
// (every window size makes new pixel sizes). The sizes labels fit at and the
// read-outs' layouts are kept the same way, so that the read-outs that change
// every frame do not push out a label made ahead (measuring it again may
// mean opening its font again). At most kMaxFonts fonts stay
// open; an outlined label has a font of its own with the outline set once,
// because changing a font's outline empties SDL_ttf's glyph cache of it.
//
// A one-line label with digits in it (a read-out that changes every frame:
// the distance, the speed, a balance) is not made whole: it is laid out as
// runs, each digit on its own and the text between them as one run, and each
// run is rasterised once per size (in white with its dark rim apart, so that
// one run serves every colour) and drawn where the whole line would put it.

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "platform/core/math.hpp"
#include "platform/ui/ui_text.hpp"

struct SDL_Renderer;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

namespace rl {

class Log;
class TtfLibrary;

inline constexpr const char* kFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

class TextCache {
public:
    struct Picture {
        SDL_Texture* texture = nullptr;
        int width = 0;  // pixels
        int height = 0;
        int lastUsed = 0;
    };

    // Loads SDL2_ttf if nothing has yet; without it (one log line) no text
    // is drawn.
    TextCache(SDL_Renderer* renderer, Log& log);
    // The same with SDL2_ttf looked up under another name (tests).
    TextCache(SDL_Renderer* renderer, Log& log, const std::string& ttfLibrary);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // The picture of `text` at `pixelSize`, in `color` (its alpha is left to
    // the caller), with a dark rim when `outline`. Null for empty text or when
    // the font cannot be loaded.
    const Picture* get(const std::string& text, int pixelSize, Color color, bool outline, TextAlign align);

    // The largest pixel size up to `pixelSize` at which the text is at most
    // `maxWidth` pixels wide, found by measuring (no rasterisation).
    int fittingSize(const std::string& text, int pixelSize, bool outline, float maxWidth);

    // A one-line read-out as runs: where each run goes along the line (pixels
    // from the picture's left edge to the run's pen start) and the size of
    // the picture the whole line would make. Null for text that is not one
    // line with a digit in it, or when the font cannot be loaded.
    struct Layout {
        int width = 0, height = 0;
        int rim = 0;   // the outline's width; the fill sits this far in
        int drop = 0;  // how far the rim's soft shadow falls below it
        std::vector<std::pair<std::string, int>> runs;
    };
    const Layout* layout(const std::string& text, int pixelSize, bool outline);
    // The pictures of one run of a layout: its fill in white (tinted when
    // drawn) and, when outlined, its rim. Null when it cannot be made.
    struct Run {
        Picture fill;
        Picture rim;  // no texture without an outline
    };
    const Run* run(const std::string& text, int pixelSize, bool outline);
    // Off: read-outs are made whole like every other label (to compare).
    void setComposeReadouts(bool on) { composeReadouts_ = on; }

    // Measures for wrapping (platform/ui/text_wrap.hpp), no rasterisation:
    // the width of one line at a pixel size, rim included when `outline`,
    // and the distance from one line to the next. 0 when the font is missing.
    float lineWidth(const std::string& line, int pixelSize, bool outline);
    int lineSkip(int pixelSize);

    // Drops pictures unused for a while; call once per drawn frame.
    void endFrame();
    // Stamps what the frame before used as used in this one too (a frame that
    // leaves out what is hidden keeps it for when it shows again).
    void keepLastFrame();
    // Labels and runs rasterised so far (one per picture made).
    int rasterisations() const { return rasterisations_; }
    size_t size() const { return pictures_.size() + runs_.size(); }
    size_t pictureBytes() const { return pictureBytes_; }
    size_t openFonts() const { return fonts_.size(); }
    // Fonts opened so far (each reads the font file).
    int fontsOpened() const { return fontsOpened_; }

    static constexpr int kKeepFrames = 180;
    static constexpr size_t kPictureBudgetBytes = 2u << 20;
    // The most pixels kept before the oldest go (at least kPictureBudgetBytes):
    // the renderer allows a screen's worth, as the labels of what is made
    // ahead stay in use and a smaller budget let go every frame of the runs
    // the frame had not used.
    void setBudget(size_t bytes) { budgetBytes_ = std::max(bytes, kPictureBudgetBytes); }
    size_t budget() const { return budgetBytes_; }
    static constexpr size_t kMaxFonts = 12;

private:
    TTF_Font* font(int pixelSize, bool outlined);
    using RunKey = std::tuple<std::string, int, bool>;  // text, pixel size, outline
    const Run* makeRun(RunKey key);
    // The last frame any digit run of each pixel size and outline was used
    // in, and a run's last use with its digits counted as one.
    std::map<std::pair<int, bool>, int> digitsLastUsed() const;
    static int lastUsedOf(const std::pair<const RunKey, Run>& run, const std::map<std::pair<int, bool>, int>& digits);
    void shrinkToBudget();
    void forget(Picture& p);
    struct OpenFont {
        TTF_Font* font = nullptr;
        uint64_t lastUse = 0;
    };

    using Key = std::tuple<std::string, int, uint32_t, bool, int>;
    SDL_Renderer* renderer_;
    Log& log_;
    std::unique_ptr<TtfLibrary> ttf_;  // null when SDL2_ttf cannot be loaded
    bool ttfReady_ = false;
    bool fontFailed_ = false;
    std::map<std::pair<int, bool>, OpenFont> fonts_;
    uint64_t fontClock_ = 0;
    std::map<Key, Picture> pictures_;
    size_t pictureBytes_ = 0;
    size_t budgetBytes_ = kPictureBudgetBytes;
    struct Fitted {
        int size = 0;
        int lastUsed = 0;
    };
    std::map<std::tuple<std::string, int, bool, int>, Fitted> fitted_;
    std::map<RunKey, Run> runs_;
    struct KeptLayout {
        Layout layout;
        int lastUsed = 0;
    };
    std::map<std::tuple<std::string, int, bool>, KeptLayout> layouts_;
    // Past these many, those not used in this frame or the one before go at
    // once rather than at the next sweep.
    static constexpr size_t kMaxFitted = 4096;
    static constexpr size_t kMaxLayouts = 1024;
    bool composeReadouts_ = true;
    int frame_ = 0;
    int rasterisations_ = 0;
    int fontsOpened_ = 0;
};

}  // namespace rl
