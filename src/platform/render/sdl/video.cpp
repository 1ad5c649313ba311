// The two kinds of Video: a window with a (preferably hardware) renderer, and
// an offscreen software surface of any size for headless screenshots. The
// offscreen one starts no video driver at all: with the offscreen driver and
// Mesa present SDL would go through OpenGL on the CPU, which costs a slow
// start and a lot of memory for nothing.

#include "platform/render/sdl/video.hpp"

#include <SDL.h>

#include <map>
#include <optional>
#include <string>

#include "platform/core/input.hpp"
#include "platform/core/log.hpp"
#include "platform/core/scene.hpp"
#include "platform/core/whole_file.hpp"
#include "platform/render/draw_list.hpp"
#include "platform/render/sdl/png_encoder.hpp"
#include "platform/render/sdl/renderer.hpp"
#include "platform/render/sdl/renderer_choice.hpp"
#include "platform/render/sprite_library.hpp"
#include "platform/render/sprite_requests.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/canvas_fit.hpp"

namespace rl {

namespace {

// A surface and a software renderer drawing into it.
class Offscreen {
public:
    Offscreen(Log& log, SpriteLibrary& sprites, int width, int height) : log_(log), sprites_(sprites) {
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
        if (surface_ != nullptr) renderer_ = SDL_CreateSoftwareRenderer(surface_);
        if (renderer_ == nullptr) {
            log_.line(std::string("video: no software renderer: ") + SDL_GetError());
            return;
        }
        painter_.emplace(renderer_, log_, sprites_);
        painter_->setSoftwareTarget(surface_);
    }
    ~Offscreen() {
        painter_.reset();
        if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
        if (surface_ != nullptr) SDL_FreeSurface(surface_);
    }
    bool ok() const { return painter_.has_value(); }
    Video::Work work() const {
        if (!painter_) return {};
        return {painter_->uploads(), painter_->text().rasterisations(), painter_->aheadWaiting()};
    }
    bool sized(int width, int height) const {
        return surface_ != nullptr && surface_->w == width && surface_->h == height;
    }

    void render(Scene& scene, const Scene* over) {
        if (ok()) painter_->draw(scene, over);
    }
    void present() {
        if (ok()) SDL_RenderPresent(renderer_);
    }

