#pragma once
// Keeps the browser's stored copy of the save folder up to date (browser
// build only). The store writes into /data, a folder in memory that
// web/saves.js read in from the browser's IndexedDB before main; this pushes
// it back: a quarter of a second after the store's values first differ from
// those last pushed (so that the writes of a purchase or a pickup go
// together), and at once when the page is hidden or left, when web/saves.js
// also keeps a copy that is written before the page can go. Before a push
// the store's write-ahead log is folded into the database file, so a push
// copies a small database and an empty log rather than a log that has grown.

#include <functional>
#include <map>
#include <string>

#include "platform/store/prefs_store.hpp"

namespace rl {

class WebSaves {
public:
    static constexpr const char* kDataDir = "/data";
    static constexpr double kBatchSeconds = 0.25;

    // Also listens for the page being hidden or closed. The first push comes
    // one batch after the first frame, so that a file the store had to set
    // up afresh (a damaged one moved aside) is kept even before any write.
    explicit WebSaves(PrefsStore& prefs);
    ~WebSaves();
    WebSaves(const WebSaves&) = delete;
    WebSaves& operator=(const WebSaves&) = delete;

    enum class Push {
        Batch,    // the page stays
        Leaving,  // the page is being hidden or closed
    };

    // Called as the page is hidden or left, before the folder is pushed:
    // what must be written to it then (the run so far).
    std::function<void()> beforeLeaving;

    // After each browser frame; `now` in seconds on any steady clock.
    void afterFrame(double now);
    // Pushes the folder as it is, now.
    void pushNow(Push why);

private:
    PrefsStore& prefs_;
    bool everPushed_ = false;
    std::map<std::string, PrefsStore::Value, std::less<>> pushed_;  // the values at the last push
    double changedAt_ = -1.0;  // when a difference from pushed_ was first seen; -1: none
};

}  // namespace rl
