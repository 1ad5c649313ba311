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
//
// What the scene may show later (ShownLater: a stop panel, an ad's screen)
// is made ahead while other frames are drawn: its pictures and cards painted
// on a worker thread one at a time and turned into textures one a frame, its
// labels rasterised one a frame, and all of it kept while it is still marked
// (within kScreensAhead screens at the output size), so that the frame it
// first shows on paints and rasterises nothing.
//
// Under an opaque picture over the whole canvas (the house ad's sky over the
// stopped run) nothing is drawn, and what it hides is kept as if drawn.

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "platform/render/copy_clip.hpp"
#include "platform/render/draw_list.hpp"
#include "platform/render/sdl/text_cache.hpp"
#include "platform/ui/canvas_fit.hpp"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Rect;
struct SDL_FRect;

namespace rl {

class Scene;
class Log;
class TurnedPicture;
class SpriteLibrary;
class UiText;

class Renderer {
public:
    Renderer(SDL_Renderer* renderer, Log& log, SpriteLibrary& sprites);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Draws the scene; the caller presents. With `over`, that scene's canvases
    // are drawn on top (the controls of one scene over a world another runs).
    void draw(const Scene& scene, const Scene* over = nullptr);

    const CanvasFit& fit() const { return fit_; }
    // A wrapping label (UiText::wrap) as drawn at `pixelSize` in a box of
    // `box` pixels: its lines joined by line breaks, and the pixel size they
    // fit at. Kept while its text, size and box stay.
    struct WrappedText {
        std::string text;
        int pixelSize = 0;
    };
    const WrappedText& wrapped(const UiText& t, int pixelSize, Vec2 box);
    const WrappedText& wrapped(const std::string& text, bool outline, int pixelSize, Vec2 box);
    TextCache& text() { return text_; }
    const TextCache& text() const { return text_; }
    size_t textureCount() const { return textures_.size(); }
    // Pictures turned into textures so far (each upload to the renderer).
    int uploads() const { return uploads_; }
    // Bytes of the kept sprite and card textures (four per pixel).
    size_t textureBytes() const { return textureBytes_; }

    static constexpr int kKeepFrames = 600;
    // The most kept: as many bytes as kScreensKept canvases at the present
    // output size, and never less than kMinTextureBudgetBytes. A bigger screen
    // needs bigger pictures; a window being resized makes a new set each size.
    static constexpr size_t kScreensKept = 3;
    static constexpr size_t kMinTextureBudgetBytes = 8u << 20;
    size_t textureBudget() const;
    // The most bytes of textures made ahead and kept for what may show later:
    // as many as kScreensAhead canvases at the present output size, and never
    // less than kMinTextureBudgetBytes. They are kept beside textureBudget().
    static constexpr size_t kScreensAhead = 4;
    size_t aheadBudget() const;
    // Bytes of the textures kept for what may show later.
    size_t aheadBytes() const;
    // Of what may show later, the pictures and labels still to be made
    // (those beyond the budget are not waited for).
    int aheadWaiting() const;
    // How often, in drawn frames, the list of what may show later is taken
    // again (it is taken at once when the output changes size).
    static constexpr int kAheadListEvery = 30;
    // Drawn frames in a row that made nothing of their own before anything
    // more is made ahead.
    static constexpr int kSettledFrames = 30;
    // Pixels of a picture made ahead that go into its texture in one frame.
    static constexpr size_t kUploadPixels = 128u << 10;
    // Texture bytes let go of before the freed memory is handed back.
    static constexpr size_t kReleaseAfterBytes = 4u << 20;

    // What the last frame drew, for the benchmarks: where a frame's fill goes.
    struct FrameStats {
        int copies = 0;         // texture copies that showed something
        int blendedCopies = 0;  // of them, blended
        int scaledCopies = 0;   // of them, not at the picture's own size
        int turnedCopies = 0;   // of them, turned
        int meshes = 0;         // geometry calls (ground, polygons, turned or part-filled pictures)
        int triangles = 0;      // flat-coloured triangles handed over (those not wholly off the canvas)
        float flatScreens = 0;  // their pixels, in canvases (about: each corner moved onto the canvas)
        float screens = 0;      // pixels copied, in canvases (each copy cut to the canvas)
        float blendedScreens = 0;
    };
    const FrameStats& lastFrame() const { return stats_; }

