#pragma once
// Pictures by name, drawn in code. Each name has a generator that paints into a
// PixelImage of whatever size it is asked for, so a sprite is made at the exact
// pixel size it is shown at (sharp on any screen, no scaling when drawn). A
// picture is made on first use and kept while the kept ones fit a budget; past
// it the least recently asked-for go (every new window size asks for new
// sizes, so keeping them all would grow without end). A headless start makes
// none. The pictures a frame is about to need can be painted ahead on worker
// threads while the caller does other work (a window's renderer starting).

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace rl {

class PixelImage;

// A finished picture: straight-alpha 0xAARRGGBB pixels, rows top to bottom.
struct Bitmap {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;
};

// A picture by name at a size in pixels, as SpriteLibrary::get is asked for it.
struct SpriteRequest {
    std::string name;
    int width = 0;
    int height = 0;
    friend bool operator==(const SpriteRequest& a, const SpriteRequest& b) {
        return a.name == b.name && a.width == b.width && a.height == b.height;
    }
};

class SpriteLibrary {
public:
    SpriteLibrary();
    ~SpriteLibrary();
    SpriteLibrary(SpriteLibrary&&) noexcept;
    SpriteLibrary& operator=(SpriteLibrary&&) noexcept;

    using Generator = std::function<void(PixelImage&)>;
    // Larger requests are made at this many pixels on the long side and scaled
    // up when drawn (world-sized backgrounds).
    static constexpr int kMaxSide = 1536;

    void add(std::string name, Generator generate);
    bool has(const std::string& name) const { return generators_.count(name) > 0; }
    std::vector<std::string> names() const;

    // The picture at (about) this size; null for an unknown name. Sizes are
    // clamped to 1..kMaxSide keeping the aspect.
    std::shared_ptr<const Bitmap> get(const std::string& name, int width, int height);
    static void clampSize(int& width, int& height);
    // Starts painting these pictures on `threads` worker threads (at most
    // kPaintThreads) and returns at once; get() of one of them waits for it if
    // it is not finished and then keeps it as if it had been painted there
    // (the same pixels). Unknown names, pictures already kept and repeats are
    // left out; an earlier call's pictures are finished first and wait for
    // get() as well. Without threads (a browser build without them) it does
    // nothing and get() paints.
    void paintAhead(const std::vector<SpriteRequest>& requests, int threads = kPaintThreads);
    static constexpr int kPaintThreads = 2;
    // Paints the named picture into `img` as one piece (its whole size, or
    // the rows it holds); false for an unknown name.
    bool paint(const std::string& name, PixelImage& img) const;
    // The picture painted as get() paints it (the same pixels), neither kept
    // nor looked up among the kept ones; null for an unknown name. Safe on
    // another thread while no generator is added.
    std::shared_ptr<const Bitmap> paintApart(const std::string& name, int width, int height) const;
    // How many pictures were generated (each name and size once while kept),
    // ahead or not.
    int generatedCount() const { return generated_->load(); }
    // How many pictures get() painted itself or took from painting ahead
    // (paintAhead): the painting its callers' frames asked for, not what the
    // renderer paints apart for later.
    int paintedWhenAsked() const { return paintedWhenAsked_; }
    // Forgets the pictures made so far (not the generators); of those being
    // painted ahead, the ones begun are finished first, the rest dropped.
    void clearCache();

    // Pixels kept, in bytes, and the most kept before older pictures go. A
    // picture larger than the budget is still handed out, just not kept.
    size_t cachedBytes() const { return cachedBytes_; }
    static constexpr size_t kCacheBudgetBytes = 4u << 20;
    // Pictures larger than this many pixels are painted a band of rows at a
    // time (the generator runs once a band).
    static constexpr size_t kBandPixels = 256u << 10;

private:
    struct Entry {
        std::shared_ptr<const Bitmap> bitmap;
        uint64_t lastUse = 0;
    };
    struct Ahead;
    void shrinkToBudget();
    void keep(std::tuple<std::string, int, int> key, const std::shared_ptr<const Bitmap>& bitmap);
    // Stops painting ahead (a picture begun is finished) and forgets what
    // was painted ahead and not asked for.
    void finishPaintingAhead();

    std::map<std::string, Generator> generators_;
    std::map<std::tuple<std::string, int, int>, Entry> cache_;
    size_t cachedBytes_ = 0;
    uint64_t useClock_ = 0;
    // Shared with the painting threads; a pointer so that the library moves.
    std::unique_ptr<std::atomic<int>> generated_;
    int paintedWhenAsked_ = 0;  // by the caller's thread only
    std::unique_ptr<Ahead> ahead_;
};

}  // namespace rl
