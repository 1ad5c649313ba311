// Wall time of a whole headless start: the process launches, opens the store,
// builds the splash scene, runs its first frame and exits (goal: 60 ms).

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

// Each timed iteration spawns the game as a child process and waits for it to exit, so the figure
// covers the launch and the shutdown as well.
extern char** environ;

namespace {

void BM_HeadlessStartToFirstSplashFrame(benchmark::State& state) {
    // mkdtemp writes the real name over the X's in place, so the arguments must be built after it.
    std::string dir = (std::filesystem::temp_directory_path() / "ridgeline-bench-XXXXXX").string();
    mkdtemp(dir.data());
    std::vector<std::string> args{RIDGELINE_BINARY, "--headless", "--frames", "1", "--data-dir", dir};
    std::vector<char*> argv;
    // These pointers reach into the strings of args, which must stay unchanged until the last
    // spawn.
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_addopen(&fa, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&fa, 2, "/dev/null", O_WRONLY, 0);
    for (auto _ : state) {
        pid_t pid = 0;
        if (posix_spawn(&pid, RIDGELINE_BINARY, &fa, nullptr, argv.data(), environ) != 0) {
            state.SkipWithError("cannot start the game");
            break;
        }
        int status = 0;
        waitpid(pid, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            // Leaves the loop rather than the function, so that the clean-up below still runs.
            state.SkipWithError("the game did not exit cleanly");
            break;
        }
    }
    posix_spawn_file_actions_destroy(&fa);
    std::filesystem::remove_all(dir);
}
// Real time, because the work is done in the child and this process mostly waits.
BENCHMARK(BM_HeadlessStartToFirstSplashFrame)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
