#include "app/game.hpp"

#include <algorithm>
#include <chrono>
#include <ostream>
#include <sstream>
#include <thread>

#include "ads/house_ads.hpp"
#include "app/autopilot.hpp"
#include "app/benchmark.hpp"
#include "app/frame_loop.hpp"
#include "app/input_file.hpp"
#include "app/report.hpp"
#include "app/script.hpp"
#include "app/stop_signals.hpp"
#include "content/art/sprite_art.hpp"
#include "content/sound/sound_bank.hpp"
#include "platform/audio/audio_out.hpp"
#include "platform/audio/sdl/sdl_audio.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"
#include "platform/core/scene.hpp"
#include "platform/render/sdl/video.hpp"
#include "platform/render/sprite_library.hpp"
#include "platform/store/data_dir.hpp"
#include "platform/store/data_dir_lock.hpp"
#include "platform/store/prefs_store.hpp"
#include "scenes/game_assets.hpp"
#include "scenes/scenes.hpp"
#include "shared/scene_names.hpp"

namespace rl {

namespace {

// At exit the store may wait this long for a lock another program holds.
constexpr std::chrono::milliseconds kExitSaveWait{1000};

bool knownScene(const std::string& name) {
    return name == kSplashScene || name == kMainMenuScene || name == kGameplayScene;
}

}  // namespace

int runGame(const Options& opt, std::ostream& out, std::ostream& err, const FrameHook& beforeFrame,
            const FrameHook& afterFrame) {
    installStopSignals();
    // Everything from outside is checked before anything is created or written.
    const std::string startScene = opt.scene.empty() ? kSplashScene : opt.scene;
    if (!knownScene(startScene)) {
        err << "ridgeline: unknown scene '" << startScene << "' (scenes: " << kSplashScene << ", " << kMainMenuScene
            << ", " << kGameplayScene << ")\n"
            << "Run 'ridgeline --help' for usage.\n";
        return kExitUsage;
    }
    std::optional<ScriptPlayer> player;
    if (!opt.script.empty()) {
        std::string text, why;
        if (!readInputFile(opt.script, kMaxScriptBytes, text, why)) {
            err << "ridgeline: cannot read script " << opt.script << ": " << why << "\n";
            return kExitUsage;
        }
        std::istringstream in(std::move(text));
        Script script;
        if (auto e = parseScript(in, opt.script, script)) {
            err << "ridgeline: " << e->message << "\n";
            return kExitUsage;
        }
        player.emplace(std::move(script));
    }

    Log log;
    log.setVerbose(opt.verbose);
    if (!opt.logFile.empty()) {
        if (std::string why; !log.openFile(opt.logFile, why)) {
            err << "ridgeline: " << why << "\n";
            return kExitUsage;
        }
    }
    const std::filesystem::path dataDir = resolveDataDir(opt.dataDir);
    if (std::string why = prepareDataDir(dataDir); !why.empty()) {
        err << "ridgeline: " << why << "\n";
        return kExitDataDir;
    }
    DataDirLock::Outcome lockOutcome = DataDirLock::Outcome::Failed;
    std::string lockNote;
    const auto dataDirLock = DataDirLock::take(dataDir, lockOutcome, lockNote);
    if (!dataDirLock) {
        err << "ridgeline: " << lockNote << "\n";
        return lockOutcome == DataDirLock::Outcome::InUse ? kExitDataDirInUse : kExitDataDir;
    }
    if (!lockNote.empty()) log.line(lockNote);
    std::unique_ptr<PrefsStore> prefs;
    try {
        prefs = PrefsStore::open(dataDir, log);
    } catch (const PrefsError& e) {
        err << "ridgeline: " << e.message << "\n";
        return kExitDataDir;
    }

    // Pictures are made on first use, so a headless run without a screenshot
    // never pays for them.
    SpriteLibrary sprites;
    registerGameSprites(sprites);
    std::unique_ptr<Video> video;
    if (!opt.headless) {
        VideoOptions vo;
        vo.width = opt.windowWidth;
        vo.height = opt.windowHeight;
        vo.fullscreen = opt.fullscreen;
        vo.vsync = !opt.benchmark;
        video = Video::openWindow(vo, log, sprites);
        if (!video) {
            err << "ridgeline: cannot open a window (no display?); try --headless\n";
            return kExitNoWindow;
        }
    }

    // The sound device after the window: with no display the game stops
    // before any audio library has had its say on the console.
    std::unique_ptr<AudioOut> audio;
    if (!opt.headless && !opt.mute) audio = SdlAudio::open(log);
    const bool realAudio = audio != nullptr;
    if (!audio) audio = std::make_unique<SilentAudio>();
    const SoundBank sounds(realAudio);
    GameAssets assets;
    assets.sounds = &sounds;

    Engine engine(*prefs, log, *audio, opt.seed ? *opt.seed : Random::systemSeed());
    // No ad network is reached: the game shows its own house ads, of the
    // kinds and after the delay the command line asks for.
    HouseAdSettings adSettings;
    const std::optional<double> loads = opt.adLoadSeconds;
    adSettings.interstitialLoadSeconds = opt.adFill == "none" ? std::nullopt : loads;
    adSettings.rewardedLoadSeconds = opt.adFill == "all" ? loads : std::nullopt;
    HouseAdService houseAds(engine, adSettings);
    engine.setAds(houseAds);
    if (player) player->answerAd = [&](bool watch) { return watch ? houseAds.watchToEnd() : houseAds.closeNow(); };
    registerGameScenes(engine, assets);
    engine.setWindowSize(opt.windowWidth, opt.windowHeight);
    engine.loadScene(startScene);

    std::optional<ScriptError> scriptError;
    std::optional<Autopilot> autopilot;
    if (opt.autopilot) autopilot.emplace();
    // Headless and in the benchmark one logic frame a pass; a window runs the
    // frames real time asks for.
    const bool perPass = !video || opt.benchmark;
    FrameLoop loop(engine, perPass ? FrameLoop::Pace::PerPass : FrameLoop::Pace::RealTime);
    std::optional<BenchmarkClock> bench;
    if (opt.benchmark) {
        bench.emplace();
        engine.setPhysicsObserver(&*bench);
    }
    engine.setInputStep([&] {
        if (player && !scriptError) scriptError = player->runFrame(engine, loop.frames());
        if (autopilot) autopilot->drive(engine);
    });

    bool screenshotTaken = false;
    bool outputFailed = false;
    auto takeScreenshot = [&] {
        screenshotTaken = true;
        // Windowed, the window takes it as it is; headless, a surface of the --window size.
        bool saved = false;
        if (video) {
            saved = video->saveScreenshot(*engine.scene(), opt.screenshot);
        } else if (auto shooter = Video::openOffscreen(log, sprites, opt.windowWidth, opt.windowHeight)) {
            saved = shooter->saveScreenshot(*engine.scene(), opt.screenshot);
        }
        if (!saved) {
            err << "ridgeline: could not write screenshot " << opt.screenshot << "\n";
            outputFailed = true;
        }
    };

    loop.setAfterFrame([&](uint64_t frame) {
        if (afterFrame) afterFrame(engine, frame);
        if (!opt.screenshot.empty() && opt.screenshotFrame && *opt.screenshotFrame == frame) takeScreenshot();
        const uint64_t done = frame + 1;
        if (scriptError || engine.quitRequested() || stopSignalled()) return false;
        if (opt.frames && done >= *opt.frames) return false;
        // Unscaled time is logic frames: the same in every mode.
        if (opt.seconds && static_cast<double>(done) * FrameLoop::kStep + 1e-9 >= *opt.seconds) return false;
        return true;
    });

    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    while (!loop.stopped()) {
        if (bench) bench->frameBegins();
        if (beforeFrame) beforeFrame(engine, loop.frames());
        bool active = true;
        if (video) {
            if (!video->pollEvents(engine.input())) break;  // the window was closed
            int w = 0, h = 0;
            video->windowSize(w, h);
            engine.setWindowSize(w, h);
            // In the background the game stands still, as a phone app does.
            active = video->active();
        }
        // A stop signal that comes while no frame runs (in the background).
        if (stopSignalled()) break;
        const auto now = Clock::now();
        const double elapsed = std::chrono::duration<double>(now - last).count();
        last = now;
        if (bench) bench->logicBegins();
        const int ran = loop.pass(elapsed, active);
        if (bench) bench->logicEnds();
        if (video && (ran > 0 || !active)) {
            // Nothing new to show when no frame ran, but a window in the
            // background is drawn all the same (it may be uncovered or resized).
            video->render(*engine.scene());
            if (bench) bench->drawingEnds();
            video->present();
            if (bench) bench->presentingEnds();
        }
        if (bench) bench->frameEnds();
        if (!video || opt.benchmark) continue;
        // Vsync paces the drawing where there is any; with none (a software
        // renderer) the loop waits for the next frame instead of spinning a
        // core, and in the background it looks at the window 60 times a second.
        const double wait = active ? loop.secondsUntilDue() : FrameLoop::kStep;
        const double spent = std::chrono::duration<double>(Clock::now() - now).count();
        if (wait - spent > 0.0) std::this_thread::sleep_for(std::chrono::duration<double>(wait - spent));
    }
    engine.setPhysicsObserver(nullptr);
    if (!opt.screenshot.empty() && !screenshotTaken) takeScreenshot();

    int code = kExitOk;
    if (scriptError) {
        err << "ridgeline: " << scriptError->message << "\n";
        code = kExitScript;
    }
    nlohmann::json figures;
    if (bench) {
        figures = bench->figures();
        BenchmarkClock::print(figures, out);
    }
    if (!opt.report.empty() && loop.frames() > 0) {
        nlohmann::json report = buildReport(engine);
        if (bench) report["benchmark"] = figures;
        std::string why;
        if (!writeReport(opt.report, report, why)) {
            err << "ridgeline: " << why << "\n";
            outputFailed = true;
        }
    }
    // The last try for values the store could not write; what is still not
    // on disk is lost with the process, so the player is told.
    if (const std::vector<std::string> lost = prefs->flush(kExitSaveWait); !lost.empty()) {
        err << "ridgeline: progress not saved: " << lost.size() << " value(s) (";
        for (size_t i = 0; i < lost.size() && i < 5; ++i) err << (i ? ", " : "") << lost[i];
        if (lost.size() > 5) err << ", ...";
        err << ") could not be written to " << prefs->file().string() << ": " << prefs->saveProblemReason() << "\n";
        if (code == kExitOk) code = kExitNotSaved;
    }
    if (outputFailed && code == kExitOk) code = kExitOutput;
    return code;
}

}  // namespace rl
