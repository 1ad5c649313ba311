#pragma once
// window.ridgelineStatus() (browser build only): the page's one look into the
// game, for tests and tools. It returns what --report writes at exit, as it
// stands now, with every rect in the canvas's CSS pixels from its top-left
// corner (the points a touch on the canvas reports). It reads and never
// changes anything: each call builds a fresh copy.

#include <string>

namespace rl {

class Engine;

class WebStatus {
public:
    // Defines window.ridgelineStatus until destroyed.
    explicit WebStatus(Engine& engine);
    ~WebStatus();
    WebStatus(const WebStatus&) = delete;
    WebStatus& operator=(const WebStatus&) = delete;

private:
    static const char* json(void* self);
    Engine& engine_;
    std::string text_;  // the last answer, read by the page before the next call
};

}  // namespace rl
