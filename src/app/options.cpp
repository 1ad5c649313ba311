/*
 * Turns the command line into an Options value, or into an exit code when the program should end
 * at once. The validators at the top judge the raw text of a value during parsing, before CLI11
 * converts it, and answer with an empty string to accept or a message to refuse. Options are bound
 * by reference, so parsing writes straight into the caller's Options or into locals that are
 * copied over once parsing has succeeded. Rules that concern the window size, the range of the ad
 * delay or several options together are checked after that.
 */
#include "app/options.hpp"

#include <CLI/CLI.hpp>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string_view>

namespace rl {

namespace {

// "WIDTHxHEIGHT" in whole points, each from 2 to 5 digits.
bool parseWindowSize(const std::string& s, int& w, int& h) {
    // The first 'x' splits the text: "1600x900" gives 1600 and 900. A second one, as in
    // "1600x900x2", stays in the height's text and fails there.
    const size_t x = s.find('x');
    if (x == std::string::npos) return false;
    auto number = [](std::string_view digits, int& out) {
        if (digits.size() < 2 || digits.size() > 5) return false;
        auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), out);
        // from_chars stops at the first character it cannot use without calling that an error, so
        // the end must be compared too: "90a" parses as 90 but stops one short.
        return ec == std::errc() && end == digits.data() + digits.size();
    };
    const std::string_view all(s);
    if (!number(all.substr(0, x), w) || !number(all.substr(x + 1), h)) return false;
    // The digit count alone admits sizes such as 10x10 and, since a minus sign counts as a
    // character, "-5"; this range refuses them. By now w and h have been written even if the
    // answer is false.
    return w >= 160 && h >= 90 && w <= 16384 && h <= 16384;
}

// The value as the messages quote it: a long one is cut short.
std::string shown(const std::string& v) {
    constexpr size_t kShown = 32;
    return "'" + (v.size() <= kShown ? v : v.substr(0, kShown) + "...") + "'";
}

// Plain decimal digits only (no sign, spaces, exponent or hex), from `least`
// up to the largest 64-bit value; CLI11 alone would wrap -1 and numbers past
// 2^64 and print its bounds in full.
CLI::Validator wholeNumber(uint64_t least) {
    const std::string range = "a whole number from " + std::to_string(least) + " to 2^64-1";
    return CLI::Validator(
        [least, range](std::string& v) -> std::string {
            uint64_t n = 0;
            const bool digits = !v.empty() && v.find_first_not_of("0123456789") == std::string::npos;
            // A number past the range is reported in ec instead of wrapping: 18446744073709551616,
            // which is 2^64, passes the digit test and is refused here.
            const auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
            if (!digits || ec != std::errc() || end != v.data() + v.size() || n < least)
                return "expected " + range + ", got " + shown(v);
            return {};
        },
        least > 0 ? "POSITIVE" : "");
}

// A finite number of seconds above zero ("nan" would never end a run).
CLI::Validator positiveSeconds() {
    return CLI::Validator(
        [](std::string& v) -> std::string {
            // strtod itself would accept leading spaces, a sign, "inf" and "nan", so the first
            // character must be a digit or a point. The cast is needed because isdigit is
            // undefined for negative char values.
            const bool starts = !v.empty() && (std::isdigit(static_cast<unsigned char>(v[0])) || v[0] == '.');
            char* end = nullptr;
            const double d = starts ? std::strtod(v.c_str(), &end) : 0.0;
            const bool whole = starts && end == v.c_str() + v.size();
            // "5s" fails as not whole, "1e999" overflows to infinity and fails as not finite, and
            // "0" fails the last test.
            if (!whole || !std::isfinite(d) || d <= 0.0) return "expected a number of seconds above 0, got " + shown(v);
            return {};
        },
        "POSITIVE");
}

}  // namespace

