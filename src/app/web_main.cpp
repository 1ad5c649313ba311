// Ridgeline in the browser: the desktop game, set up the same way, on the
// browser's frame callback instead of a loop of its own. Each callback is a
// pass of the same loop core as the desktop's (FrameLoop): it runs the whole
// logic frames of exactly 1/60 s that real time has built up, draws once
// when something ran, and lets WebSaves push the save folder back to the
// browser's storage. The page runs on one thread.
//
// The save folder /data has been read in from the browser's storage before
// main runs (web/saves.js holds main back until then).

#include <emscripten.h>

#include <iostream>
#include <memory>

#include "ads/house_ads.hpp"
#include "app/frame_loop.hpp"
#include "app/options.hpp"
#include "app/web_saves.hpp"
#include "content/art/sprite_art.hpp"
#include "content/sound/sound_bank.hpp"
#include "platform/audio/audio_out.hpp"
#include "platform/audio/sdl/sdl_audio.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"
#include "platform/core/random.hpp"
#include "platform/core/scene.hpp"
#include "platform/render/sdl/video.hpp"
#include "platform/render/sprite_library.hpp"
#include "platform/store/data_dir.hpp"
#include "platform/store/prefs_store.hpp"
#include "scenes/game_assets.hpp"
#include "scenes/scenes.hpp"
#include "shared/scene_names.hpp"

namespace rl {

namespace {

// Everything the game is made of, in the order it is set up. Lives as long
// as the page.
struct WebGame {
    Log log;
    std::unique_ptr<PrefsStore> prefs;
    std::unique_ptr<WebSaves> saves;
    std::unique_ptr<AudioOut> audio;
    std::unique_ptr<SoundBank> sounds;
    GameAssets assets;
    SpriteLibrary sprites;
    std::unique_ptr<Video> video;
    std::unique_ptr<Engine> engine;
    std::unique_ptr<HouseAdService> ads;
    std::unique_ptr<FrameLoop> loop;
    double lastCallback = -1.0;  // seconds; -1 before the first callback

    // Returns the exit code to stop with, or kExitOk to run.
    int setUp(std::ostream& err);
    void callback();
};

int WebGame::setUp(std::ostream& err) {
    if (std::string why = prepareDataDir(WebSaves::kDataDir); !why.empty()) {
        err << "ridgeline: " << why << "\n";
        return kExitDataDir;
    }
    try {
        prefs = PrefsStore::open(WebSaves::kDataDir, log);
    } catch (const PrefsError& e) {
        err << "ridgeline: " << e.message << "\n";
        return kExitDataDir;
    }
    saves = std::make_unique<WebSaves>(*prefs);

    // The browser lets sound start only after the first tap; SDL resumes it then.
    audio = SdlAudio::open(log);
    const bool realAudio = audio != nullptr;
    if (!audio) audio = std::make_unique<SilentAudio>();
    sounds = std::make_unique<SoundBank>(realAudio);
    assets.sounds = sounds.get();

    registerGameSprites(sprites);
    // The page's style sizes the canvas; the window follows it.
    video = Video::openWindow(VideoOptions{}, log, sprites);
    if (!video) {
        err << "ridgeline: cannot draw on this page (no WebGL and no 2D canvas?)\n";
        return kExitNoWindow;
    }

    engine = std::make_unique<Engine>(*prefs, log, *audio, Random::systemSeed());
    ads = std::make_unique<HouseAdService>(*engine);
    engine->setAds(*ads);
    registerGameScenes(*engine, assets);
    engine->loadScene(kSplashScene);
    loop = std::make_unique<FrameLoop>(*engine, FrameLoop::Pace::RealTime);
    // No frame runs after the one that quit the game.
    loop->setAfterFrame([this](uint64_t) { return !engine->quitRequested(); });
    return kExitOk;
}

void WebGame::callback() {
    const double now = emscripten_get_now() / 1000.0;
    const double elapsed = lastCallback < 0.0 ? FrameLoop::kStep : now - lastCallback;
    lastCallback = now;

    video->pollEvents(engine->input());
    // In the background the game stands still, as on the desktop; the page
    // is drawn all the same then, so that a resize shows.
    const bool active = video->active();
    if (loop->pass(elapsed, active) > 0 || !active) video->draw(*engine->scene());
    saves->afterFrame(now);

    if (engine->quitRequested()) {
        saves->pushNow(WebSaves::Push::Leaving);
        emscripten_cancel_main_loop();
        log.line("web: the game has ended; reload the page to play again");
    }
}

}  // namespace

}  // namespace rl

int main() {
    auto game = std::make_unique<rl::WebGame>();
    if (const int code = game->setUp(std::cerr); code != rl::kExitOk) return code;
    // Never returns: the browser calls back once per display frame, for ever.
    emscripten_set_main_loop_arg([](void* g) { static_cast<rl::WebGame*>(g)->callback(); }, game.release(), 0, EM_TRUE);
    return 0;
}
