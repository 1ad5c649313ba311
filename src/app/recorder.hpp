#pragma once
// Writes a run down as it is played, for --record: everything of the
// player's that reached the game, on the frame it did, in the order it did
// (each key change, each pointer event routed to the buttons with its canvas
// point, each answer to a full-screen ad), and after each frame what the run
// made of it (the pedals, whether game time ran), under a header that says
// how the run began (seed, game version, the scene, the ads, the whole store).
// The text is a recording as script.hpp describes it; played with --replay
// it is the same run again.
//
// An event that comes between frames (the window's, read before the frames
// of a pass run) belongs to the frame that runs next.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "app/drive_state.hpp"
#include "app/script.hpp"
#include "platform/core/input.hpp"

namespace rl {

class Engine;

class Recorder : public InputListener {
public:
    // `frameNow` says which frame an event belongs to: during a frame the
    // one running, between frames the next.
    Recorder(RecordingHeader header, std::function<uint64_t()> frameNow)
        : header_(std::move(header)), frameNow_(std::move(frameNow)) {}

    void keyChanged(Key key, bool down) override;
    void pointerRouted(const PointerEvent& e) override;
    void adAnswered(bool watch);
    // After frame `frame`: what the run made of its inputs.
    void frameDone(Engine& engine, uint64_t frame);

    // The recording of a run that lasted `frames` frames; what came after
    // its last frame never reached the game and is left out.
    std::string text(uint64_t frames) const;
    RecordingHeader& header() { return header_; }

private:
    struct Line {
        uint64_t frame;
        std::string command;
    };
    void add(std::string command);

    RecordingHeader header_;
    std::function<uint64_t()> frameNow_;
    std::vector<Line> lines_;
    DriveState last_;
    // The pointer whose move is the last line, so that the moves of one
    // pointer in one frame keep only the last (the router goes by where a
    // pointer is, not the way it came).
    int movedPointer_ = -1;
};

}  // namespace rl