// An empty result means go on; main returns any code it gets without starting the game. After a
// usage error `out` may already hold some of the values.
std::optional<int> parseOptions(int argc, const char* const* argv, Options& out, std::ostream& so, std::ostream& se) {
    CLI::App app{"Ridgeline: a 2D physics driving game over endless hills.", "ridgeline"};
    app.set_version_flag("--version", std::string("ridgeline ") + RIDGELINE_VERSION);

    // These stand in for fields that must stay unset unless their option was given.
    std::string window;
    uint64_t frames = 0, seed = 0, shotFrame = 0;
    double seconds = 0;
    app.add_option("--data-dir", out.dataDir, "Folder of the saved progress (prefs.sqlite3)");
    auto* sceneOpt = app.add_option("--scene", out.scene, "Start in this scene instead of the splash screen");
    app.add_flag("--headless", out.headless, "No window and no audio device");
    auto* framesOpt = app.add_option("--frames", frames, "Stop after N frames")->check(wholeNumber(1));
    auto* secondsOpt =
        app.add_option("--seconds", seconds, "Stop after S seconds of unscaled time")->check(positiveSeconds());
    auto* seedOpt =
        app.add_option("--seed", seed, "Seed of the random numbers (default: from the system)")->check(wholeNumber(0));
    auto* scriptOpt =
        app.add_option("--script", out.script, "Play the commands of this script file")->check(CLI::ExistingFile);
    app.add_option("--report", out.report, "Write a JSON report to this file on exit");
    app.add_option("--window", window, "Window size in points, e.g. 1600x900");
    app.add_flag("--fullscreen", out.fullscreen, "Start in fullscreen (F11 toggles)");
    app.add_flag("--mute", out.mute, "No sound at all");
    app.add_option("--screenshot", out.screenshot, "Write a PNG of a frame to this file");
    // Zero is allowed here, unlike for --frames, where it would mean a run of no frames.
    auto* shotFrameOpt = app.add_option("--screenshot-frame", shotFrame, "The frame to capture (default: the last)")
                             ->check(wholeNumber(0));
    auto* autopilotOpt = app.add_flag("--autopilot", out.autopilot, "Let a driver play the pedals");
    app.add_option("--log", out.logFile, "Write the diagnostic log to this file");
    app.add_flag("--verbose", out.verbose, "Write the diagnostic log to stderr as well");
    auto* adFillOpt =
        app.add_option("--ad-fill", out.adFill, "Which ads load: all, interstitial (no rewarded ad) or none")
            ->check(CLI::IsMember({"all", "interstitial", "none"}));
    app.add_flag("--benchmark", out.benchmark,
                 "Run every frame as fast as it goes (no vsync, no frame cap) and print its timings; needs --frames, "
                 "--seconds or --replay");
    app.add_option("--record", out.record, "Write the run's inputs to this file at exit, to be played with --replay");
    auto* replayOpt = app.add_option("--replay", out.replay,
                                     "Play a recorded run again: its seed, scene, ads and starting save, leaving "
                                     "the saved progress alone")
                          ->check(CLI::ExistingFile);
    auto* adLoadOpt = app.add_option("--ad-load-seconds", out.adLoadSeconds,
                                     "Seconds from an ad's load until it can show (default 1)");
    // A recording says how its run began and what was pressed.
    for (CLI::Option* o : {sceneOpt, seedOpt, scriptOpt, autopilotOpt, adFillOpt, adLoadOpt}) replayOpt->excludes(o);

    // Help and version requests also arrive as exceptions derived from ParseError, so their
    // handlers must come before the general one or they would end as usage errors.
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        so << app.help();
        return kExitOk;
    } catch (const CLI::CallForVersion&) {
        so << app.version() << "\n";
        return kExitOk;
    } catch (const CLI::ParseError& e) {
        se << "ridgeline: " << e.what() << "\n"
           << "Run 'ridgeline --help' for usage.\n";
        return kExitUsage;
    }

    // An Option tests true when it appeared on the command line, whatever its value, so "--seed 0"
    // sets a seed of 0 while no --seed leaves the field as it was.
    if (*framesOpt) out.frames = frames;
    if (*secondsOpt) out.seconds = seconds;
    if (*seedOpt) out.seed = seed;
    if (*shotFrameOpt) out.screenshotFrame = shotFrame;
    out.windowGiven = !window.empty();
    if (!window.empty() && !parseWindowSize(window, out.windowWidth, out.windowHeight)) {
        se << "ridgeline: --window: expected WIDTHxHEIGHT such as 1280x720, got '" << window << "'\n"
           << "Run 'ridgeline --help' for usage.\n";
        return kExitUsage;
    }
    // Checked only when given, so the default in Options stands otherwise. Both ends are allowed,
    // and isfinite refuses "nan" and "inf".
    if (*adLoadOpt && !(std::isfinite(out.adLoadSeconds) && out.adLoadSeconds >= 0.0 && out.adLoadSeconds <= 3600.0)) {
        se << "ridgeline: --ad-load-seconds: expected seconds from 0 to 3600\n"
           << "Run 'ridgeline --help' for usage.\n";
        return kExitUsage;
    }
    // A replay ends where its recording does.
    if (out.benchmark && !out.frames && !out.seconds && out.replay.empty()) {
        se << "ridgeline: --benchmark needs --frames, --seconds or --replay to end\n"
           << "Run 'ridgeline --help' for usage.\n";
        return kExitUsage;
    }
    return std::nullopt;
}

}  // namespace rl