    // Scaled copies reaching outside the canvas are cut to what shows before
    // SDL gets them (see copy_clip.hpp); on by default with the software
    // renderer, which needs it, and off with the others. For comparing the
    // two pictures.
    void setClipCopies(bool on) { clipCopies_ = on; }
    bool clipsCopies() const { return clipCopies_; }
    // Pairs of flat triangles that make an upright rectangle are filled as
    // that rectangle: on by default with the software renderer, which fills
    // rectangles far faster than triangles, and off with the others. For
    // comparing the two pictures.
    void setFillRectangles(bool on);
    // The sky's sheen is filled a row at a time with the software renderer
    // and drawn as shaded strips with the others; for comparing the two.
    void setSkyByRows(bool on) { skyByRows_ = on; }
    // With the software renderer, flat-coloured triangles are filled by the
    // game a row's span at a time (span_fill.hpp), the same pixels SDL fills
    // testing every pixel of each triangle's box: on by default, off for
    // comparing the two. A renderer on a surface of its own is handed it.
    void setSpanFill(bool on) { spanFill_ = on; }
    void setSoftwareTarget(SDL_Surface* surface) { target_ = surface; }
    // What an opaque picture over the whole canvas hides (the house ad's sky
    // over the stopped run) is not drawn: on by default. Off, everything is
    // drawn, for comparing the two pictures.
    void setLeaveOutHidden(bool on) { leaveOutHidden_ = on; }
    // With the software renderer, pictures drawn turned (the vehicle, the
    // needle, streaked sparks) are drawn straight into the surface in one pass
    // (see turned_copy.hpp), from their pixels kept beside their textures: on
    // by default. Off, SDL turns them. For comparing the two pictures.
    void setTurnInOnePass(bool on) { turnInOnePass_ = on; }
    bool turnsInOnePass() const { return turnInOnePass_ && drawSurface() != nullptr; }
    // Bytes of the pictures' pixels kept for that (in textureBytes() too).
    size_t turnedBytes() const;

private:
    struct Cached {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
        int lastUsed = 0;
        bool opaque = false;
        // Its pixels, kept for the pictures drawn turned in one pass.
        std::shared_ptr<const TurnedPicture> turned;
    };

