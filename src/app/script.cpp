/*
 * Reads the line-based text that drives a run, either a plain script or a recording with a header,
 * into commands in frame order, and plays them into the engine as pointer and key input. One
 * parser serves both forms and stops at the first error, whose message names the file and line.
 * The header writer uses the same syntax, so what it writes can be read back. On each frame the
 * player first moves the drags under way, then plays the commands that are due. Pedal and time
 * lines press nothing: they store what the state check after the frame compares with the game.
 */
#include "app/script.hpp"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <limits>

#include "app/drive_state.hpp"
#include "app/pedals.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/scene.hpp"
#include "platform/core/scene_object.hpp"
#include "platform/ui/canvas_fit.hpp"
#include "platform/ui/ui_button.hpp"
#include "platform/ui/ui_router.hpp"

namespace rl {

namespace {

// Pointer ids of the script's own, apart from the mouse, the window's
// fingers and the autopilot: the two pedals, clicks and taps, the fingers of
// `touch` (from kScriptFingers up) and drags (from kScriptDrags up).
constexpr int kScriptAccelerator = 1 << 20;
// An id apart from the accelerator's, so that both pedals can be held at once and each release
// lifts its own press.
constexpr int kScriptBrake = (1 << 20) + 1;
constexpr int kScriptTap = (1 << 20) + 2;
constexpr int kScriptFingers = (1 << 20) + 1000;
// Finger ids end at 1000 + 9999 = 10999 above the base, well below the 100000 where drags begin,
// so the two ranges never meet. Raise kMaxFinger only with that gap in mind.
constexpr int kScriptDrags = (1 << 20) + 100000;
constexpr int kMaxFinger = 9999;
constexpr int kMaxDragFrames = 1000000;

struct KeyWord {
    Key key;
    const char* name;
};
constexpr KeyWord kKeyNames[] = {{Key::Right, "right"},         {Key::Left, "left"},  {Key::Up, "up"},
                                 {Key::Down, "down"},           {Key::B, "b"},        {Key::Escape, "escape"},
                                 {Key::Backspace, "backspace"}, {Key::Space, "space"}};
// Only the counts are compared, so a new key needs a row of its own above. The parser's "unknown
// key" message lists the names by hand and has to grow with the table.
static_assert(std::size(kKeyNames) == static_cast<size_t>(Key::Count), "every key has a name");

std::optional<Key> keyNamed(const std::string& s) {
    for (const KeyWord& k : kKeyNames)
        if (s == k.name) return k.key;
    return std::nullopt;
}

// A word of a line: bare, or in double quotes (which may hold spaces and '#').
struct Word {
    // The text with its quotes removed and its escapes already undone.
    std::string text;
    // Kept because the text alone can't tell the two apart: a save line with 5 stores a number and
    // one with "5" stores a text, and a quoted first word never counts as the start of a
    // recording.
    bool quoted = false;
};

// The value 0 to 15 of a hex digit in either case, or -1 for any other character, which callers
// use as the test for a valid digit.
int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Splits a line into words; '#' outside quotes starts a comment. Returns what
// is wrong with a quoted word, or "".
std::string splitLine(const std::string& line, std::vector<Word>& out) {
    // On an error `out` holds just the words before the bad one, so the caller must not use it.
    out.clear();
    size_t i = 0;
    const size_t n = line.size();
    // Counting '\r' as a space lets a file with Windows line ends read the same, since getline
    // leaves that character at the end of the line.
    auto space = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; };
    while (i < n) {
        if (space(line[i])) {
            ++i;
            continue;
        }
        if (line[i] == '#') break;
        Word w;
        // A bare word runs to the next space or '#': a#b gives the word a and a comment. A quote
        // in the middle of a bare word is an ordinary character.
        if (line[i] != '"') {
            while (i < n && !space(line[i]) && line[i] != '#') w.text += line[i++];
            out.push_back(std::move(w));
            continue;
        }
        w.quoted = true;
        ++i;
        for (;;) {
            // Lines are split before they get here, so a quoted text can't run on to the next one.
            // A line break inside it has to be written as \x0a.
            if (i >= n) return "a text in quotes must end with a quote";
            const char c = line[i++];
            if (c == '"') break;
            if (c != '\\') {
                w.text += c;
                continue;
            }
            if (i >= n) return "a text in quotes must end with a quote";
            const char e = line[i++];
            if (e == '"' || e == '\\') {
                w.text += e;
            } else if (e == 'x' && i + 1 < n && hexDigit(line[i]) >= 0 && hexDigit(line[i + 1]) >= 0) {
                // Two hex digits make one byte: \x41 gives 4 * 16 + 1 = 65, the letter A.
                w.text += static_cast<char>(hexDigit(line[i]) * 16 + hexDigit(line[i + 1]));
                i += 2;
            } else {
                return "in quotes, a backslash goes before \", \\ or xHH";
            }
        }
        // After the closing quote only a space, a comment or the end of the line may come:
        // "a"#note passes, "a"b is refused rather than read as two words.
        if (i < n && !space(line[i]) && line[i] != '#') return "a text in quotes must stand apart from the next word";
        out.push_back(std::move(w));
    }
    return "";
}

// True when splitLine would give the text back whole without quotes. The empty text is not simple,
// because written bare it would vanish from its line. The cast matters: isalnum is undefined for
// negative char values.
bool simpleWord(const std::string& s) {
    if (s.empty()) return false;
    for (char c : s)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '-' && c != '.') return false;
    return true;
}

