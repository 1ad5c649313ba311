#pragma once
// Runs the game's windowed loop (runGame) in a child process on SDL's
// offscreen video driver with the software renderer: a real window object
// without a display, real frame times and drawing. The child ends with _exit,
// so that the allocations of the system's GL libraries, which the offscreen
// driver loads and which outlive any leak check, go with it.

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <sstream>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

#include "app/game.hpp"
#include "run_binary.hpp"

namespace rl::test {

struct ChildRun {
    bool exited = false;  // false: the child died (the text says how far it got)
    int exitCode = -1;
    std::string out;   // what the game wrote to its output stream
    std::string err;   // and to its error stream
    std::string note;  // what `note` returned after the run
};

// `note` runs in the child after runGame returns; its text comes back.
inline ChildRun runWindowed(const TempDir& io, const Options& options, const FrameHook& beforeFrame = {},
                            const FrameHook& afterFrame = {}, const std::function<std::string()>& note = {}) {
    const auto outFile = io / "child-out.txt";
    const auto errFile = io / "child-err.txt";
    const auto noteFile = io / "child-note.txt";
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child < 0) return {};
    if (child == 0) {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_RENDER_DRIVER", "software", 1);
        std::ostringstream out, err;
        const int code = runGame(options, out, err, beforeFrame, afterFrame);
        writeFile(outFile, out.str());
        writeFile(errFile, err.str());
        writeFile(noteFile, note ? note() : std::string());
        std::fflush(nullptr);
        _exit(code);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ChildRun r;
    r.exited = WIFEXITED(status);
    r.exitCode = r.exited ? WEXITSTATUS(status) : -1;
    r.out = readFile(outFile);
    r.err = readFile(errFile);
    r.note = readFile(noteFile);
    return r;
}

}  // namespace rl::test
