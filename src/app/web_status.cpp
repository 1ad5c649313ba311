#include "app/web_status.hpp"

#include <emscripten.h>

#include "app/report.hpp"

namespace rl {

namespace {

using JsonCall = const char* (*)(void*);
// The page gets its own parsed copy of the text: nothing it does with it
// reaches the game.
EM_JS(void, defineStatusHook, (JsonCall call, void* self), {
    Object.defineProperty(window, 'ridgelineStatus', {
        configurable: true,
        writable: false,
        value: function() { return JSON.parse(UTF8ToString(dynCall('ii', call, [self]))); },
});
});
EM_JS(void, removeStatusHook, (), { delete window['ridgelineStatus']; });

}  // namespace

WebStatus::WebStatus(Engine& engine) : engine_(engine) { defineStatusHook(&WebStatus::json, this); }

WebStatus::~WebStatus() { removeStatusHook(); }

const char* WebStatus::json(void* self) {
    auto* s = static_cast<WebStatus*>(self);
    // As writeReport writes it: a byte of stored text that is not UTF-8 becomes U+FFFD.
    s->text_ = buildReport(s->engine_).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    return s->text_.c_str();
}

}  // namespace rl
