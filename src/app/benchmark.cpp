#include "app/benchmark.hpp"

#include <algorithm>
#include <cmath>

#include <sys/resource.h>

namespace rl {

namespace {

double seconds(BenchmarkClock::Clock::duration d) { return std::chrono::duration<double>(d).count(); }

// Rounded for the report: a figure never claims more digits than it has.
double rounded(double v, int digits) {
    const double f = std::pow(10.0, digits);
    return std::round(v * f) / f;
}

}  // namespace

size_t BenchmarkClock::binOf(double seconds) {
    if (!(seconds > kFirstBinSeconds)) return 0;
    const double b = std::log(seconds / kFirstBinSeconds) / std::log(kBinGrowth);
    return std::min(static_cast<size_t>(b), kBins - 1);
}

double BenchmarkClock::middleOf(size_t bin) {
    return kFirstBinSeconds * std::pow(kBinGrowth, static_cast<double>(bin) + 0.5);
}

void BenchmarkClock::mark(Clock::time_point now, Phase ended) {
    if (last_ != Clock::time_point{}) frameParts_[static_cast<size_t>(ended)] += seconds(now - last_);
    last_ = now;
}

void BenchmarkClock::enteredBox2D() { entered_ = Clock::now(); }

void BenchmarkClock::leftBox2D() { physics_ += seconds(Clock::now() - entered_); }

void BenchmarkClock::frameEnds() {
    const Clock::time_point now = Clock::now();
    mark(now, Phase::Other);
    if (frames_ == 0) first_ = begin_;
    end_ = now;
    const double frame = seconds(now - begin_);
    // Physics happened inside the engine's frame: it is the components' time
    // that Box2D took.
    const double physics = std::min(physics_, frameParts_[static_cast<size_t>(Phase::Components)]);
    frameParts_[static_cast<size_t>(Phase::Components)] -= physics;
    totalPhysics_ += physics;
    for (size_t i = 0; i < frameParts_.size(); ++i) totalParts_[i] += frameParts_[i];
    totalFrames_ += frame;
    longest_ = std::max(longest_, frame);
    ++bins_[binOf(frame)];
    ++frames_;
    frameParts_.fill(0.0);
    physics_ = 0.0;
    last_ = Clock::time_point{};
}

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

double BenchmarkClock::peakRssMb() {
    struct rusage usage {};
    if (getrusage(RUSAGE_SELF, &usage) != 0) return 0.0;
    return static_cast<double>(usage.ru_maxrss) / 1024.0;  // Linux counts kibibytes
}

nlohmann::json BenchmarkClock::figures() const {
    const double wall = frames_ > 0 ? seconds(end_ - first_) : 0.0;
    auto share = [&](double part) { return rounded(totalFrames_ > 0.0 ? part / totalFrames_ : 0.0, 4); };
    auto part = [&](Phase p) { return totalParts_[static_cast<size_t>(p)]; };
    auto ms = [](double s) { return rounded(s * 1000.0, 4); };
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
    };
}

void BenchmarkClock::print(const nlohmann::json& figures, std::ostream& out) {
    static constexpr const char* kOrder[] = {
        "frames",           "wall_seconds", "frames_per_second", "median_ms",        "p95_ms",
        "p99_ms",           "max_ms",       "physics_share",     "components_share", "drawing_share",
        "presenting_share", "other_share",  "peak_rss_mb"};
    for (const char* name : kOrder) out << name << "=" << figures[name].dump() << "\n";
}

}  // namespace rl
