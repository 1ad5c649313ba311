/*
 * Counts the browser's backs as they arrive and hands them to the game as Escape presses, one at a
 * time, holding the next until a logic frame has run.
 */
#include "app/web_page.hpp"

#include <emscripten.h>

#include "platform/core/input.hpp"

namespace rl {

namespace {

using BackCall = void (*)(void*);
EM_JS(void, listenForBrowserBack, (BackCall call, void* self), {
    Module['ridgelinePage'].onBack = call ? function() { dynCall('vi', call, [self]); } : null;
});
EM_JS(void, goBackInHistory, (), { Module['ridgelinePage'].leave(); });
EM_JS(void, showFailureOnPage, (const char* text), { Module['ridgelinePage'].fail(UTF8ToString(text)); });

}  // namespace

WebPage::WebPage() { listenForBrowserBack(&WebPage::onBrowserBack, this); }

// Unhooks the page's callback, which holds a raw pointer to this object.
WebPage::~WebPage() { listenForBrowserBack(nullptr, nullptr); }

void WebPage::showStartupFailure(const std::string& message) { showFailureOnPage(message.c_str()); }

void WebPage::onBrowserBack(void* self) { ++static_cast<WebPage*>(self)->backsWaiting_; }

void WebPage::beforeFrames(Input& input) {
    if (backInFlight_ || backsWaiting_ == 0) return;
    --backsWaiting_;
    // Down and up at once: the key "went down" for the next logic frame.
    input.press(Key::Escape);
    input.release(Key::Escape);
    backInFlight_ = true;
}

bool WebPage::afterFrames(int frames, bool quitRequested) {
    // Worked out before the flag is cleared below: the frames that used up the press are the same
    // ones that asked to quit.
    const bool leaving = quitRequested && backInFlight_;
    if (frames > 0) backInFlight_ = false;
    if (leaving) {
        backsWaiting_ = 0;
        goBackInHistory();
    }
    return leaving;
}

}  // namespace rl