// A text as a recording writes it: bare when it is a simple word, else in
// quotes with every byte that is not printable ASCII as \xHH.
std::string quoted(const std::string& s, bool always) {
    // `always` is for save texts, where the quotes carry the type: the text 5 written bare would
    // be read back as a number.
    if (!always && simpleWord(s)) return s;
    static const char* hex = "0123456789abcdef";
    std::string out = "\"";
    for (char ch : s) {
        const auto c = static_cast<unsigned char>(ch);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += ch;
        } else if (c < 0x20 || c >= 0x7f) {
            // The high half of the byte comes first, then the low half: a line break, byte 10,
            // becomes \x0a, and byte 233 becomes \xe9 (14 and 9). Both digits are always written,
            // as splitLine requires two.
            out += "\\x";
            out += hex[c >> 4];
            out += hex[c & 15];
        } else {
            out += ch;
        }
    }
    return out + "\"";
}

// Tells a command line, which starts with its frame number, from a header line, which starts with
// a name.
bool digitsOnly(const std::string& s) { return !s.empty() && s.find_first_not_of("0123456789") == std::string::npos; }

// Any word but "accelerator" gives the brake, here and in pointerFor. That holds because the
// parser lets no other word than the two pedal names through.
const PedalHandlers& pedalNamed(const std::string& s) { return s == "accelerator" ? kAcceleratorPedal : kBrakePedal; }

int pointerFor(const std::string& pedal) { return pedal == "accelerator" ? kScriptAccelerator : kScriptBrake; }

// A finite number, the whole word.
bool parseNumber(const std::string& s, float& out) {
    // strtod stops at the first character it can't use, so `end` must have moved and must stand at
    // the end of the word: 12px fails at the p. Infinities, NaN and sizes above 1e7 are refused
    // too, and `out` is then left alone.
    const char* begin = s.c_str();
    char* end = nullptr;
    const double v = std::strtod(begin, &end);
    if (end == begin || *end != '\0' || !std::isfinite(v) || std::fabs(v) > 1e7) return false;
    out = static_cast<float>(v);
    return true;
}

bool parseInt(const std::string& s, int lo, int hi, int& out) {
    // A number outside lo to hi has already been written to `out` when false is returned, so
    // callers must drop the value on failure.
    auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && ptr == s.data() + s.size() && out >= lo && out <= hi;
}

// "WIDTHxHEIGHT", whole points.
bool parseWindowSize(const std::string& s, int& w, int& h) {
    // For 1280x720 the x is at 4, giving 1280 and 720. Each side must be a number to its last
    // character, so 1280x720x2 is refused. The test for npos has to come first, as the parts are
    // cut at that position.
    const size_t x = s.find('x');
    return x != std::string::npos && parseInt(s.substr(0, x), 90, 16384, w) && parseInt(s.substr(x + 1), 90, 16384, h);
}

// Refuses what does not fit as well as what is not a number: 18446744073709551615 is read, one
// more fails.
bool parseU64(const std::string& s, uint64_t& out) {
    auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return digitsOnly(s) && ec == std::errc() && ptr == s.data() + s.size();
}