    bool save(Scene& scene, const std::filesystem::path& file, const Scene* over) {
        if (!ok()) return false;
        render(scene, over);
        present();
        // Encoded in memory first, so that a failed write is seen (and leaves
        // no half picture).
        std::string png, why;
        if (!png_.encode(surface_, png, why)) {
            log_.notice("screenshot: cannot encode " + file.string() + ": " + why);
            return false;
        }
        if (!writeWholeFile(file, png, why)) {
            log_.notice("screenshot: " + why);
            return false;
        }
        return true;
    }

private:
    Log& log_;
    SpriteLibrary& sprites_;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::optional<Renderer> painter_;
    PngEncoder png_;  // SDL2_image is loaded at the first screenshot
};

class OffscreenVideo : public Video {
public:
    OffscreenVideo(Log& log, SpriteLibrary& sprites, int width, int height) : target_(log, sprites, width, height) {}
    bool ok() const { return target_.ok(); }
    bool pollEvents(Input&) override { return true; }
    bool active() const override { return true; }
    void windowSize(int& width, int& height) const override {
        width = static_cast<int>(kCanvasWidth);
        height = static_cast<int>(kCanvasHeight);
    }
    void render(Scene& scene, const Scene* over) override { target_.render(scene, over); }
    void present() override { target_.present(); }
    bool saveScreenshot(Scene& scene, const std::filesystem::path& file, const Scene* over) override {
        return target_.save(scene, file, over);
    }
    Work work() const override { return target_.work(); }

private:
    Offscreen target_;
};

std::optional<Key> keyOf(SDL_Keycode k) {
    switch (k) {
        case SDLK_RIGHT:
            return Key::Right;
        case SDLK_LEFT:
            return Key::Left;
        case SDLK_UP:
            return Key::Up;
        case SDLK_DOWN:
            return Key::Down;
        case SDLK_b:
            return Key::B;
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            return Key::Escape;  // the phone's back key
        case SDLK_BACKSPACE:
            return Key::Backspace;
        case SDLK_SPACE:
            return Key::Space;
        default:
            return std::nullopt;
    }
}

// Far outside the canvas: a pointer let go there presses nothing.
constexpr Vec2 kNowhere{-100000.0f, -100000.0f};

class WindowVideo : public Video {
public:
    WindowVideo(Log& log, SpriteLibrary& sprites) : log_(log), sprites_(sprites) {}
    ~WindowVideo() override {
        painter_.reset();
        offscreen_.reset();
        if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
        if (window_ != nullptr) SDL_DestroyWindow(window_);
        if (started_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    bool open(const VideoOptions& o) {
        // Touches come as finger events; their synthetic mouse twins are
        // skipped, and mouse clicks must not come back as touches.
        SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
        // With the software renderer SDL would show the window's pixels
        // through an OpenGL texture: that loads the whole GL driver (about
        // 60 MB resident with Mesa) to copy one picture a frame, which the
        // window system does directly. (The environment still overrides it.)
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
#ifndef __EMSCRIPTEN__
        // The game reads keys, never typed text, yet on X11 SDL opens an input
        // method, for which Xlib reads and parses the locale's whole compose
        // table (thousands of lines, about a tenth of a windowed start). It is
        // given an empty one unless the player names a table.
        if (SDL_getenv("XCOMPOSEFILE") == nullptr) SDL_setenv("XCOMPOSEFILE", "/dev/null", 0);
#endif
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            log_.line(std::string("video: no display: ") + SDL_GetError());
            return false;
        }
        started_ = true;
        // With no display SDL falls back to a driver that shows nothing (and
        // may render through OpenGL on the CPU): that is no display, unless
        // such a driver was asked for by name.
        const char* driver = SDL_GetCurrentVideoDriver();
        const char* asked = SDL_getenv("SDL_VIDEODRIVER");
        const std::string name = driver != nullptr ? driver : "";
        if ((name == "offscreen" || name == "dummy") && (asked == nullptr || name != asked)) {
            log_.line("video: no display (SDL found only the " + name + " video driver)");
            return false;
        }
        Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
        if (o.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
        window_ =
            SDL_CreateWindow("Ridgeline", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.width, o.height, flags);
        if (window_ == nullptr) {
            log_.line(std::string("video: cannot open a window: ") + SDL_GetError());
            return false;
        }
        SDL_SetWindowMinimumSize(window_, 320, 180);
        vsync_ = o.vsync;
        return o.rendererLater || makeRenderer();
    }

    bool startRenderer(const Scene* first, const Scene* over) override {
        if (painter_) return true;
        if (first == nullptr) return makeRenderer();
        // Starting the renderer loads the GL driver and takes most of a start
        // on one thread, so the first frame's pictures are painted on one
        // other meanwhile (a second painter would slow the renderer's start
        // on two cores). At the window's size in pixels, which the renderer
        // draws at (where the guess is wrong they are painted again).
        int ow = 0, oh = 0;
#if SDL_VERSION_ATLEAST(2, 26, 0)
        SDL_GetWindowSizeInPixels(window_, &ow, &oh);
#else
        SDL_GetWindowSize(window_, &ow, &oh);
#endif
        const CanvasFit fit = fitCanvas(ow, oh, first->canvasSize());
        if (over != nullptr) {
            const DrawList top = buildDrawList(*over);
            sprites_.paintAhead(spriteRequestsOf(buildDrawList(*first), fit, &top), 1);
        } else {
            sprites_.paintAhead(spriteRequestsOf(buildDrawList(*first), fit), 1);
        }
        return makeRenderer();
    }

    bool pollEvents(Input& input) override {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            switch (e.type) {
                case SDL_QUIT:
                    closed_ = true;
                    break;
                case SDL_WINDOWEVENT:
                    windowEvent(e.window, input);
                    break;
                case SDL_KEYDOWN:
                    if (e.key.keysym.sym == SDLK_F11 && e.key.repeat == 0) {
                        toggleFullscreen();
                    } else if (auto k = keyOf(e.key.keysym.sym)) {
                        input.press(*k);
                    }
                    break;
                case SDL_KEYUP:
                    if (auto k = keyOf(e.key.keysym.sym)) input.release(*k);
                    break;
                case SDL_MOUSEBUTTONDOWN:
                case SDL_MOUSEBUTTONUP:
                    if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
                    mouseHeld_ = e.type == SDL_MOUSEBUTTONDOWN;
                    input.pointer({mouseHeld_ ? PointerEvent::Kind::Down : PointerEvent::Kind::Up, 0,
                                   fromWindow(static_cast<float>(e.button.x), static_cast<float>(e.button.y))});
                    break;
                case SDL_MOUSEMOTION:
                    if (e.motion.which == SDL_TOUCH_MOUSEID || !mouseHeld_) break;
                    input.pointer({PointerEvent::Kind::Move, 0,
                                   fromWindow(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y))});
                    break;
                case SDL_FINGERDOWN:
                case SDL_FINGERUP:
                case SDL_FINGERMOTION:
                    finger(e.tfinger, input);
                    break;
                default:
                    break;
            }
        }
        return !closed_;
    }

