#include "app/web_saves.hpp"

#include <emscripten.h>

namespace rl {

namespace {

EM_JS(void, pushSaveFolder, (bool leaving), { Module['ridgelineSaves'].push(leaving); });
// Page events straight from the page, not through emscripten's html5 event
// table: SDL empties that table's entries for the document whenever it
// re-creates its window (as it does when it opens its renderer).
using PageHideCall = void (*)(void*);
EM_JS(void, listenForPageHide, (PageHideCall call, void* self),
      { Module['ridgelineSaves'].listenForHide(function() { dynCall('vi', call, [self]); }); });
EM_JS(void, stopListeningForPageHide, (), { Module['ridgelineSaves'].listenForHide(null); });

void onPageHide(void* self) { static_cast<WebSaves*>(self)->pushNow(WebSaves::Push::Leaving); }

}  // namespace

WebSaves::WebSaves(PrefsStore& prefs) : prefs_(prefs) { listenForPageHide(onPageHide, this); }

WebSaves::~WebSaves() { stopListeningForPageHide(); }

void WebSaves::afterFrame(double now) {
    if (everPushed_ && prefs_.all() == pushed_) {
        changedAt_ = -1.0;
        return;
    }
    if (changedAt_ < 0.0) changedAt_ = now;
    if (now - changedAt_ >= kBatchSeconds) pushNow(Push::Batch);
}

void WebSaves::pushNow(Push why) {
    if (why == Push::Leaving && beforeLeaving) beforeLeaving();
    prefs_.checkpoint();
    pushSaveFolder(why == Push::Leaving);
    pushed_ = prefs_.all();
    everPushed_ = true;
    changedAt_ = -1.0;
}

}  // namespace rl