void send(Engine& engine, PointerEvent::Kind kind, int pointer, Vec2 window) {
    // Converted at the moment of sending, with the fit the window has then. Only window points go
    // through here; a click's button centre and a recorded pointer's point are canvas points
    // already.
    const Vec2 canvas = outputToCanvas(engine.windowFit(), window);
    engine.ui().dispatch(*engine.scene(), {kind, pointer, canvas});
}

// "button Canvas/Start (OnStartPress) is covered by panel Canvas/Popup"
std::string unreachable(const UiTarget& t, const std::string& handler) {
    return "button " + t.button->object().path() + " (" + handler + ") " + UiRouter::whyUnreachable(t);
}

}  // namespace

namespace {

// The parser of both: `header` is null for a plain script.
std::optional<ScriptError> parse(std::istream& in, const std::string& fileName, Script& out, RecordingHeader* header) {
    // Commands are added as lines are read, so after an error `out` holds those before the bad
    // line. Use it only when nullopt is returned.
    out.fileName = fileName;
    out.commands.clear();
    std::string raw;
    int lineNo = 0;
    uint64_t lastFrame = 0;
    bool first = true;      // no line with words seen yet
    bool inHeader = false;  // a recording's header lines are being read
    bool seenSeed = false;
    bool seenDrawn = false;
    bool seenScale = false;
    int endLine = 0;  // the line of the end command
    std::set<std::string> saved;
    // Holds lineNo by reference, so each message names the line being read when it is made.
    auto fail = [&](const std::string& what) {
        return ScriptError{fileName + ":" + std::to_string(lineNo) + ": " + what};
    };
    // The header is whole before the first command.
    auto headerWhole = [&]() -> std::optional<ScriptError> {
        // An empty version or scene stands for a line not seen yet. This works because those two
        // lines refuse an empty word; a seed may be 0 and so needs its own flag.
        if (header->version.empty()) return fail("the recording's header has no version line");
        if (!seenSeed) return fail("the recording's header has no seed line");
        if (header->scene.empty()) return fail("the recording's header has no scene line");
        return std::nullopt;
    };
    std::vector<Word> words;
    while (std::getline(in, raw)) {
        ++lineNo;
        if (std::string bad = splitLine(raw, words); !bad.empty()) return fail(bad);
        // Blank lines and lines with only a comment do not count as the first line, so comments
        // may stand above the recording's opening line.
        if (words.empty()) continue;
        std::vector<std::string> w;
        for (const Word& word : words) w.push_back(word.text);

        if (first) {
            first = false;
            const bool recording = !words[0].quoted && w[0] == "ridgeline-recording";
            // The wrong kind of file is caught on its first line with words, in both directions: a
            // recording given to parseScript here, a plain script given to parseRecording just
            // below.
            if (recording && !header) return fail("this is a recording of a run: play it with --replay");
            if (!recording && header)
                return fail("not a Ridgeline recording: its first line must be 'ridgeline-recording " +
                            std::to_string(RecordingHeader::kFormat) + "'");
            if (recording) {
                uint64_t format = 0;
                if (w.size() != 2 || !parseU64(w[1], format))
                    return fail("expected 'ridgeline-recording " + std::to_string(RecordingHeader::kFormat) + "'");
                if (format != RecordingHeader::kFormat)
                    return fail("a recording of format " + w[1] + "; this game reads format " +
                                std::to_string(RecordingHeader::kFormat));
                inHeader = true;
                continue;
            }
        }
        // The header lasts until a line starts with an unquoted whole number. inHeader is never
        // set again after that, so a header line further down fails as a bad frame number.
        if (inHeader && !(digitsOnly(w[0]) && !words[0].quoted)) {
            const std::string& what = w[0];
            auto once = [&](bool seen) -> std::optional<ScriptError> {
                if (seen) return fail("a second " + what + " line");
                return std::nullopt;
            };
            if (what == "version") {
                if (auto e = once(!header->version.empty())) return e;
                if (w.size() != 2 || w[1].empty()) return fail("version takes the game's version");
                header->version = w[1];
                header->versionLine = lineNo;
            } else if (what == "seed") {
                if (auto e = once(seenSeed)) return e;
                if (w.size() != 2 || !parseU64(w[1], header->seed))
                    return fail("seed takes a whole number from 0 to 2^64-1");
                seenSeed = true;
            } else if (what == "drawn") {
                if (auto e = once(seenDrawn)) return e;
                if (w.size() != 2 || !parseU64(w[1], header->drawn))
                    return fail("drawn takes a whole number from 0 to 2^64-1");
                seenDrawn = true;
            } else if (what == "time-scale") {
                if (auto e = once(seenScale)) return e;
                if (w.size() != 2 || !parseNumber(w[1], header->timeScale) || header->timeScale < 0.0f)
                    return fail("time-scale takes a number from 0 up");
                seenScale = true;
            } else if (what == "distance") {
                // An optional marks whether the line was there, since 0 metres is a distance a
                // recording may state.
                if (auto e = once(header->distance.has_value())) return e;
                float d = 0.0f;
                if (w.size() != 2 || !parseNumber(w[1], d)) return fail("distance takes metres");
                header->distance = d;
            } else if (what == "scene") {
                if (auto e = once(!header->scene.empty())) return e;
                if (w.size() != 2 || w[1].empty()) return fail("scene takes a scene name");
                header->scene = w[1];
                header->sceneLine = lineNo;
            } else if (what == "window") {
                // Line numbers start at 1, so a windowLine of 0 means no window line has been
                // read.
                if (auto e = once(header->windowLine != 0)) return e;
                int ww = 0, wh = 0;
                if (w.size() != 2 || !parseWindowSize(w[1], ww, wh))
                    return fail("window takes a size WIDTHxHEIGHT such as 1280x720");
                header->windowW = ww;
                header->windowH = wh;
                header->windowLine = lineNo;
            } else if (what == "ad-fill") {
                if (w.size() != 2 || (w[1] != "all" && w[1] != "interstitial" && w[1] != "none"))
                    return fail("ad-fill takes all, interstitial or none");
                header->adFill = w[1];
            } else if (what == "ad-load-seconds") {
                // Read as a double, not through parseNumber, whose float would lose digits that
                // formatHeader writes. With a wrong count of words the empty text keeps w[1] from
                // being touched.
                const char* begin = w.size() == 2 ? w[1].c_str() : "";
                char* end = nullptr;
                const double v = std::strtod(begin, &end);
                if (w.size() != 2 || end == begin || *end != '\0' || !std::isfinite(v) || v < 0.0 || v > 3600.0)
                    return fail("ad-load-seconds takes seconds from 0 to 3600");
                header->adLoadSeconds = v;
            } else if (what == "save") {
                if (w.size() != 3 || w[1].empty()) return fail("save takes a key and a whole number or a quoted text");
                // Without this set a second line for the same key would silently replace the first
                // value.
                if (!saved.insert(w[1]).second) return fail("a second save line for " + quoted(w[1], false));
                // The quotes choose the stored type, not the look of the text. An unquoted value
                // has to be a whole 32-bit number, so 2147483648 is an error.
                if (words[2].quoted) {
                    header->save[w[1]] = w[2];
                } else {
                    int32_t v = 0;
                    const std::string& t = w[2];
                    auto [ptr, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
                    if (ec != std::errc() || ptr != t.data() + t.size())
                        return fail("save: expected a whole number of 32 bits or a quoted text, got '" + t + "'");
                    header->save[w[1]] = v;
                }
            } else {
                return fail("unknown header line '" + what + "'");
            }
            continue;
        }
        if (inHeader) {
            // The first command closes the header, and what is missing from it is reported here,
            // before the command itself is read.
            inHeader = false;
            if (auto e = headerWhole()) return e;
        }
        if (endLine != 0) return fail("nothing may follow the end on line " + std::to_string(endLine));

        ScriptCommand c;
        c.line = lineNo;
        const std::string& f = w[0];
        auto [ptr, ec] = std::from_chars(f.data(), f.data() + f.size(), c.frame);
        if (ec != std::errc() || ptr != f.data() + f.size()) return fail("expected a frame number, got '" + f + "'");
        // Equal frames are allowed: such commands are played on the same frame in the order of
        // their lines.
        if (c.frame < lastFrame) return fail("frame " + f + " comes before frame " + std::to_string(lastFrame));
        // The end command needs the frame before its own, which lastFrame is about to lose. The
        // flag tells a command on frame 0 from no command at all.
        const bool anyBefore = !out.commands.empty();
        const uint64_t before = lastFrame;
        lastFrame = c.frame;
        if (w.size() < 2) return fail("a command must follow the frame number");

        const std::string& cmd = w[1];
        // Counts the words after the frame number and the command name.
        auto expectArgs = [&](size_t n) { return w.size() == 2 + n; };
        if (cmd == "hold" || cmd == "release") {
            if (!expectArgs(1) || (w[2] != "accelerator" && w[2] != "brake"))
                return fail(cmd + " takes accelerator or brake");
            c.kind = cmd == "hold" ? ScriptCommand::Kind::Hold : ScriptCommand::Kind::Release;
            c.arg = w[2];
        } else if (cmd == "key") {
            if (!expectArgs(2) || (w[2] != "down" && w[2] != "up")) return fail("key takes down or up and a key name");
            auto k = keyNamed(w[3]);
            if (!k) return fail("unknown key '" + w[3] + "' (right, left, up, down, b, escape, backspace, space)");
            c.kind = w[2] == "down" ? ScriptCommand::Kind::KeyDown : ScriptCommand::Kind::KeyUp;
            c.key = *k;
        } else if (cmd == "click") {
            if (!expectArgs(1)) return fail("click takes one handler name");
            c.kind = ScriptCommand::Kind::Click;
            c.arg = w[2];
        } else if (cmd == "tap") {
            if (!expectArgs(2) || !parseNumber(w[2], c.at.x) || !parseNumber(w[3], c.at.y))
                return fail("tap takes a window point X Y");
            c.kind = ScriptCommand::Kind::Tap;
        } else if (cmd == "touch" || cmd == "pointer") {
            const bool touch = cmd == "touch";
            if (!expectArgs(4) || (w[2] != "down" && w[2] != "move" && w[2] != "up"))
                return fail(touch ? "touch takes down, move or up, a finger ID and a window point X Y"
                                  : "pointer takes down, move or up, a pointer ID and a canvas point X Y");
            // A touch ID is added to kScriptFingers and must stay below the drags' ids. A pointer
            // ID is used as it stands, so it may be any int from 0 up.
            const int most = touch ? kMaxFinger : std::numeric_limits<int>::max();
            if (!parseInt(w[3], 0, most, c.finger))
                return fail(touch ? "touch: finger ID must be a whole number from 0 to " + std::to_string(kMaxFinger)
                                  : "pointer: ID must be a whole number from 0 to " + std::to_string(most));
            if (!parseNumber(w[4], c.at.x) || !parseNumber(w[5], c.at.y))
                return fail(cmd + (touch ? " takes a window point X Y" : " takes a canvas point X Y"));
            c.kind = touch ? ScriptCommand::Kind::Touch : ScriptCommand::Kind::Pointer;
            c.touch = w[2] == "down" ? PointerEvent::Kind::Down
                      : w[2] == "up" ? PointerEvent::Kind::Up
                                     : PointerEvent::Kind::Move;
        } else if (cmd == "drag") {
            if (!expectArgs(5) || !parseNumber(w[2], c.at.x) || !parseNumber(w[3], c.at.y) ||
                !parseNumber(w[4], c.to.x) || !parseNumber(w[5], c.to.y))
                return fail("drag takes two window points X1 Y1 X2 Y2 and a number of frames");
            // With 1 frame the finger goes down on the command's frame and lifts on the next.
            if (!parseInt(w[6], 1, kMaxDragFrames, c.frames))
                return fail("drag: FRAMES must be a whole number from 1 to " + std::to_string(kMaxDragFrames));
            c.kind = ScriptCommand::Kind::Drag;
        } else if (cmd == "ad") {
            if (!expectArgs(1) || (w[2] != "watch" && w[2] != "close")) return fail("ad takes watch or close");
            c.kind = ScriptCommand::Kind::Ad;
            c.arg = w[2];
        } else if (cmd == "pedal") {
            if (!expectArgs(2) || (w[2] != "accelerator" && w[2] != "brake") || (w[3] != "down" && w[3] != "up"))
                return fail("pedal takes accelerator or brake, and down or up");
            c.kind = ScriptCommand::Kind::Pedal;
            c.arg = w[2];
            c.on = w[3] == "down";
        } else if (cmd == "time") {
            if (!expectArgs(1) || (w[2] != "running" && w[2] != "stopped"))
                return fail("time takes running or stopped");
            c.kind = ScriptCommand::Kind::Time;
            c.on = w[2] == "running";
        } else if (cmd == "quit") {
            if (!expectArgs(0)) return fail("quit takes nothing");
            c.kind = ScriptCommand::Kind::Quit;
        } else if (cmd == "end") {
            if (!expectArgs(0)) return fail("end takes nothing");
            // The end's frame is the number of frames the run lasts.
            if (c.frame == 0) return fail("end: a run lasts at least one frame");
            // Frames count from 0, so a run that ends at 100 has frames 0 to 99. A command on
            // frame 99 may stand before it; one on frame 100 would never be played and is refused.
            if (anyBefore && before >= c.frame)
                return fail("end after " + f + " frames comes before the command of frame " + std::to_string(before) +
                            " can run");
            c.kind = ScriptCommand::Kind::End;
            endLine = lineNo;
        } else {
            return fail("unknown command '" + cmd + "'");
        }
        out.commands.push_back(std::move(c));
    }
    // Only a recording must have a first line, a whole header and an end. A plain script may be
    // empty, and may leave out its end.
    if (header) {
        if (first) {
            lineNo = 1;
            return fail("not a Ridgeline recording: the file is empty");
        }
        // Reached with inHeader set when no command followed the header, so the check made at the
        // first command has not run yet.
        if (inHeader)
            if (auto e = headerWhole()) return e;
        if (endLine == 0) return fail("the recording stops here without its end line: it was cut short");
    }
    return std::nullopt;
}

}  // namespace

std::optional<ScriptError> parseScript(std::istream& in, const std::string& fileName, Script& out) {
    return parse(in, fileName, out, nullptr);
}

std::optional<ScriptError> parseRecording(std::istream& in, const std::string& fileName, Script& out,
                                          RecordingHeader& header) {
    // A header used before must not keep its old values: a version left in it would make the new
    // file's version line count as a second one.
    header = RecordingHeader{};
    return parse(in, fileName, out, &header);
}

const char* keyName(Key key) {
    for (const KeyWord& k : kKeyNames)
        if (k.key == key) return k.name;
    // Not a name keyNamed accepts, so a key without a row would not read back.
    return "?";
}

std::string formatNumber(float v) {
    // Nine significant digits read back as the very same float.
    char buf[32];
    // For example 0.1f is written as 0.100000001, while 2.0f is just 2, as %g drops the zeros at
    // the end.
    std::snprintf(buf, sizeof buf, "%.9g", static_cast<double>(v));
    return buf;
}

// Writes only the header, each line in the form parse expects. Commands and an end line have to
// follow before the text is a recording that parse accepts. For a line left out here the reader
// keeps RecordingHeader's own default.
std::string formatHeader(const RecordingHeader& h) {
    char seconds[32];
    // Seventeen significant digits bring a double back exactly, as nine do for a float.
    std::snprintf(seconds, sizeof seconds, "%.17g", h.adLoadSeconds);
    std::string out = "ridgeline-recording " + std::to_string(RecordingHeader::kFormat) + "\n";
    out += "version " + quoted(h.version, false) + "\n";
    out += "seed " + std::to_string(h.seed) + "\n";
    if (h.drawn != 0) out += "drawn " + std::to_string(h.drawn) + "\n";
    if (h.timeScale != 1.0f) out += "time-scale " + formatNumber(h.timeScale) + "\n";
    if (h.distance) out += "distance " + formatNumber(*h.distance) + "\n";
    out += "scene " + quoted(h.scene, false) + "\n";
    out += "ad-fill " + h.adFill + "\n";
    out += std::string("ad-load-seconds ") + seconds + "\n";
    // What is compared is the canvas the window gives, not the window's size, so another window
    // size with that same canvas adds no line either.
    if (!(canvasSizeFor(h.windowW, h.windowH) == referenceCanvas(false)))
        out += "window " + std::to_string(h.windowW) + "x" + std::to_string(h.windowH) + "\n";
    // Numbers go bare and texts always in quotes, so that reading restores the type as well as the
    // value.
    for (const auto& [key, value] : h.save) {
        out += "save " + quoted(key, false) + " ";
        if (const auto* i = std::get_if<int32_t>(&value))
            out += std::to_string(*i);
        else
            out += quoted(std::get<std::string>(value), true);
        out += "\n";
    }
    return out;
}

// The end is looked up at once so that end() can answer before the first frame is played. The
// parser lets nothing follow an end command, so there is at most one to find.
ScriptPlayer::ScriptPlayer(Script script, bool recorded) : script_(std::move(script)), recorded_(recorded) {
    for (const ScriptCommand& c : script_.commands)
        if (c.kind == ScriptCommand::Kind::End) end_ = c.frame;
}

// Empty for a script without an end command.
std::optional<uint64_t> ScriptPlayer::end() const { return end_; }

// Call it after the frame has run. A recording is held to its last stated values on every frame:
// after "40 pedal brake down" the brake must be down from frame 40 until a line says otherwise. A
// plain script is checked only at the first call after such a line. Only the first difference is
// returned.
std::optional<ScriptError> ScriptPlayer::checkFrame(Engine& engine, uint64_t frame) {
    const DriveState now = DriveState::of(engine);
    std::optional<ScriptError> error;
    auto check = [&](Expected& e, bool actual, const char* what, const char* on, const char* off) {
        // Read before `given` is cleared on the next line, which makes a plain script's line count
        // for one check only.
        const bool checked = recorded_ || e.given;
        e.given = false;
        if (error || !checked || actual == e.on) return;
        // A line of 0 means no line has set the value yet, so the message speaks of the start and
        // leaves out the line number.
        const std::string where = script_.fileName + (e.line > 0 ? ":" + std::to_string(e.line) : std::string()) + ": ";
        const std::string says = e.line > 0 ? " as this line says" : " as at the start";
        error = ScriptError{where + "after frame " + std::to_string(frame) + " " + what + " " + (actual ? on : off) +
                            ", not " + (e.on ? on : off) + says + " (the run has gone another way)"};
    };
    check(accelerator_, now.accelerator, "the accelerator is", "down", "up");
    check(brake_, now.brake, "the brake is", "down", "up");
    check(time_, now.timeRunning, "game time is", "running", "stopped");
    return error;
}

std::string ScriptPlayer::where(const ScriptCommand& c) const {
    return script_.fileName + ":" + std::to_string(c.line) + ": ";
}

std::optional<ScriptError> ScriptPlayer::runFrame(Engine& engine, uint64_t frame) {
    // Before the commands, so a drag started on this frame is not moved until the next, and a
    // command due now finds the older drags already at this frame's point.
    moveDrags(engine, frame);
    // next_ only goes forward, so each command is played once. Commands of a frame that was passed
    // over are still played, late, on the next call.
    while (next_ < script_.commands.size() && script_.commands[next_].frame <= frame) {
        const ScriptCommand& c = script_.commands[next_++];
        if (auto err = play(engine, c, frame)) return err;
    }
    return std::nullopt;
}

void ScriptPlayer::moveDrags(Engine& engine, uint64_t frame) {
    // A drag started on frame s is at step k/FRAMES of its way on frame s + k
    // and lifts at its end.
    for (auto it = drags_.begin(); it != drags_.end();) {
        // Unsigned, so frames must not go backwards: a frame before the start would wrap to a huge
        // step and end the drag at once.
        const uint64_t k = frame - it->start;
        if (k == 0) {
            ++it;
            continue;
        }
        // The last step goes to the exact end point before the lift, free of rounding. Testing for
        // at least the full count also ends a drag whose last frame was passed over.
        if (k >= static_cast<uint64_t>(it->frames)) {
            send(engine, PointerEvent::Kind::Move, it->pointer, it->to);
            send(engine, PointerEvent::Kind::Up, it->pointer, it->to);
            it = drags_.erase(it);
            continue;
        }
        // A drag from x 0 to x 100 over 4 frames, started on frame 10, is at 25 on frame 11, 50 on
        // 12 and 75 on 13, then reaches 100 and lifts on 14.
        const float f = static_cast<float>(k) / static_cast<float>(it->frames);
        send(engine, PointerEvent::Kind::Move, it->pointer, it->from + (it->to - it->from) * f);
        ++it;
    }
}

std::optional<ScriptError> ScriptPlayer::play(Engine& engine, const ScriptCommand& c, uint64_t frame) {
    Scene& scene = *engine.scene();
    using K = ScriptCommand::Kind;
    switch (c.kind) {
        case K::Hold: {
            const UiTarget t = pressPedal(engine, pedalNamed(c.arg), pointerFor(c.arg));
            // The two failures are told apart: no such pedal in the scene, or one that is there
            // but can't be reached, where the message says why.
            if (!t.button) return ScriptError{where(c) + "no " + c.arg + " pedal in scene " + scene.name()};
            if (!t.reachable)
                return ScriptError{where(c) + "hold " + c.arg + ": " + unreachable(t, pedalNamed(c.arg).down)};
            break;
        }
        case K::Release:
            if (!releasePedal(engine, pedalNamed(c.arg), pointerFor(c.arg)))
                return ScriptError{where(c) + "no " + c.arg + " pedal in scene " + scene.name()};
            break;
        case K::KeyDown:
            engine.input().press(c.key);
            break;
        case K::KeyUp:
            engine.input().release(c.key);
            break;
        case K::Click: {
            // A control that acts as the finger goes down (the booster) has
            // no press handler: its down handler names it instead.
            UiTarget t = UiRouter::target(scene, c.arg, UiRouter::Which::Press);
            // The press handler is looked for first, so a name that is some button's press handler
            // is never taken as a down handler.
            if (!t.button) t = UiRouter::target(scene, c.arg, UiRouter::Which::Down);
            if (!t.button)
                return ScriptError{where(c) + "no showing button with handler " + c.arg + " in scene " + scene.name()};
            if (!t.reachable) return ScriptError{where(c) + "click " + c.arg + ": " + unreachable(t, c.arg)};
            // The centre is a canvas point, so it is dispatched directly and not through send.
            // Down and up go out in the same frame.
            const Vec2 centre = t.rect.centre();
            engine.ui().dispatch(scene, {PointerEvent::Kind::Down, kScriptTap, centre});
            engine.ui().dispatch(scene, {PointerEvent::Kind::Up, kScriptTap, centre});
            break;
        }
        case K::Tap:
            // Nothing is looked up here: a tap that meets no button is not an error, unlike a
            // click.
            send(engine, PointerEvent::Kind::Down, kScriptTap, c.at);
            send(engine, PointerEvent::Kind::Up, kScriptTap, c.at);
            break;
        case K::Touch: {
            // Keeps each finger's events in order: down once, then moves, then up. An event out of
            // turn stops the script and is not sent.
            const bool down = fingersDown_.count(c.finger) > 0;
            if (c.touch == PointerEvent::Kind::Down && down)
                return ScriptError{where(c) + "finger " + std::to_string(c.finger) + " is already down"};
            if (c.touch != PointerEvent::Kind::Down && !down)
                return ScriptError{where(c) + "finger " + std::to_string(c.finger) + " is not down"};
            if (c.touch == PointerEvent::Kind::Down) fingersDown_.insert(c.finger);
            if (c.touch == PointerEvent::Kind::Up) fingersDown_.erase(c.finger);
            send(engine, c.touch, kScriptFingers + c.finger, c.at);
            break;
        }
        case K::Drag: {
            // Each drag gets a fresh id, so drags that overlap in time stay separate fingers.
            const int pointer = kScriptDrags + nextDrag_++;
            send(engine, PointerEvent::Kind::Down, pointer, c.at);
            drags_.push_back({pointer, c.at, c.to, frame, c.frames});
            break;
        }
        case K::Ad:
            // With no answerAd set the command fails just as when no ad is showing. The argument
            // is true for watch and false for close.
            if (!answerAd || !answerAd(c.arg == "watch")) return ScriptError{where(c) + "no full-screen ad is showing"};
            break;
        case K::Pointer:
            // The ID and the canvas point go out unchanged, with no window fit and no check of
            // which pointers are down.
            engine.ui().dispatch(scene, {c.touch, c.finger, c.at});
            break;
        case K::Pedal: {
            Expected& e = c.arg == "accelerator" ? accelerator_ : brake_;
            // Only notes the expectation and its line; checkFrame compares it once the frame has
            // run.
            e = {c.on, c.line, true};
            break;
        }
        case K::Time:
            time_ = {c.on, c.line, true};
            break;
        case K::Quit:
            engine.quit();
            break;
        case K::End:
            break;  // the loop ends the run (end())
    }
    return std::nullopt;
}

}  // namespace rl
