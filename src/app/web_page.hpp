#pragma once
// The page around the game (browser build only; its JavaScript side is
// web/page.js). It gives the game the browser's back as the game's own back
// key, and decides what the game's quit means on a page, which nothing can
// close: a quit that the browser's back asked for (the back key in the main
// menu) goes back in the browser's history, to wherever the player came from;
// a quit from the keyboard's Escape leaves the game where it is. It also puts
// a message that stops the game from starting on the page, where a player
// reads it.

#include <string>

namespace rl {

class Input;

class WebPage {
public:
    // Listens for the browser's back until destroyed.
    WebPage();
    ~WebPage();
    WebPage(const WebPage&) = delete;
    WebPage& operator=(const WebPage&) = delete;

    // Shows why the game cannot start, in place of the game.
    static void showStartupFailure(const std::string& message);

    // Before the logic frames of a display frame: a press of the browser's
    // back since the last one becomes a press of the back key.
    void beforeFrames(Input& input);
    // After them, with how many ran and whether the game asked to quit.
    // Returns true when the page is being left.
    bool afterFrames(int frames, bool quitRequested);

private:
    static void onBrowserBack(void* self);
    int backsWaiting_ = 0;
    bool backInFlight_ = false;  // pressed, and no logic frame has seen it yet
};

}  // namespace rl