    Affine toOutput(const DrawItem& it) const;
    void drawItem(const DrawItem& it);
    // A picture as it lands on the output; empty when nothing of it shows.
    struct PlacedImage {
        Color color;  // its tint, the item's alpha in
        float fill = 1.0f;
        Vec2 centre, ux, uy;  // its centre, width and height (top to bottom), in output pixels
        float wPx = 0, hPx = 0, angle = 0;
        bool mirrored = false, upright = true;
    };
    std::optional<PlacedImage> placeImage(const DrawItem& it) const;
    // A world picture out of sight is not drawn. The scenery of a segment is
    // laid screens ahead of the camera: its pictures not made yet are made
    // ahead meanwhile, so that the frame it comes into sight in paints none.
    bool leftOutOfSight(const DrawItem& it);
    // The last of the canvases' items, in drawing order, that is an opaque
    // picture over the whole canvas: nothing drawn before it shows. Null
    // when there is none.
    const DrawItem* lastCover(const DrawList& list, const DrawList* over);
    bool coversCanvas(const DrawItem& it);
    // What a covered frame leaves out is kept as if drawn: the textures and
    // labels the frame before used are stamped as used in this one.
    void keepHidden();
    // The pictures the frame shows that are not textures yet, painted on
    // worker threads at once rather than one after the other where drawn
    // (the first frame of a scene asks for a dozen or more).
    void paintMissingAhead(const DrawList& list, const DrawList* over);
    // Makes ahead, a piece a frame, what `scene` may show later.
    void makeAhead(const Scene& scene);
    void listAhead(const Scene& scene);
    // Draws the flat meshes gathered so far (polygons and grounds in a row).
    void flushMeshes();
    // A card over the whole canvas, drawn as shaded geometry (x, y, w, h: its
    // body on the output, in pixels).
    void drawFlatCard(Color fill, float alpha, float x, float y, float w, float h);
    void drawImage(const DrawItem& it);
    void drawText(const DrawItem& it);
    void drawReadout(const TextCache::Layout& layout, int px, bool outline, Color c, float left, float top, float k);
    void drawPanel(const DrawItem& it);
    void drawPolygon(const DrawItem& it);
    void drawParticles(const DrawItem& it);
    void drawEmitter(const DrawItem& it);
    // `hiddenFrom`: output y below which the background is hidden.
    void drawBackground(Color c, bool fill, bool sheen, float hiddenFrom);
    void copy(SDL_Texture* tex, const SDL_Rect* src, int srcW, int srcH, float cx, float cy, float w, float h);
    void scaledCopy(SDL_Texture* tex, const SDL_Rect* src, int srcW, int srcH, const SDL_FRect& dst);
    // `pic`: the picture's own pixels, when kept, for drawing it in one pass.
    void turnedCopy(SDL_Texture* tex, const TurnedPicture* pic, const SDL_FRect& dst, float angle, bool flipVertical);
    // The software renderer's surface when the game can draw into it itself
    // (flat shapes, turned copies in one pass); null otherwise.
    SDL_Surface* drawSurface() const;
    void counted(SDL_Texture* tex, float x, float y, float w, float h, bool scaled, bool turned);
    PixelRect clipBounds() const { return {fit_.x, fit_.y, fit_.w, fit_.h}; }

    // `turned`: to be drawn turned, so its pixels are kept when it can be
    // drawn in one pass.
    const Cached* sprite(const std::string& name, int width, int height, bool turned = false);
    const Cached* panelCard(int width, int height, Color fill, Color rim, float radius, float pixelScale);
    // A new texture of the picture, stamped as used this frame; empty when the
    // renderer cannot make one.
    std::optional<Cached> upload(const std::vector<uint32_t>& argb, int width, int height);
    // A texture holding `argb` made ready to draw (its blending), stamped as
    // used this frame.
    Cached finishTexture(SDL_Texture* texture, const std::vector<uint32_t>& argb, int width, int height);
    void evict();
    void shrinkToBudget();
    // Its texture's and its kept pixels'.
    static size_t bytesOf(const Cached& c);

    SDL_Renderer* r_;
    bool turnInOnePass_ = true;
    Log& log_;
    SpriteLibrary& sprites_;
    TextCache text_;
    CanvasFit fit_;
    int frame_ = 0;
    int uploads_ = 0;
    int quietFrames_ = 0;  // drawn frames in a row that made nothing of their own
    SDL_Surface* softwareTarget() const;
    bool software_ = false;
    bool spanFill_ = true;
    SDL_Surface* target_ = nullptr;
    bool clipCopies_ = false;
    bool skyByRows_ = false;
    bool leaveOutHidden_ = true;
    FrameStats stats_;
    std::map<std::tuple<std::string, int, int>, Cached> textures_;
    std::map<std::tuple<int, int, uint32_t, uint32_t, int>, Cached> panels_;
    size_t textureBytes_ = 0;   // of textures_ and panels_
    size_t releasedBytes_ = 0;  // freed since the last releaseFreedMemory
    Cached particle_;
    std::set<std::string> missing_;            // sprite names already reported
    std::vector<const TextCache::Run*> runs_;  // of the read-out being drawn
    std::map<std::tuple<std::string, int, int, int, bool>, WrappedText> wrapped_;
    // The ground's vertices and indices and the flat meshes being gathered,
    // kept between frames so that drawing allocates nothing once they have
    // grown.
    struct GroundMesh;
    std::unique_ptr<GroundMesh> ground_;
    struct Ahead;
    std::unique_ptr<Ahead> ahead_;
};

}  // namespace rl
