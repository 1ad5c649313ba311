/*
 * Builds a recording's text from lines kept in order of arrival. Input calls append commands
 * stamped with the current frame, frameDone() adds pedal and time lines where the state differs
 * from the last one it saw, and text() joins them under the header.
 */
#include "app/recorder.hpp"

namespace rl {

namespace {

const char* kindName(PointerEvent::Kind k) {
    switch (k) {
        case PointerEvent::Kind::Down:
            return "down";
        case PointerEvent::Kind::Up:
            return "up";
        case PointerEvent::Kind::Move:
            return "move";
    }
    return "move";
}

}  // namespace

void Recorder::add(std::string command) {
    lines_.push_back({frameNow_(), std::move(command)});
    movedPointer_ = -1;
}

void Recorder::keyChanged(Key key, bool down) { add(std::string("key ") + (down ? "down " : "up ") + keyName(key)); }

void Recorder::pointerRouted(const PointerEvent& e) {
    std::string command = std::string("pointer ") + kindName(e.kind) + " " + std::to_string(e.id) + " " +
                          formatNumber(e.canvas.x) + " " + formatNumber(e.canvas.y);
    const uint64_t frame = frameNow_();
    // Two moves of pointer 0 in frame 5 leave one line, the second's; a key change between them
    // keeps both, since add() clears movedPointer_.
    if (e.kind == PointerEvent::Kind::Move && movedPointer_ == e.id && lines_.back().frame == frame) {
        lines_.back().command = std::move(command);
        return;
    }
    add(std::move(command));
    // Must follow add(), which has just reset movedPointer_ to -1.
    if (e.kind == PointerEvent::Kind::Move) movedPointer_ = e.id;
}

void Recorder::adAnswered(bool watch) { add(watch ? "ad watch" : "ad close"); }

void Recorder::frameDone(Engine& engine, uint64_t frame) {
    const DriveState now = DriveState::of(engine);
    // Stamps the frame passed in, since between frames frameNow_() already gives the next.
    auto line = [&](std::string command) {
        lines_.push_back({frame, std::move(command)});
        movedPointer_ = -1;
    };
    if (now.accelerator != last_.accelerator)
        line(std::string("pedal accelerator ") + (now.accelerator ? "down" : "up"));
    if (now.brake != last_.brake) line(std::string("pedal brake ") + (now.brake ? "down" : "up"));
    if (now.timeRunning != last_.timeRunning) line(std::string("time ") + (now.timeRunning ? "running" : "stopped"));
    last_ = now;
}

std::string Recorder::text(uint64_t frames) const {
    std::string out = formatHeader(header_);
    // With `frames` 3, lines of frames 0 to 2 stay, then "3 end".
    for (const Line& l : lines_)
        if (l.frame < frames) out += std::to_string(l.frame) + " " + l.command + "\n";
    out += std::to_string(frames) + " end\n";
    return out;
}

}  // namespace rl
