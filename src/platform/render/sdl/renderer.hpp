#pragma once
// Draws a scene with an SDL_Renderer onto its whole output: dark bars, the
// 1280x720 canvas letterboxed in the middle with the camera's background, the
// world through the camera, then every canvas. Sprites, text and panel cards
// are made at the pixel size they are shown at and kept as textures; gradients
// come from cached textures (the software renderer is slow at vertex-coloured
// geometry), meshes are drawn in flat colour. Kept textures go when unused for
// kKeepFrames, and sooner, least recently used first, once they pass a budget
// (each window size needs its own, so resizing would pile them up); those
// drawn in the current frame always stay.

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "platform/render/draw_list.hpp"
#include "platform/render/sdl/text_cache.hpp"
#include "platform/ui/canvas_fit.hpp"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Rect;

namespace rl {

class Scene;
class Log;
class SpriteLibrary;
class UiText;

class Renderer {
public:
    Renderer(SDL_Renderer* renderer, Log& log, SpriteLibrary& sprites);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Draws the scene; the caller presents.
    void draw(const Scene& scene);

    const CanvasFit& fit() const { return fit_; }
    // A wrapping label (UiText::wrap) as drawn at `pixelSize` in a box of
    // `box` pixels: its lines joined by line breaks, and the pixel size they
    // fit at. Kept while its text, size and box stay.
    struct WrappedText {
        std::string text;
        int pixelSize = 0;
    };
    const WrappedText& wrapped(const UiText& t, int pixelSize, Vec2 box);
    TextCache& text() { return text_; }
    size_t textureCount() const { return textures_.size(); }
    // Bytes of the kept sprite and card textures (four per pixel).
    size_t textureBytes() const { return textureBytes_; }

    static constexpr int kKeepFrames = 600;
    // The most kept: as many bytes as kScreensKept canvases at the present
    // output size, and never less than kMinTextureBudgetBytes. A bigger screen
    // needs bigger pictures; a window being resized makes a new set each size.
    static constexpr size_t kScreensKept = 3;
    static constexpr size_t kMinTextureBudgetBytes = 8u << 20;
    size_t textureBudget() const;
    // Texture bytes let go of before the freed memory is handed back.
    static constexpr size_t kReleaseAfterBytes = 4u << 20;

private:
    struct Cached {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
        int lastUsed = 0;
        bool opaque = false;
    };

    Affine toOutput(const DrawItem& it) const;
    void drawItem(const DrawItem& it);
    void drawImage(const DrawItem& it);
    void drawText(const DrawItem& it);
    void drawPanel(const DrawItem& it);
    void drawPolygon(const DrawItem& it);
    void drawParticles(const DrawItem& it);
    void drawEmitter(const DrawItem& it);
    void drawBackground(Color c, bool fill, bool sheen);
    void copy(SDL_Texture* tex, const SDL_Rect* src, int srcW, int srcH, float cx, float cy, float w, float h);

    const Cached* sprite(const std::string& name, int width, int height);
    const Cached* panelCard(int width, int height, Color fill, Color rim, float radius, float pixelScale);
    // A new texture of the picture, stamped as used this frame; empty when the
    // renderer cannot make one.
    std::optional<Cached> upload(const std::vector<uint32_t>& argb, int width, int height);
    void evict();
    void shrinkToBudget();
    static size_t bytesOf(const Cached& c) { return static_cast<size_t>(c.width) * static_cast<size_t>(c.height) * 4; }

    SDL_Renderer* r_;
    Log& log_;
    SpriteLibrary& sprites_;
    TextCache text_;
    CanvasFit fit_;
    int frame_ = 0;
    std::map<std::tuple<std::string, int, int>, Cached> textures_;
    std::map<std::tuple<int, int, uint32_t, uint32_t, int>, Cached> panels_;
    size_t textureBytes_ = 0;   // of textures_ and panels_
    size_t releasedBytes_ = 0;  // freed since the last releaseFreedMemory
    Cached particle_;
    Cached sheen_;
    std::set<std::string> missing_;  // sprite names already reported
    std::map<std::tuple<std::string, int, int, int, bool>, WrappedText> wrapped_;
    // The ground's vertices and indices, kept between frames so that drawing
    // it allocates nothing once they have grown.
    struct GroundMesh;
    std::unique_ptr<GroundMesh> ground_;
};

}  // namespace rl