    bool active() const override { return focused_ && !minimised_; }
    void windowSize(int& width, int& height) const override { SDL_GetWindowSize(window_, &width, &height); }
    Work work() const override {
        if (!painter_) return {};
        return {painter_->uploads(), painter_->text().rasterisations(), painter_->aheadWaiting()};
    }

    void render(Scene& scene, const Scene* over) override {
        if (painter_) painter_->draw(scene, over);
    }
    void present() override {
        if (painter_) SDL_RenderPresent(renderer_);
    }

    bool saveScreenshot(Scene& scene, const std::filesystem::path& file, const Scene* over) override {
        // At the window's present size in points, as the player sees it.
        int w = 0, h = 0;
        SDL_GetWindowSize(window_, &w, &h);
        if (w <= 0 || h <= 0) return false;
        if (!offscreen_ || !offscreen_->sized(w, h)) {
            offscreen_.reset();
            offscreen_.emplace(log_, sprites_, w, h);
        }
        return offscreen_->save(scene, file, over);
    }

private:
    void windowEvent(const SDL_WindowEvent& w, Input& input) {
        switch (w.event) {
            case SDL_WINDOWEVENT_FOCUS_LOST:
                focused_ = false;
                letGo(input);
                break;
            case SDL_WINDOWEVENT_FOCUS_GAINED:
                focused_ = true;
                break;
            case SDL_WINDOWEVENT_MINIMIZED:
            case SDL_WINDOWEVENT_HIDDEN:
                minimised_ = true;
                letGo(input);
                break;
            case SDL_WINDOWEVENT_RESTORED:
            case SDL_WINDOWEVENT_MAXIMIZED:
            case SDL_WINDOWEVENT_SHOWN:
                minimised_ = false;
                break;
            case SDL_WINDOWEVENT_CLOSE:
                closed_ = true;
                break;
            default:
                break;
        }
    }

    // Keys and pointers held when the window goes away would stay held for
    // ever: lift them, away from every button so that nothing is clicked.
    void letGo(Input& input) {
        input.releaseAll();
        if (mouseHeld_) input.pointer({PointerEvent::Kind::Up, 0, kNowhere});
        mouseHeld_ = false;
        for (auto& [_, id] : fingers_) input.pointer({PointerEvent::Kind::Up, id, kNowhere});
        fingers_.clear();
    }

