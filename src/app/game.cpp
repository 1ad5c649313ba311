#include "app/game.hpp"

#include <algorithm>
#include <chrono>
#include <future>
#include <memory>
#include <ostream>
#include <sstream>
#include <thread>
#include <vector>

#include "ads/house_ads.hpp"
#include "app/autopilot.hpp"
#include "app/benchmark.hpp"
#include "app/best_runs.hpp"
#include "app/frame_loop.hpp"
#include "app/frame_work_watch.hpp"
#include "app/ghost_race.hpp"
#include "app/input_file.hpp"
#include "app/recorder.hpp"
#include "app/report.hpp"
#include "app/run_end_presses.hpp"
#include "app/run_viewer.hpp"
#include "app/script.hpp"
#include "app/stop_signals.hpp"
#include "app/unseen_frames.hpp"
#include "content/art/sprite_art.hpp"
#include "content/sound/sound_bank.hpp"
#include "platform/audio/audio_out.hpp"
#include "platform/audio/sdl/sdl_audio.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"
#include "platform/core/random.hpp"
#include "platform/core/scene.hpp"
#include "platform/core/threads.hpp"
#include "platform/core/whole_file.hpp"
#include "platform/render/sdl/video.hpp"
#include "platform/render/sprite_library.hpp"
#include "platform/store/data_dir.hpp"
#include "platform/store/data_dir_lock.hpp"
#include "platform/store/prefs_store.hpp"
#include "platform/ui/canvas_fit.hpp"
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

// Reads and parses a script, or a recording when `header` is given; false
// after saying why on `err`.
bool loadScript(const std::string& file, const char* what, std::ostream& err, Script& script, RecordingHeader* header) {
    std::string text, why;
    if (!readInputFile(file, kMaxScriptBytes, text, why)) {
        err << "ridgeline: cannot read " << what << " " << file << ": " << why << "\n";
        return false;
    }
    std::istringstream in(std::move(text));
    const auto e = header ? parseRecording(in, file, script, *header) : parseScript(in, file, script);
    if (e) err << "ridgeline: " << e->message << "\n";
    return !e;
}

// Both of the listeners of what reaches the game, either of them absent.
struct TwoListeners : InputListener {
    InputListener* a = nullptr;
    InputListener* b = nullptr;
    void keyChanged(Key key, bool down) override {
        if (a) a->keyChanged(key, down);
        if (b) b->keyChanged(key, down);
    }
    void pointerRouted(const PointerEvent& e) override {
        if (a) a->pointerRouted(e);
        if (b) b->pointerRouted(e);
    }
};

}  // namespace

