#pragma once
// The picture side of the engine: a window with its renderer, or an offscreen
// software surface for headless screenshots. Draws a scene: the world through
// its camera, then every canvas on top, scaled to fit with letterboxing.

#include <filesystem>
#include <memory>
#include <string>

#include "platform/core/sdl_library.hpp"

namespace rl {

class Scene;
class Input;
class Log;
class SpriteLibrary;

struct VideoOptions {
    int width = 1280;  // window size in screen points
    int height = 720;
    bool fullscreen = false;
    bool vsync = true;
    // The window opens without its renderer, which Video::startRenderer starts.
    bool rendererLater = false;
};

class Video {
public:
    virtual ~Video() = default;

    // A resizable window, HiDPI-sharp. Null, with one log line, when no display
    // (or SDL2, looked for as `sdlLibrary`, cannot be loaded).
    // `sprites` is what pictures are drawn from; it must outlive the Video.
    static std::unique_ptr<Video> openWindow(const VideoOptions& options, Log& log, SpriteLibrary& sprites,
                                             const std::string& sdlLibrary = SdlLibrary::kSoname);
    // A software surface of `width` x `height` pixels with no window
    // (screenshots, headless); the canvas is fitted into it as into a window.
    // Null, with one log line, when it cannot be made (or SDL2 not loaded).
    static std::unique_ptr<Video> openOffscreen(Log& log, SpriteLibrary& sprites, int width = 1280, int height = 720,
                                                const std::string& sdlLibrary = SdlLibrary::kSoname);

    // A window opened with VideoOptions::rendererLater shows nothing until its
    // renderer starts here; meanwhile the pictures the first frame of `first`
    // shows (and of `over`'s canvases, drawn on top) are painted on worker
    // threads. False, with a log line, when no renderer can be made. Any other
    // video has started its renderer already: true at once.
    virtual bool startRenderer(const Scene* first = nullptr, const Scene* over = nullptr) {
        (void)first;
        (void)over;
        return true;
    }

    // Feeds window, keyboard, mouse and touch events into the input (pointer
    // positions mapped to the canvas). False once the window was closed.
    virtual bool pollEvents(Input& input) = 0;
    // Focused and not minimised: the loop stops game time otherwise.
    virtual bool active() const = 0;
    // The window's size in window points (what mouse events report).
    virtual void windowSize(int& width, int& height) const = 0;
    // Draws the scene and shows it; with `over`, that scene's canvases on top.
    void draw(Scene& scene, const Scene* over = nullptr) {
        render(scene, over);
        present();
    }
    // The two halves of draw, for a benchmark that times them apart: the
    // scene drawn into the back buffer, then shown (where vsync would wait).
    virtual void render(Scene& scene, const Scene* over = nullptr) = 0;
    virtual void present() = 0;
    // Draws the scene with the software renderer and writes a PNG: at the
    // window's present size, or the offscreen surface's.
    virtual bool saveScreenshot(Scene& scene, const std::filesystem::path& file, const Scene* over = nullptr) = 0;

    // The work drawing has done so far that costs more than drawing, for
    // the benchmark's slow frames: pictures turned into textures, and text
    // rasterised (labels and read-out runs). A window's screenshots are not
    // counted; an offscreen surface counts all it draws.
    struct Work {
        int texturesMade = 0;
        int textsRasterised = 0;
        // Pictures and labels of what may show later still to be made ahead
        // (0 once all are, within their budget).
        int aheadWaiting = 0;
    };
    virtual Work work() const { return {}; }
};

}  // namespace rl