    void toggleFullscreen() {
        const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
        SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    }

    CanvasFit currentFit(int& ww, int& wh, int& ow, int& oh) const {
        SDL_GetWindowSize(window_, &ww, &wh);
        if (SDL_GetRendererOutputSize(renderer_, &ow, &oh) != 0) ow = ww, oh = wh;
        return fitCanvas(ow, oh);
    }

    bool makeRenderer() {
        const Uint32 vsync = vsync_ ? SDL_RENDERER_PRESENTVSYNC : 0;
        const char* asked = SDL_getenv("SDL_RENDER_DRIVER");
        if (chooseRenderer(graphicsDevices(), asked != nullptr ? asked : "") == RendererChoice::Software) {
            log_.line("video: no graphics device: drawing with SDL's software renderer");
            renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
        }
        if (renderer_ == nullptr) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | vsync);
        if (renderer_ == nullptr) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
        if (renderer_ == nullptr) {
            log_.line(std::string("video: no renderer: ") + SDL_GetError());
            return false;
        }
        painter_.emplace(renderer_, log_, sprites_);
        return true;
    }

    Vec2 fromWindow(float x, float y) const {
        int ww, wh, ow, oh;
        const CanvasFit fit = currentFit(ww, wh, ow, oh);
        return outputToCanvas(fit, windowToOutput({x, y}, ww, wh, ow, oh));
    }

    void finger(const SDL_TouchFingerEvent& f, Input& input) {
        int ww, wh, ow, oh;
        const CanvasFit fit = currentFit(ww, wh, ow, oh);
        // Finger positions are fractions of the window.
        const Vec2 at = outputToCanvas(fit, {f.x * static_cast<float>(ow), f.y * static_cast<float>(oh)});
        auto it = fingers_.find(f.fingerId);
        if (f.type == SDL_FINGERDOWN) {
            if (it != fingers_.end()) return;
            // The smallest free id from 1 up: the mouse keeps 0.
            int id = 1;
            for (bool taken = true; taken; ++id) {
                taken = false;
                for (auto& [_, used] : fingers_) taken = taken || used == id;
                if (!taken) break;
            }
            fingers_[f.fingerId] = id;
            input.pointer({PointerEvent::Kind::Down, id, at});
        } else if (it != fingers_.end()) {
            const int id = it->second;
            if (f.type == SDL_FINGERUP) {
                fingers_.erase(it);
                input.pointer({PointerEvent::Kind::Up, id, at});
            } else {
                input.pointer({PointerEvent::Kind::Move, id, at});
            }
        }
    }

    Log& log_;
    SpriteLibrary& sprites_;
    bool started_ = false;
    bool vsync_ = true;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::optional<Renderer> painter_;
    std::optional<Offscreen> offscreen_;
    bool focused_ = true;
    bool minimised_ = false;
    bool closed_ = false;
    bool mouseHeld_ = false;
    std::map<SDL_FingerID, int> fingers_;
};

}  // namespace

std::unique_ptr<Video> Video::openWindow(const VideoOptions& options, Log& log, SpriteLibrary& sprites,
                                         const std::string& sdlLibrary) {
    std::string why;
    if (!SdlLibrary::open(sdlLibrary, why)) {
        log.line("video: no display: " + why);
        return nullptr;
    }
    auto v = std::make_unique<WindowVideo>(log, sprites);
    if (!v->open(options)) return nullptr;
    return v;
}

std::unique_ptr<Video> Video::openOffscreen(Log& log, SpriteLibrary& sprites, int width, int height,
                                            const std::string& sdlLibrary) {
    std::string why;
    if (!SdlLibrary::open(sdlLibrary, why)) {
        log.line("video: no software renderer: " + why);
        return nullptr;
    }
    auto v = std::make_unique<OffscreenVideo>(log, sprites, width, height);
    if (!v->ok()) return nullptr;
    return v;
}

}  // namespace rl
