// Ridgeline in the browser: the desktop game, set up the same way, on the
// browser's frame callback instead of a loop of its own. Each callback is a
// pass of the same loop core as the desktop's (FrameLoop): it runs the whole
// logic frames of exactly 1/60 s that real time has built up, draws once
// when something ran, and lets WebSaves push the save folder back to the
// browser's storage. The page runs on one thread.
//
// The save folder /data has been read in from the browser's storage before
// main runs (web/saves.js holds main back until then). WebPage stands for
// the page around the game (the browser's back, the quit that cannot close
// a page, a message when the game cannot start), WebStatus for the page's
// read-only look into it.

#include <emscripten.h>

#include <iostream>
#include <memory>
#include <sstream>
#include <string>

#include "ads/house_ads.hpp"
#include "app/best_runs.hpp"
#include "app/frame_loop.hpp"
#include "app/ghost_race.hpp"
#include "app/options.hpp"
#include "app/run_viewer.hpp"
#include "app/web_page.hpp"
#include "app/web_saves.hpp"
#include "app/web_status.hpp"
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
    std::unique_ptr<SoundBank> sounds;  // outlives the device that plays it
    std::unique_ptr<AudioOut> audio;
    GameAssets assets;
    SpriteLibrary sprites;
    std::unique_ptr<Video> video;
    std::unique_ptr<Engine> engine;
    std::unique_ptr<HouseAdService> ads;
    std::unique_ptr<FrameLoop> loop;
    // The best runs kept beside the save, the ghost raced from them, and the
    // run just ended watched again, as on the desktop.
    std::unique_ptr<BestRuns> bestRuns;
    std::unique_ptr<GhostRace> ghostRace;
    std::unique_ptr<RunViewer> viewer;
    SceneListeners sceneListeners;
    std::unique_ptr<WebPage> page;
    std::unique_ptr<WebStatus> status;
    bool quitAsked = false;      // in the frames of this callback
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

    const uint64_t seed = Random::systemSeed();
    engine = std::make_unique<Engine>(*prefs, log, *audio, seed);
    ads = std::make_unique<HouseAdService>(*engine);
    engine->setAds(*ads);
    registerGameScenes(*engine, assets);
    loop = std::make_unique<FrameLoop>(*engine, FrameLoop::Pace::RealTime);
    RecordingHeader game;
    game.version = RIDGELINE_VERSION;
    game.seed = seed;
    int w = 0, h = 0;
    video->windowSize(w, h);
    game.windowW = w;
    game.windowH = h;
    bestRuns = std::make_unique<BestRuns>(WebSaves::kDataDir, *engine, *loop, std::move(game));
    ghostRace = std::make_unique<GhostRace>(WebSaves::kDataDir, *engine);
    viewer = std::make_unique<RunViewer>(*engine, *bestRuns, assets);
    sceneListeners.all = {bestRuns.get(), ghostRace.get(), viewer.get()};
    // A tab closed ends the game without a word: the run so far is kept as
    // the page is hidden (which closing it is too).
    saves->beforeLeaving = [this] {
        if (bestRuns) bestRuns->keepSoFar();
    };
    engine->setSceneListener(&sceneListeners);
    engine->setInputListener(bestRuns.get());
    engine->loadScene(kSplashScene);
    // The back key in the main menu quits the desktop game; a page stays
    // (WebPage says where to), with the save pushed as when it is left.
    loop->setAfterFrame([this](uint64_t frame) {
        bestRuns->frameDone(frame);
        ghostRace->frameDone();
        viewer->frameDone();
        if (engine->quitRequested()) {
            saves->pushNow(WebSaves::Push::Leaving);
            engine->cancelQuit();
            quitAsked = true;
        }
        return true;
    });
    page = std::make_unique<WebPage>();
    status = std::make_unique<WebStatus>(*engine);
    return kExitOk;
}

void WebGame::callback() {
    const double now = emscripten_get_now() / 1000.0;
    const double elapsed = lastCallback < 0.0 ? FrameLoop::kStep : now - lastCallback;
    lastCallback = now;

    video->pollEvents(engine->input());
    page->beforeFrames(engine->input());
    // The canvas follows the page's size: presses, reports and the layout
    // are in its CSS pixels.
    int width = 0, height = 0;
    video->windowSize(width, height);
    engine->setWindowSize(width, height);
    // In the background the game stands still, as on the desktop; the page
    // is drawn all the same then, so that a resize shows.
    const bool active = video->active();
    const int frames = loop->pass(elapsed, active);
    if (frames > 0 || !active) {
        // A run watched again is drawn under the game's scene, which has its controls.
        if (Scene* watched = viewer->shown())
            video->draw(*watched, engine->scene());
        else
            video->draw(*engine->scene());
    }
    saves->afterFrame(now);

    if (page->afterFrames(frames, quitAsked)) log.line("web: the browser's back leaves the page from the main menu");
    quitAsked = false;
}

}  // namespace

}  // namespace rl

int main() {
    auto game = std::make_unique<rl::WebGame>();
    std::ostringstream err;
    if (const int code = game->setUp(err); code != rl::kExitOk) {
        std::cerr << err.str();
        rl::WebPage::showStartupFailure(err.str());
        return code;
    }
    // Never returns: the browser calls back once per display frame, for ever.
    emscripten_set_main_loop_arg([](void* g) { static_cast<rl::WebGame*>(g)->callback(); }, game.release(), 0, EM_TRUE);
    return 0;
}
