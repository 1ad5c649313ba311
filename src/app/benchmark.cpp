/*
 * Measures where frame time goes and turns it into report figures. mark() charges the time since
 * the previous mark to a phase, while the Box2D calls sum physics time separately. frameEnds()
 * closes the frame: it adds both to the totals, counts the frame in a logarithmic histogram, may
 * keep it as a slow frame, and clears the per-frame sums. figures() then reads percentiles from
 * the histogram, so no list of all frames is needed, and causes from the kept slow frames.
 */
#include "app/benchmark.hpp"

#include <algorithm>
#include <cmath>

#include <sys/resource.h>

namespace rl {

namespace {

double seconds(BenchmarkClock::Clock::duration d) { return std::chrono::duration<double>(d).count(); }

// Rounded for the report: a figure never claims more digits than it has.
double rounded(double v, int digits) {
    // For example, 0.12345 at 3 digits becomes 123.45, rounds to 123 and returns as 0.123.
    const double f = std::pow(10.0, digits);
    return std::round(v * f) / f;
}

}  // namespace

// Each bin is wider than the one before by the factor kBinGrowth, so the relative error of a
// percentile is the same for short and long frames. The last bin also takes everything beyond its
// range.
size_t BenchmarkClock::binOf(double seconds) {
    // Written as a negation so that NaN lands in bin 0 too, along with zero and negative times,
    // and never reaches the logarithm.
    if (!(seconds > kFirstBinSeconds)) return 0;
    const double b = std::log(seconds / kFirstBinSeconds) / std::log(kBinGrowth);
    return std::min(static_cast<size_t>(b), kBins - 1);
}

double BenchmarkClock::middleOf(size_t bin) {
    // Half a step in the exponent gives the geometric middle of the bin's edges, matching the
    // logarithmic spacing.
    return kFirstBinSeconds * std::pow(kBinGrowth, static_cast<double>(bin) + 0.5);
}

void BenchmarkClock::mark(Clock::time_point now, Phase ended) {
    // An empty last_ means there is no earlier mark to measure from, so this call only sets the
    // starting point.
    if (last_ != Clock::time_point{}) frameParts_[static_cast<size_t>(ended)] += seconds(now - last_);
    last_ = now;
}

void BenchmarkClock::enteredBox2D() { entered_ = Clock::now(); }

// Adds up, so several steps in one frame all count. Entries must not nest: a second one would
// overwrite entered_.
void BenchmarkClock::leftBox2D() { physics_ += seconds(Clock::now() - entered_); }

void BenchmarkClock::keepIfSlow(const SlowFrame& f) {
    // The bar is twice the running median, below the three times used in the report, so the median
    // may still drop somewhat. Kept at 10 ms, it admits frames over 20 ms, which still covers a
    // final median of 8 ms and its bar of 24 ms.
    if (f.seconds <= candidateSeconds_) return;
    if (slow_.size() < kSlowFramesKept) {
        slow_.push_back(f);
        return;
    }
    // Once full, the list gives up its shortest frame for a longer one, so the worst candidates
    // survive.
    auto fastest = std::min_element(slow_.begin(), slow_.end(),
                                    [](const SlowFrame& a, const SlowFrame& b) { return a.seconds < b.seconds; });
    if (fastest->seconds < f.seconds) *fastest = f;
}

void BenchmarkClock::frameEnds(const FrameWork& work) {
    const Clock::time_point now = Clock::now();
    // Whatever ran since the last mark goes to Other. The same instant ends the frame, so no time
    // slips between the two.
    mark(now, Phase::Other);
    if (frames_ == 0) first_ = begin_;
    end_ = now;
    const double frame = seconds(now - begin_);
    // Physics happened inside the engine's frame: it is the components' time
    // that Box2D took.
    const double physics = std::min(physics_, frameParts_[static_cast<size_t>(Phase::Components)]);
    // Taken out so that Box2D time isn't counted twice: 6 ms of components with 4 ms of physics
    // become 2 and 4. The cap above keeps this from going negative.
    frameParts_[static_cast<size_t>(Phase::Components)] -= physics;
    totalPhysics_ += physics;
    for (size_t i = 0; i < frameParts_.size(); ++i) totalParts_[i] += frameParts_[i];
    // Runs before ++frames_, so frame numbers start at 0, and before the per-frame sums are
    // cleared below.
    keepIfSlow({frames_, frame, physics, frameParts_, work});
    // The first character is read directly, so runEndPress must never be null; an empty string
    // means there was no press.
    if (*work.runEndPress) ++presses_[work.runEndPress];
    totalFrames_ += frame;
    longest_ = std::max(longest_, frame);
    ++bins_[binOf(frame)];
    ++frames_;
    // The median moves little once a run is under way: looked up once a
    // second of frames, not every frame.
    if (frames_ % 60 == 0) candidateSeconds_ = 2.0 * percentileSeconds(0.50);
    frameParts_.fill(0.0);
    physics_ = 0.0;
    last_ = Clock::time_point{};
}

// Walks the bins until the running count reaches the rank. With p 0.5 and 5 frames the rank is 3;
// bins holding 2 and 3 frames give counts of 2, then 5, so the second bin answers.
double BenchmarkClock::percentileSeconds(double p) const {
    if (frames_ == 0) return 0.0;
    // The smallest frame time that p of all frames do not exceed (nearest rank).
    const auto rank = static_cast<uint64_t>(std::ceil(p * static_cast<double>(frames_)));
    uint64_t seen = 0;
    for (size_t b = 0; b < kBins; ++b) {
        seen += bins_[b];
        if (seen >= std::max<uint64_t>(rank, 1)) {
            // The middle of the bin, but never past the longest frame.
            return b == kBins - 1 ? longest_ : std::min(middleOf(b), longest_);
        }
    }
    return longest_;
}

// The peak covers the whole life of the process, not just the measured frames; 0 means the query
// failed.
double BenchmarkClock::peakRssMb() {
    struct rusage usage {};
    if (getrusage(RUSAGE_SELF, &usage) != 0) return 0.0;
    return static_cast<double>(usage.ru_maxrss) / 1024.0;  // Linux counts kibibytes
}

nlohmann::json BenchmarkClock::slowFrames(double over, uint64_t& count) const {
    std::vector<const SlowFrame*> slow;
    for (const SlowFrame& f : slow_)
        if (f.seconds > over) slow.push_back(&f);
    count = slow.size();
    if (slow_.size() == kSlowFramesKept) {
        // Candidates were dropped: the histogram counts them all (to a bin).
        uint64_t binned = 0;
        // Starts after the bin that holds the bar, since that one mixes frames on both sides of
        // it. The result can therefore fall short, and the larger of the two counts is taken.
        for (size_t b = binOf(over) + 1; b < kBins; ++b) binned += bins_[b];
        count = std::max<uint64_t>(count, binned);
    }
    nlohmann::json causes = nlohmann::json::object();
    // A frame with several causes counts under each, so these numbers can add up to more than the
    // slow frames.
    auto cause = [&](const char* name, bool did) {
        if (did) causes[name] = causes.value(name, 0) + 1;
    };
    for (const SlowFrame* f : slow) {
        const FrameWork& w = f->work;
        cause("segment_laid", w.segmentsLaid > 0);
        cause("pictures_painted", w.picturesPainted > 0);
        cause("textures_made", w.texturesMade > 0);
        cause("text_rasterised", w.textsRasterised > 0);
        cause("store_write", w.storeWrites > 0);
        cause("scene_entered", w.sceneEntered != nullptr);
        cause("run_end", *w.runEndPress != 0);
        cause("frozen", w.frozen);
        cause("nothing_known", !w.any());
    }
    // The slowest few, in the order they ran.
    std::sort(slow.begin(), slow.end(), [](const SlowFrame* a, const SlowFrame* b) { return a->seconds > b->seconds; });
    // Trimmed only after the causes were counted, so those cover every kept slow frame, not just
    // the listed ones.
    if (slow.size() > kSlowFramesListed) slow.resize(kSlowFramesListed);
    std::sort(slow.begin(), slow.end(), [](const SlowFrame* a, const SlowFrame* b) { return a->frame < b->frame; });
    nlohmann::json list = nlohmann::json::array();
    for (const SlowFrame* f : slow) {
        auto share = [&](double part) { return rounded(f->seconds > 0.0 ? part / f->seconds : 0.0, 3); };
        auto part = [&](Phase p) { return f->parts[static_cast<size_t>(p)]; };
        nlohmann::json happened = nlohmann::json::object();
        const FrameWork& w = f->work;
        if (w.segmentsLaid) happened["segments_laid"] = w.segmentsLaid;
        if (w.picturesPainted) happened["pictures_painted"] = w.picturesPainted;
        if (w.texturesMade) happened["textures_made"] = w.texturesMade;
        if (w.textsRasterised) happened["texts_rasterised"] = w.textsRasterised;
        if (w.storeWrites) happened["store_writes"] = w.storeWrites;
        if (w.sceneEntered) happened["scene_entered"] = w.sceneEntered;
        if (*w.runEndPress) happened["run_end"] = w.runEndPress;
        if (w.frozen) happened["frozen"] = true;
        // Physics is added back to Components here because frameEnds() took it out.
        list.push_back({
            {"frame", f->frame},
            {"ms", rounded(f->seconds * 1000.0, 4)},
            {"logic_share", share(f->physics + part(Phase::Components))},
            {"drawing_share", share(part(Phase::Drawing))},
            {"presenting_share", share(part(Phase::Presenting))},
            {"other_share", share(part(Phase::Other))},
            {"happened", std::move(happened)},
        });
    }
    return nlohmann::json{{"by_cause", std::move(causes)}, {"list", std::move(list)}};
}

nlohmann::json BenchmarkClock::figures() const {
    // Wall time includes the gaps between frames, while the shares below divide by the sum of the
    // frames alone.
    const double wall = frames_ > 0 ? seconds(end_ - first_) : 0.0;
    auto share = [&](double part) { return rounded(totalFrames_ > 0.0 ? part / totalFrames_ : 0.0, 4); };
    auto part = [&](Phase p) { return totalParts_[static_cast<size_t>(p)]; };
    auto ms = [](double s) { return rounded(s * 1000.0, 4); };
    uint64_t slowCount = 0;
    // Must run before the object below is built, since it also fills slowCount.
    nlohmann::json slow = slowFrames(3.0 * percentileSeconds(0.50), slowCount);
    return nlohmann::json{
        {"frames", frames_},
        {"wall_seconds", rounded(wall, 6)},
        {"frames_per_second", rounded(wall > 0.0 ? static_cast<double>(frames_) / wall : 0.0, 2)},
        {"median_ms", ms(percentileSeconds(0.50))},
        {"p95_ms", ms(percentileSeconds(0.95))},
        {"p99_ms", ms(percentileSeconds(0.99))},
        {"max_ms", ms(longest_)},
        {"physics_share", share(totalPhysics_)},
        {"components_share", share(part(Phase::Components))},
        {"drawing_share", share(part(Phase::Drawing))},
        {"presenting_share", share(part(Phase::Presenting))},
        {"other_share", share(part(Phase::Other))},
        {"peak_rss_mb", rounded(peakRssMb(), 1)},
        {"run_end_presses", presses_},
        {"frames_over_3x_median", slowCount},
        {"slow_frames_by_cause", std::move(slow["by_cause"])},
        {"slow_frames", std::move(slow["list"])},
    };
}

// Prints in this fixed order, leaving out the slow_frames list. Each name must exist in figures,
// because looking up a missing key in a const json object is undefined.
void BenchmarkClock::print(const nlohmann::json& figures, std::ostream& out) {
    static constexpr const char* kOrder[] = {"frames",
                                             "wall_seconds",
                                             "frames_per_second",
                                             "median_ms",
                                             "p95_ms",
                                             "p99_ms",
                                             "max_ms",
                                             "physics_share",
                                             "components_share",
                                             "drawing_share",
                                             "presenting_share",
                                             "other_share",
                                             "peak_rss_mb",
                                             "run_end_presses",
                                             "frames_over_3x_median",
                                             "slow_frames_by_cause"};
    for (const char* name : kOrder) out << name << "=" << figures[name].dump() << "\n";
}

}  // namespace rl
