// SDL2 is opened when first needed: a headless start without a screenshot
// never maps it, and a start that needs it and cannot load it fails as it
// fails without a display or a software renderer.

#include "platform/core/sdl_library.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/options.hpp"
#include "platform/audio/sdl/mixer_library.hpp"
#include "platform/audio/sdl/sdl_audio.hpp"
#include "platform/core/log.hpp"
#include "platform/render/sdl/video.hpp"
#include "run_binary.hpp"
#include "test_sprites.hpp"

namespace rl {
namespace {

// An environment variable set for the game started while this lives.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const std::string& value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        setenv(name, value.c_str(), 1);
    }
    ~ScopedEnv() {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    const char* name_;
    std::optional<std::string> old_;
};

bool mapsSdl2(const std::string& loaderLog) { return loaderLog.find("libSDL2-2.0.so") != std::string::npos; }

// The loader says which files it maps (LD_DEBUG=files, on stderr).
TEST(SdlLibrary, AHeadlessStartMapsItOnlyToTakeAScreenshot) {
    struct Case {
        const char* name;
        bool screenshot;
    };
    for (const Case c : {Case{"no screenshot", false}, Case{"a screenshot", true}}) {
        SCOPED_TRACE(c.name);
        test::TempDir dir;
        const auto png = dir / "shot.png";
        std::vector<std::string> args{"--headless", "--data-dir", (dir / "data").string(), "--frames", "3"};
        if (c.screenshot) args.insert(args.end(), {"--screenshot", png.string()});
        test::RunResult r;
        {
            ScopedEnv files("LD_DEBUG", "files");
            r = test::runRidgeline(args, dir);
        }
        ASSERT_EQ(r.exitCode, kExitOk) << r.err;
        EXPECT_NE(r.err.find("file="), std::string::npos) << "the loader said nothing";
        EXPECT_EQ(mapsSdl2(r.err), c.screenshot) << r.err;
        EXPECT_EQ(std::filesystem::exists(png), c.screenshot);
    }
}

// A folder the loader looks in first, holding a libSDL2 it cannot load: the
// search stops there, as where SDL2 is missing or broken.
TEST(SdlLibrary, AStartThatCannotLoadItEndsWithItsOwnMessageAndExitCode) {
    struct Case {
        const char* name;
        std::vector<std::string> args;
        int exitCode;
        const char* said;  // what the player reads
    };
    const Case cases[] = {
        {"window", {"--frames", "3"}, kExitNoWindow, "ridgeline: cannot open a window (no display?); try --headless"},
        {"screenshot",
         {"--headless", "--frames", "3", "--screenshot", "shot.png"},
         kExitOutput,
         "ridgeline: could not write screenshot"},
        {"headless", {"--headless", "--frames", "3"}, kExitOk, ""},
    };
    test::TempDir dir;
    std::filesystem::create_directory(dir / "lib");
    test::writeFile(dir / "lib" / SdlLibrary::kSoname, "");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> args{"--data-dir", (dir / "data").string(), "--verbose"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        for (auto& a : args)
            if (a == "shot.png") a = (dir / "shot.png").string();
        test::RunResult r;
        {
            ScopedEnv path("LD_LIBRARY_PATH", (dir / "lib").string());
            r = test::runRidgeline(args, dir);
        }
        EXPECT_EQ(r.exitCode, c.exitCode) << r.err;
        EXPECT_NE(r.err.find(c.said), std::string::npos) << r.err;
        // The verbose line says why: the loader's reason, naming the library.
        EXPECT_EQ(r.err.find(std::string("cannot load ") + SdlLibrary::kSoname) != std::string::npos,
                  c.exitCode != kExitOk)
            << r.err;
        EXPECT_FALSE(std::filesystem::exists(dir / "shot.png"));
    }
}

// Each start that opens SDL2, given a name the loader cannot find.
TEST(SdlLibrary, EachStartGivesNullAndOneLogLineWhenItCannotLoadIt) {
    const std::string missing = "libridgeline-no-such-sdl.so.0";
    struct Case {
        const char* said;  // the start's own failure
        bool (*opens)(Log& log, const std::string& soname);
    };
    const Case cases[] = {
        {"video: no display",
         [](Log& log, const std::string& soname) {
             return Video::openWindow(VideoOptions{}, log, test::gameSprites(), soname) != nullptr;
         }},
        {"video: no software renderer",
         [](Log& log, const std::string& soname) {
             return Video::openOffscreen(log, test::gameSprites(), 320, 180, soname) != nullptr;
         }},
        {"audio: no SDL2",
         [](Log& log, const std::string& soname) {
             return SdlAudio::open(log, MixerLibrary::kSoname, soname) != nullptr;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.said);
        Log log{false};
        log.setCapture(true);
        EXPECT_FALSE(c.opens(log, missing));
        ASSERT_EQ(log.captured().size(), 1u);
        EXPECT_EQ(log.captured()[0].rfind(c.said, 0), 0u) << log.captured()[0];
        EXPECT_NE(log.captured()[0].find(missing), std::string::npos) << log.captured()[0];
    }
}

}  // namespace
}  // namespace rl
