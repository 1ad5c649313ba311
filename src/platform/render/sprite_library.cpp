#include "platform/render/sprite_library.hpp"

#include <algorithm>
#include <cmath>
#include <exception>
#include <future>
#include <set>
#include <thread>

#include "platform/core/threads.hpp"
#include "platform/render/pixel_image.hpp"

namespace rl {

namespace {

using Key = std::tuple<std::string, int, int>;

std::shared_ptr<const Bitmap> paintBitmap(const SpriteLibrary::Generator& generate, int w, int h) {
    auto bmp = std::make_shared<Bitmap>();
    bmp->width = w;
    bmp->height = h;
    bmp->pixels.resize(static_cast<size_t>(w) * static_cast<size_t>(h));
    // Painting works in floats (16 bytes a pixel): a large picture is painted
    // a band of rows at a time, so what it needs beyond its finished pixels
    // stays small; a band is the same pixels as the whole.
    const int bandRows = std::clamp(static_cast<int>(SpriteLibrary::kBandPixels / static_cast<size_t>(w)), 1, h);
    for (int top = 0; top < h; top += bandRows) {
        PixelImage band(w, h, top, std::min(bandRows, h - top));
        generate(band);
        band.toArgb(bmp->pixels.data() + static_cast<size_t>(top) * static_cast<size_t>(w));
    }
    return bmp;
}

}  // namespace

// One round of pictures painted ahead: the threads take the jobs in order,
// each the next one not taken, so the first listed are finished first.
struct SpriteLibrary::Ahead {
    struct Job {
        Key key;
        const Generator* generate = nullptr;
        std::promise<std::shared_ptr<const Bitmap>> done;
    };
    std::vector<Job> jobs;
    std::map<Key, std::shared_future<std::shared_ptr<const Bitmap>>> pending;
    std::atomic<size_t> next{0};
    std::vector<std::thread> threads;

    void work(std::atomic<int>& generated) {
        for (size_t i = next++; i < jobs.size(); i = next++) {
            Job& job = jobs[i];
            try {
                auto bitmap = paintBitmap(*job.generate, std::get<1>(job.key), std::get<2>(job.key));
                ++generated;  // before the picture is handed over, so that a count read after get() has it
                job.done.set_value(std::move(bitmap));
            } catch (...) {
                job.done.set_exception(std::current_exception());
            }
        }
    }
    // What is not painted yet is dropped: nobody asks for it any more.
    ~Ahead() {
        next = jobs.size();
        for (std::thread& t : threads) t.join();
    }
};

SpriteLibrary::SpriteLibrary() : generated_(std::make_unique<std::atomic<int>>(0)) {}
SpriteLibrary::~SpriteLibrary() { ahead_.reset(); }
SpriteLibrary::SpriteLibrary(SpriteLibrary&&) noexcept = default;
SpriteLibrary& SpriteLibrary::operator=(SpriteLibrary&& other) noexcept {
    ahead_.reset();  // its threads paint from this library's generators
    generators_ = std::move(other.generators_);
    cache_ = std::move(other.cache_);
    cachedBytes_ = other.cachedBytes_;
    useClock_ = other.useClock_;
    generated_ = std::move(other.generated_);
    paintedWhenAsked_ = other.paintedWhenAsked_;
    ahead_ = std::move(other.ahead_);
    return *this;
}

void SpriteLibrary::clearCache() {
    finishPaintingAhead();
    cache_.clear();
    cachedBytes_ = 0;
}

void SpriteLibrary::finishPaintingAhead() { ahead_.reset(); }

void SpriteLibrary::paintAhead(const std::vector<SpriteRequest>& requests, int threads) {
    if (!kThreadsAvailable) return;
    auto round = std::make_unique<Ahead>();
    // An earlier round's pictures were asked for as well: once it is finished
    // they wait in this one (not in the kept ones, whose budget could let
    // them go before they are asked for).
    if (ahead_) {
        for (std::thread& t : ahead_->threads) t.join();
        ahead_->threads.clear();
        round->pending = std::move(ahead_->pending);
        ahead_.reset();
    }
    std::set<Key> listed;
    for (const SpriteRequest& r : requests) {
        auto g = generators_.find(r.name);
        if (g == generators_.end()) continue;
        int w = r.width, h = r.height;
        clampSize(w, h);
        Key key{r.name, w, h};
        if (cache_.count(key) > 0 || round->pending.count(key) > 0 || !listed.insert(key).second) continue;
        round->jobs.push_back({std::move(key), &g->second, {}});
    }
    for (Ahead::Job& job : round->jobs) round->pending.emplace(job.key, job.done.get_future().share());
    if (round->pending.empty()) return;
    const size_t workers =
        std::min<size_t>(static_cast<size_t>(std::clamp(threads, 1, kPaintThreads)), round->jobs.size());
    for (size_t i = 0; i < workers; ++i)
        round->threads.emplace_back([r = round.get(), n = generated_.get()] { r->work(*n); });
    ahead_ = std::move(round);
}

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

std::shared_ptr<const Bitmap> SpriteLibrary::paintApart(const std::string& name, int w, int h) const {
    auto g = generators_.find(name);
    if (g == generators_.end()) return nullptr;
    clampSize(w, h);
    auto bmp = paintBitmap(g->second, w, h);
    ++*generated_;
    return bmp;
}

std::shared_ptr<const Bitmap> SpriteLibrary::get(const std::string& name, int w, int h) {
    auto g = generators_.find(name);
    if (g == generators_.end()) return nullptr;
    clampSize(w, h);
    Key key{name, w, h};
    if (auto it = cache_.find(key); it != cache_.end()) {
        it->second.lastUse = ++useClock_;
        return it->second.bitmap;
    }
    std::shared_ptr<const Bitmap> bmp;
    if (ahead_) {
        if (auto p = ahead_->pending.find(key); p != ahead_->pending.end()) {
            bmp = p->second.get();
            ahead_->pending.erase(p);
        }
    }
    if (!bmp) {
        bmp = paintBitmap(g->second, w, h);
        ++*generated_;
    }
    ++paintedWhenAsked_;
    keep(std::move(key), bmp);
    return bmp;
}

void SpriteLibrary::keep(Key key, const std::shared_ptr<const Bitmap>& bmp) {
    const size_t bytes = bmp->pixels.size() * sizeof(uint32_t);
    if (bytes > kCacheBudgetBytes) return;
    if (!cache_.emplace(std::move(key), Entry{bmp, ++useClock_}).second) return;
    cachedBytes_ += bytes;
    shrinkToBudget();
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
