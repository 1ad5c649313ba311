#include "platform/render/sprite_library.hpp"

#include <algorithm>
#include <cmath>

#include "platform/render/pixel_image.hpp"

namespace rl {

void SpriteLibrary::add(std::string name, Generator generate) {
    clearCache();
    generators_[std::move(name)] = std::move(generate);
}

std::vector<std::string> SpriteLibrary::names() const {
    std::vector<std::string> out;
    for (auto& [n, _] : generators_) out.push_back(n);
    return out;
}

void SpriteLibrary::clampSize(int& w, int& h) {
    w = std::max(w, 1);
    h = std::max(h, 1);
    const int longSide = std::max(w, h);
    if (longSide > kMaxSide) {
        const double k = static_cast<double>(kMaxSide) / longSide;
        w = std::max(1, static_cast<int>(std::lround(w * k)));
        h = std::max(1, static_cast<int>(std::lround(h * k)));
    }
}

bool SpriteLibrary::paint(const std::string& name, PixelImage& img) const {
    auto g = generators_.find(name);
    if (g == generators_.end()) return false;
    g->second(img);
    return true;
}

std::shared_ptr<const Bitmap> SpriteLibrary::get(const std::string& name, int w, int h) {
    auto g = generators_.find(name);
    if (g == generators_.end()) return nullptr;
    clampSize(w, h);
    auto key = std::make_tuple(name, w, h);
    if (auto it = cache_.find(key); it != cache_.end()) {
        it->second.lastUse = ++useClock_;
        return it->second.bitmap;
    }
    auto bmp = std::make_shared<Bitmap>();
    bmp->width = w;
    bmp->height = h;
    bmp->pixels.resize(static_cast<size_t>(w) * static_cast<size_t>(h));
    // Painting works in floats (16 bytes a pixel): a large picture is painted
    // a band of rows at a time, so what it needs beyond its finished pixels
    // stays small; a band is the same pixels as the whole.
    const int bandRows = std::clamp(static_cast<int>(kBandPixels / static_cast<size_t>(w)), 1, h);
    for (int top = 0; top < h; top += bandRows) {
        PixelImage band(w, h, top, std::min(bandRows, h - top));
        g->second(band);
        band.toArgb(bmp->pixels.data() + static_cast<size_t>(top) * static_cast<size_t>(w));
    }
    ++generated_;
    const size_t bytes = bmp->pixels.size() * sizeof(uint32_t);
    if (bytes <= kCacheBudgetBytes) {
        cache_.emplace(std::move(key), Entry{bmp, ++useClock_});
        cachedBytes_ += bytes;
        shrinkToBudget();
    }
    return bmp;
}

// Drops the least recently asked-for pictures until the rest fit. The newest
// always stays, so a picture is never made twice in a row.
void SpriteLibrary::shrinkToBudget() {
    while (cachedBytes_ > kCacheBudgetBytes) {
        auto oldest = cache_.begin();
        for (auto it = cache_.begin(); it != cache_.end(); ++it)
            if (it->second.lastUse < oldest->second.lastUse) oldest = it;
        if (oldest->second.lastUse == useClock_) return;
        cachedBytes_ -= oldest->second.bitmap->pixels.size() * sizeof(uint32_t);
        cache_.erase(oldest);
    }
}

}  // namespace rl
