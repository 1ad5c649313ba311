// Costs of the preferences store on a real file: an integer write (the high
// score is written every frame while it grows, so it must stay far below a
// frame and never stall) and an integer read.

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/log.hpp"
#include "platform/store/prefs_store.hpp"
#include "progress/store_keys.hpp"

namespace fs = std::filesystem;

namespace {

class BenchDir {
public:
    BenchDir() {
        std::string tmpl = (fs::temp_directory_path() / "ridgeline-prefs-bench-XXXXXX").string();
        if (!mkdtemp(tmpl.data())) std::abort();
        path_ = tmpl;
    }
    ~BenchDir() {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

// The game's first-run fill, so the table has its real size.
void fill(rl::PrefsStore& s) {
    for (const rl::StoreKey& k : rl::kStoreKeys) {
        if (k.isString)
            s.SetString(k.stringKey(), k.stringDefault);
        else
            s.SetInt(k.intKey(), 1);
    }
}

double percentile(std::vector<double>& v, double p) {
    const size_t i = std::min(v.size() - 1, static_cast<size_t>(p * static_cast<double>(v.size())));
    std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(i), v.end());
    return v[i];
}

void setPercentiles(benchmark::State& state, std::vector<double>& us) {
    state.counters["median_us"] = percentile(us, 0.5);
    state.counters["p99_us"] = percentile(us, 0.99);
    state.counters["p99.9_us"] = percentile(us, 0.999);
    state.counters["max_us"] = *std::max_element(us.begin(), us.end());
    state.counters["over_1ms"] =
        static_cast<double>(std::count_if(us.begin(), us.end(), [](double t) { return t > 1000.0; }));
}

// Every iteration is one committed write of a new value; each is timed on its
// own so the tail (a write that waited for the disk) shows.
void BM_PrefsSetInt(benchmark::State& state) {
    BenchDir dir;
    rl::Log log(false);
    auto store = rl::PrefsStore::open(dir.path(), log);
    fill(*store);
    std::vector<double> us;
    us.reserve(static_cast<size_t>(state.max_iterations));
    int32_t score = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        store->SetInt(rl::key::highscore, ++score);
        const auto t1 = std::chrono::steady_clock::now();
        us.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
    }
    setPercentiles(state, us);
}
BENCHMARK(BM_PrefsSetInt)->Iterations(100000)->Unit(benchmark::kMicrosecond);

// Writes spaced out as in the game, so that a background checkpoint has time
// to finish between two of them and the log restarts instead of growing. One
// write every 2 ms is eight times the high score's rate of once per 60 Hz
// frame; the thread stays busy in between, as the game's main thread does.
void BM_PrefsSetIntPaced(benchmark::State& state) {
    BenchDir dir;
    rl::Log log(false);
    auto store = rl::PrefsStore::open(dir.path(), log);
    fill(*store);
    std::vector<double> us;
    int32_t score = 0;
    const fs::path wal = dir.path() / "prefs.sqlite3-wal";
    uintmax_t walMax = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        store->SetInt(rl::key::highscore, ++score);
        const auto t1 = std::chrono::steady_clock::now();
        us.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
        state.PauseTiming();
        std::error_code ec;
        walMax = std::max(walMax, fs::file_size(wal, ec));
        while (std::chrono::steady_clock::now() < t0 + std::chrono::milliseconds(2)) {
        }
        state.ResumeTiming();
    }
    setPercentiles(state, us);
    state.counters["wal_max_KiB"] = static_cast<double>(walMax) / 1024.0;
}
BENCHMARK(BM_PrefsSetIntPaced)->Iterations(6000)->Unit(benchmark::kMicrosecond);

// Another program holds the file's write lock the whole time: every write
// fails and is kept in memory. Goal: no write holds a frame up for more than
// a few milliseconds (SQLite would wait a second by default).
void BM_PrefsSetIntWhileLocked(benchmark::State& state) {
    BenchDir dir;
    rl::Log log(false);
    auto store = rl::PrefsStore::open(dir.path(), log);
    fill(*store);
    sqlite3* other = nullptr;
    sqlite3_open((dir.path() / "prefs.sqlite3").c_str(), &other);
    if (sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) {
        state.SkipWithError("cannot take the lock");
        sqlite3_close(other);
        return;
    }
    std::vector<double> us;
    int32_t score = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        store->SetInt(rl::key::highscore, ++score);
        const auto t1 = std::chrono::steady_clock::now();
        us.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
    }
    if (store->saveProblem() != rl::PrefsStore::SaveProblem::Locked) state.SkipWithError("the writes went through");
    setPercentiles(state, us);
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
}
BENCHMARK(BM_PrefsSetIntWhileLocked)->Iterations(2000)->Unit(benchmark::kMicrosecond);

void BM_PrefsSetIntSameValue(benchmark::State& state) {
    BenchDir dir;
    rl::Log log(false);
    auto store = rl::PrefsStore::open(dir.path(), log);
    fill(*store);
    for (auto _ : state) store->SetInt(rl::key::highscore, 1);
}
BENCHMARK(BM_PrefsSetIntSameValue);

void BM_PrefsGetInt(benchmark::State& state) {
    BenchDir dir;
    rl::Log log(false);
    auto store = rl::PrefsStore::open(dir.path(), log);
    fill(*store);
    for (auto _ : state) benchmark::DoNotOptimize(store->GetInt(rl::key::highscore));
}
BENCHMARK(BM_PrefsGetInt);

}  // namespace