int runGame(const Options& opt, std::ostream& out, std::ostream& err, const FrameHook& beforeFrame,
            const FrameHook& afterFrame) {
    installStopSignals();
    // Everything from outside is checked before anything is created or written.
    std::optional<ScriptPlayer> player;
    if (!opt.script.empty()) {
        Script script;
        if (!loadScript(opt.script, "script", err, script, nullptr)) return kExitUsage;
        player.emplace(std::move(script));
    }
    // How the run begins: as the command line says, or as the recording did.
    RecordingHeader begin;
    const bool replaying = !opt.replay.empty();
    int windowW = opt.windowWidth, windowH = opt.windowHeight;  // a replay's may be its recording's
    if (replaying) {
        Script script;
        if (!loadScript(opt.replay, "recording", err, script, &begin)) return kExitUsage;
        // Another version of the game may play the same presses otherwise:
        // the replay would end somewhere the recorded run never went.
        if (begin.version != RIDGELINE_VERSION) {
            err << "ridgeline: " << opt.replay << ":" << begin.versionLine << ": recorded by ridgeline "
                << begin.version << "; this is ridgeline " << RIDGELINE_VERSION
                << ", which may play it otherwise, so it is not played\n";
            return kExitUsage;
        }
        if (!knownScene(begin.scene)) {
            err << "ridgeline: " << opt.replay << ":" << begin.sceneLine << ": unknown scene '" << begin.scene << "'\n";
            return kExitUsage;
        }
        player.emplace(std::move(script), true);
        // A press is a canvas point, which is the same place only on a canvas
        // of the same size: the replay is played on a window of the recorded
        // canvas's shape.
        if (!(canvasSizeFor(windowW, windowH) == canvasSizeFor(begin.windowW, begin.windowH))) {
            if (opt.windowGiven) {
                const std::string line = begin.windowLine ? ":" + std::to_string(begin.windowLine) : "";
                err << "ridgeline: " << opt.replay << line << ": recorded in a " << begin.windowW << "x"
                    << begin.windowH << " window, whose presses land elsewhere in a " << windowW << "x" << windowH
                    << " one; leave out --window or give one of the same shape\n";
                return kExitUsage;
            }
            windowW = begin.windowW;
            windowH = begin.windowH;
        }
    } else {
        begin.version = RIDGELINE_VERSION;
        begin.scene = opt.scene.empty() ? kSplashScene : opt.scene;
        begin.seed = opt.seed ? *opt.seed : Random::systemSeed();
        begin.adFill = opt.adFill;
        begin.adLoadSeconds = opt.adLoadSeconds;
        begin.windowW = windowW;
        begin.windowH = windowH;
    }
    if (!knownScene(begin.scene)) {
        err << "ridgeline: unknown scene '" << begin.scene << "' (scenes: " << kSplashScene << ", " << kMainMenuScene
            << ", " << kGameplayScene << ")\n"
            << "Run 'ridgeline --help' for usage.\n";
        return kExitUsage;
    }

    Log log;
    log.setVerbose(opt.verbose);
    if (!opt.logFile.empty()) {
        if (std::string why; !log.openFile(opt.logFile, why)) {
            err << "ridgeline: " << why << "\n";
            return kExitUsage;
        }
    }
    std::unique_ptr<DataDirLock> dataDirLock;
    std::unique_ptr<PrefsStore> prefs;
    std::filesystem::path dataDir;  // none for a replay
    if (replaying) {
        // A replay plays on a store of its own, filled as the recorded run's
        // was at its start: what it wins is not the player's, and the saved
        // progress is never read or written.
        prefs = std::make_unique<PrefsStore>();
        for (const auto& [key, value] : begin.save) {
            if (const auto* i = std::get_if<int32_t>(&value))
                prefs->SetInt(IntKey(key), *i);
            else
                prefs->SetString(StringKey(key), std::get<std::string>(value));
        }
    } else {
        dataDir = resolveDataDir(opt.dataDir);
        if (std::string why = prepareDataDir(dataDir); !why.empty()) {
            err << "ridgeline: " << why << "\n";
            return kExitDataDir;
        }
        DataDirLock::Outcome lockOutcome = DataDirLock::Outcome::Failed;
        std::string lockNote;
        dataDirLock = DataDirLock::take(dataDir, lockOutcome, lockNote);
        if (!dataDirLock) {
            err << "ridgeline: " << lockNote << "\n";
            return lockOutcome == DataDirLock::Outcome::InUse ? kExitDataDirInUse : kExitDataDir;
        }
        if (!lockNote.empty()) log.line(lockNote);
        try {
            prefs = PrefsStore::open(dataDir, log);
        } catch (const PrefsError& e) {
            err << "ridgeline: " << e.message << "\n";
            return kExitDataDir;
        }
        begin.save = prefs->all();
    }

    // A player's clips take a while to make (the score alone is 32 s of
    // music): they are made on another thread from here on, while the window
    // and the sound device open. Should no device open, they are not used.
    std::future<std::unique_ptr<SoundBank>> madeSounds;
    if (!opt.headless && !opt.mute && kThreadsAvailable)
        madeSounds = std::async(std::launch::async, [] { return std::make_unique<SoundBank>(true); });

    // Pictures are made on first use, so a headless run without a screenshot
    // never pays for them.
    SpriteLibrary sprites;
    registerGameSprites(sprites);
    std::unique_ptr<Video> video;
    if (!opt.headless) {
        VideoOptions vo;
        vo.width = windowW;
        vo.height = windowH;
        vo.fullscreen = opt.fullscreen;
        vo.vsync = !opt.benchmark;
        // The renderer starts once the first frame ran (below), so that the
        // pictures that frame shows are painted while the renderer starts.
        vo.rendererLater = true;
        video = Video::openWindow(vo, log, sprites);
        if (!video) {
            err << "ridgeline: cannot open a window (no display?); try --headless\n";
            return kExitNoWindow;
        }
    }

    // While the clips are being made the renderer starts (its pictures are
    // then painted when first drawn); otherwise it starts once the first
    // frame ran, with that frame's pictures painted meanwhile (below).
    if (video && madeSounds.valid() && !video->startRenderer()) {
        err << "ridgeline: cannot draw in the window (no renderer); try --headless\n";
        return kExitNoWindow;
    }

    // The sound device after the window: with no display the game stops
    // before any audio library has had its say on the console. The clips
    // are declared first so that they go last: the device's thread reads a
    // stopped voice's clip while it fades it out, until the device closes.
    std::unique_ptr<SoundBank> sounds;
    std::unique_ptr<AudioOut> audio;
    if (!opt.headless && !opt.mute) audio = SdlAudio::open(log);
    const bool realAudio = audio != nullptr;
    if (!audio) audio = std::make_unique<SilentAudio>();
    if (realAudio && madeSounds.valid()) sounds = madeSounds.get();
    if (!sounds) sounds = std::make_unique<SoundBank>(realAudio);
    GameAssets assets;
    assets.sounds = sounds.get();
    // With no window and no screenshot nothing of the world is ever drawn.
    assets.unseen = opt.headless && opt.screenshot.empty();

    Engine engine(*prefs, log, *audio, begin.seed);
    if (assets.unseen) engine.setFrameFilter(runsFramesUndrawn);
    engine.random() = Random(begin.seed, begin.drawn);
    engine.time().setTimeScale(begin.timeScale);
    // Headless and in the benchmark one logic frame a pass; a window runs the
    // frames real time asks for.
    const bool perPass = !video || opt.benchmark;
    FrameLoop loop(engine, perPass ? FrameLoop::Pace::PerPass : FrameLoop::Pace::RealTime);
    std::optional<Recorder> recorder;
    TwoListeners listeners;
    if (!opt.record.empty()) {
        recorder.emplace(begin, [&loop] { return loop.frames(); });
        listeners.a = &*recorder;
    }
    // A replay's runs are not the player's: none of them is kept.
    // Nor is a ghost raced in them: a replay is the recorded run alone.
    std::optional<BestRuns> bestRuns;
    std::optional<GhostRace> ghostRace;
    // The run just ended, watched again: it is known from its best-run
    // recording, which a replay does not make.
    std::optional<RunViewer> viewer;
    SceneListeners sceneListeners;
    if (!replaying) {
        RecordingHeader game = begin;
        game.save.clear();
        bestRuns.emplace(dataDir, engine, loop, std::move(game));
        listeners.b = &*bestRuns;
        ghostRace.emplace(dataDir, engine);
        viewer.emplace(engine, *bestRuns, assets);
        sceneListeners.all = {&*bestRuns, &*ghostRace, &*viewer};
    }
    // The benchmark names what the game did in its slow frames.
    std::optional<FrameWorkWatch> work;
    if (opt.benchmark) {
        work.emplace(engine, sprites, video.get());
        sceneListeners.all.push_back(&*work);
    }
    if (!sceneListeners.all.empty()) engine.setSceneListener(&sceneListeners);
    engine.setInputListener(&listeners);
    // No ad network is reached: the game shows its own house ads, of the
    // kinds and after the delay the command line (or the recording) asks for.
    HouseAdSettings adSettings;
    const std::optional<double> loads = begin.adLoadSeconds;
    adSettings.interstitialLoadSeconds = begin.adFill == "none" ? std::nullopt : loads;
    adSettings.rewardedLoadSeconds = begin.adFill == "all" ? loads : std::nullopt;
    HouseAdService houseAds(engine, adSettings);
    engine.setAds(houseAds);
    auto answerAd = [&](bool watch) {
        const bool answered = watch ? houseAds.watchToEnd() : houseAds.closeNow();
        if (answered && recorder) recorder->adAnswered(watch);
        if (answered && bestRuns) bestRuns->adAnswered(watch);
        return answered;
    };
    if (player) player->answerAd = answerAd;
    registerGameScenes(engine, assets);
    engine.setWindowSize(windowW, windowH);
    engine.loadScene(begin.scene);

    std::optional<ScriptError> scriptError;
    std::optional<Autopilot> autopilot;
    if (opt.autopilot) autopilot.emplace();
    // A benchmark keeps driving for as long as it is asked to: when a run
    // ends, the autopilot presses on into the rescue or the next run.
    std::optional<RunEndPresses> endPresses;
    if (opt.autopilot && opt.benchmark) endPresses.emplace();
    const char* endPressed = "";
    std::optional<BenchmarkClock> bench;
    if (opt.benchmark) {
        bench.emplace();
        engine.setPhysicsObserver(&*bench);
    }
    engine.setInputStep([&] {
        if (player && !scriptError) scriptError = player->runFrame(engine, loop.frames());
        if (autopilot) autopilot->drive(engine);
        if (endPresses) endPressed = nameOf(endPresses->press(engine, [&] { return answerAd(true); }));
    });
    // A replay takes nothing from the window but its closing.
    Input windowIgnored;
    Input& windowInput = replaying ? windowIgnored : engine.input();

    bool screenshotTaken = false;
    bool noRenderer = false;
    bool outputFailed = false;
    // A run watched again is drawn under the game's scene, which has its controls.
    auto drawn = [&]() -> Scene& { return viewer && viewer->shown() ? *viewer->shown() : *engine.scene(); };
    auto over = [&]() -> const Scene* { return viewer && viewer->shown() ? engine.scene() : nullptr; };
    auto takeScreenshot = [&] {
        screenshotTaken = true;
        // Windowed, the window takes it as it is; headless, a surface of the --window size.
        bool saved = false;
        if (video) {
            saved = video->saveScreenshot(drawn(), opt.screenshot, over());
        } else if (auto shooter = Video::openOffscreen(log, sprites, windowW, windowH)) {
            saved = shooter->saveScreenshot(drawn(), opt.screenshot, over());
        }
        if (!saved) {
            err << "ridgeline: could not write screenshot " << opt.screenshot << "\n";
            outputFailed = true;
        }
    };

    loop.setAfterFrame([&](uint64_t frame) {
        if (afterFrame) afterFrame(engine, frame);
        if (recorder) recorder->frameDone(engine, frame);
        if (bestRuns) bestRuns->frameDone(frame);
        if (ghostRace) ghostRace->frameDone();
        if (viewer) viewer->frameDone();
        if (player && !scriptError) scriptError = player->checkFrame(engine, frame);
        if (!opt.screenshot.empty() && opt.screenshotFrame && *opt.screenshotFrame == frame) takeScreenshot();
        const uint64_t done = frame + 1;
        if (scriptError || engine.quitRequested() || stopSignalled()) return false;
        if (opt.frames && done >= *opt.frames) return false;
        if (player && player->end() && done >= *player->end()) return false;
        // Unscaled time is logic frames: the same in every mode.
        if (opt.seconds && static_cast<double>(done) * FrameLoop::kStep + 1e-9 >= *opt.seconds) return false;
        return true;
    });

    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    bool wasActive = true;
    while (!loop.stopped()) {
        if (bench) bench->frameBegins();
        if (work) work->frameBegins();
        endPressed = "";
        if (beforeFrame) beforeFrame(engine, loop.frames());
        bool active = true;
        if (video) {
            if (!video->pollEvents(windowInput)) break;  // the window was closed
            int w = 0, h = 0;
            video->windowSize(w, h);
            engine.setWindowSize(w, h);
            // In the background the game stands still, as a phone app does.
            active = video->active();
            // A phone may end an app in the background without a word: the
            // run so far is kept as it goes there.
            if (wasActive && !active && bestRuns) bestRuns->keepSoFar();
            wasActive = active;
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
            // The first time, the renderer starts, with the pictures this
            // frame shows painted meanwhile.
            if (!video->startRenderer(&drawn(), over())) {
                noRenderer = true;
                break;
            }
            // Nothing new to show when no frame ran, but a window in the
            // background is drawn all the same (it may be uncovered or resized).
            video->render(drawn(), over());
            if (bench) bench->drawingEnds();
            video->present();
            if (bench) bench->presentingEnds();
        }
        if (bench) bench->frameEnds(work->frameEnds(endPressed));
        if (!video || opt.benchmark) continue;
        // Vsync paces the drawing where there is any; with none (a software
        // renderer) the loop waits for the next frame instead of spinning a
        // core, and in the background it looks at the window 60 times a second.
        const double wait = active ? loop.secondsUntilDue() : FrameLoop::kStep;
        const double spent = std::chrono::duration<double>(Clock::now() - now).count();
        if (wait - spent > 0.0) std::this_thread::sleep_for(std::chrono::duration<double>(wait - spent));
    }
    engine.setPhysicsObserver(nullptr);
    engine.setInputListener(nullptr);
    // A run the game closed on is kept like any other.
    if (bestRuns) bestRuns->finish();
    engine.setSceneListener(nullptr);
    if (!opt.screenshot.empty() && !screenshotTaken) takeScreenshot();

    int code = kExitOk;
    if (noRenderer) {
        err << "ridgeline: cannot draw in the window (no renderer); try --headless\n";
        code = kExitNoWindow;
    }
    if (scriptError) {
        err << "ridgeline: " << scriptError->message << "\n";
        code = kExitScript;
    }
    if (recorder && loop.frames() > 0) {
        std::string why;
        if (!writeWholeFile(opt.record, recorder->text(loop.frames()), why)) {
            err << "ridgeline: recording: " << why << "\n";
            outputFailed = true;
        }
    }
    nlohmann::json figures;
    if (bench) {
        figures = bench->figures();
        BenchmarkClock::print(figures, out);
    }
    if (!opt.report.empty() && loop.frames() > 0) {
        nlohmann::json report = buildReport(engine);
        if (bench) report["benchmark"] = figures;
        if (viewer && viewer->shown()) report["watching"] = viewer->report();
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
