/*
 * Starts the binary with its output sent to files, waits for it to end and hands back the exit
 * code and both texts. A TempDir must exist first, as it holds those files, and it must outlive
 * any reading of a report written there.
 */
#pragma once
// Runs the built `ridgeline` binary as a child process, for tests of the
// command line contract: exit code, what it printed, and its report.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace rl::test {

struct RunResult {
    // Stays -1 when the process could not be started.
    int exitCode = -1;
    std::string out;
    std::string err;
};

// A fresh folder under the system temp folder, removed with the object.
struct TempDir {
    std::filesystem::path path;
    TempDir() {
        // mkdtemp replaces the X's in place, so it needs a writable string.
        std::string tmpl = (std::filesystem::temp_directory_path() / "ridgeline-test-XXXXXX").string();
        path = mkdtemp(tmpl.data());
    }
    ~TempDir() {
        // With an error code, a failed removal does not throw out of the destructor.
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    std::filesystem::path operator/(const std::string& name) const { return path / name; }
};

// A file that cannot be opened gives an empty string.
inline std::string readFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

inline void writeFile(const std::filesystem::path& p, const std::string& text) {
    std::ofstream out(p, std::ios::binary);
    out << text;
}

// Files, unlike pipes, cannot fill up and block the child while the parent waits. A second run
// with the same folder overwrites them.
inline RunResult runRidgeline(const std::vector<std::string>& args, const TempDir& io) {
    const std::string outFile = (io / "stdout.txt").string();
    const std::string errFile = (io / "stderr.txt").string();
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_addopen(&fa, 1, outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&fa, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&fa, 0, "/dev/null", O_RDONLY, 0);
    std::vector<std::string> all{RIDGELINE_BINARY};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    // These pointers lead into the strings of `all`, which must not change until the spawn is
    // done.
    for (auto& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    RunResult r;
    if (posix_spawn(&pid, RIDGELINE_BINARY, &fa, nullptr, argv.data(), environ) == 0) {
        int status = 0;
        waitpid(pid, &status, 0);
        // A death by signal follows the shell's convention: signal 11 gives 139.
        r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    posix_spawn_file_actions_destroy(&fa);
    r.out = readFile(outFile);
    r.err = readFile(errFile);
    return r;
}

// Throws if the report is missing or is not valid JSON.
inline nlohmann::json readReport(const std::filesystem::path& p) { return nlohmann::json::parse(readFile(p)); }

}  // namespace rl::test
