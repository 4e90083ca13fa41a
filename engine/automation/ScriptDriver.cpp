/*
 * Turns lines of text into calls on a GameHost and checks against the Automation snapshot. A line
 * passes from Run to RunLine, is cut into words by Split, and reaches Execute, which picks a
 * handler from the table in Builtins or, failing that, one registered with Automation. Handlers
 * answer an empty Error for success or a message, and RunLine alone turns that message into output
 * on err_ and a Failed outcome. Until and While also step the host between checks, and While feeds
 * its trailing words back into Execute. The quit_ flag carries a quit out of such nested calls and
 * stays set once raised.
 */
#include "engine/automation/ScriptDriver.h"

#include "engine/automation/Automation.h"
#include "engine/automation/ClickTarget.h"
#include "engine/automation/GameHost.h"
#include "engine/automation/SnapshotCheck.h"
#include "engine/time/Time.h"
#include "engine/time/WallClock.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <exception>
#include <istream>
#include <ostream>
#include <type_traits>

namespace engine {

// One row of the command table. The argument counts leave out the command word itself, and Execute
// checks them before calling `run`, so handlers index their arguments without checking the size
// again.
struct ScriptDriver::Builtin {
    const char* name;
    const char* usage;
    size_t minArgs;
    size_t maxArgs;
    Error (ScriptDriver::*run)(const Words&);
};

namespace {

// The largest size_t, so the "too many arguments" test cannot fire for a command that takes a
// whole command as its tail.
constexpr size_t kAnyCount = static_cast<size_t>(-1);

// Accepts the text only when all of it is a number: "12" parses, while "12x", " 12" and an empty
// word give none. from_chars takes a leading minus but no leading plus.
template <class T> std::optional<T> ParseNumber(const std::string& text) {
    T value{};
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    // from_chars reads "inf" and "nan" as valid floating-point numbers; neither may reach a frame
    // count or a pointer position.
    if constexpr (std::is_floating_point_v<T>)
        if (!std::isfinite(value)) return std::nullopt;
    return value;
}

// A day of game time is far beyond any script; a longer wait is a slip of the pen (a year would
// keep the run busy for hours).
constexpr double kMaxScriptSeconds = 86400;
// A century either way keeps the wall clock inside the calendar's range.
constexpr int64_t kMaxClockStep = 100LL * 366 * 86400;

// Both ends of the range are allowed: 0 is a valid wait and so is 86400.
std::optional<double> ParseSeconds(const std::string& text) {
    auto s = ParseNumber<double>(text);
    if (!s || *s < 0 || *s > kMaxScriptSeconds) return std::nullopt;
    return s;
}

// Seconds of frames, rounded up so that a wait never ends early.
long long FramesFor(double seconds) {
    // The small subtraction absorbs rounding in the division. At 1/60 s a frame, 0.05 s is 3
    // frames, and a quotient a hair above 3 must not become 4; 0.06 s is 3.6 frames and rounds up
    // to 4.
    return static_cast<long long>(std::ceil(seconds / GameHost::kFrameSeconds - 1e-6));
}

std::optional<Vec2> ParsePoint(const ScriptDriver::Words& args) {
    auto x = ParseNumber<float>(args[0]);
    auto y = ParseNumber<float>(args[1]);
    if (!x || !y) return std::nullopt;
    return Vec2{*x, *y};
}

// A word that is a JSON string, array or object: ends at its closing quote or bracket.
std::optional<size_t> EndOfJsonWord(const std::string& line, size_t i) {
    // Nesting is counted outside strings only. In `["a]"] x` the bracket inside the quotes is
    // skipped, depth returns to 0 at index 5, and the answer is 6, one past the word. The caller
    // starts on a quote or an opening bracket, so depth is above 0 before the first closing one.
    int depth = 0;
    bool inString = false;
    for (; i < line.size(); ++i) {
        char c = line[i];
        if (inString) {
            // Skips the escaped character, so that \" does not end the string.
            if (c == '\\')
                ++i;
            else if (c == '"') {
                inString = false;
                // At depth 0 the string is the whole word; inside an array or object the scan goes
                // on to the outer bracket.
                if (depth == 0) return i + 1;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            ++depth;
        } else if (c == ']' || c == '}') {
            if (--depth == 0) return i + 1;
        }
    }
    return std::nullopt;
}

// Either `check` is set, or it is empty and `error` says why.
struct CheckWords {
    std::optional<SnapshotCheck> check;
    std::string error;
};

// Reads just the first three words, so Until and While can pass their full argument lists with the
// seconds and command behind them.
CheckWords ParseCheck(const ScriptDriver::Words& args) {
    CheckWords c;
    c.check = SnapshotCheck::Parse(args[0], args[1], args[2], c.error);
    return c;
}

std::string Failure(const SnapshotCheck& check, const SnapshotCheck::Result& r) {
    return check.path() + " is " + r.actual + ", expected " + check.Condition();
}

} // namespace

// Built once, on the first call. Being a member gives the table access to the private handlers it
// points to.
const std::vector<ScriptDriver::Builtin>& ScriptDriver::Builtins() {
    static const std::vector<Builtin> list{
        {"frames", "frames N", 1, 1, &ScriptDriver::Frames},
        {"wait", "wait SECONDS", 1, 1, &ScriptDriver::Wait},
        {"press", "press X Y", 2, 2, &ScriptDriver::Press},
        {"move", "move X Y", 2, 2, &ScriptDriver::Move},
        {"release", "release", 0, 0, &ScriptDriver::Release},
        {"tap", "tap X Y", 2, 2, &ScriptDriver::Tap},
        {"click", "click TARGET", 1, 1, &ScriptDriver::Click},
        {"key", "key K", 1, 1, &ScriptDriver::Key},
        {"clock", "clock +SECONDS | clock yyyy-MM-dd-HH:mm:ss", 1, 1, &ScriptDriver::Clock},
        {"background", "background", 0, 0, &ScriptDriver::Background},
        {"foreground", "foreground", 0, 0, &ScriptDriver::Foreground},
        {"state", "state", 0, 0, &ScriptDriver::State},
        {"expect", "expect PATH OP VALUE", 3, 3, &ScriptDriver::Expect},
        {"until", "until PATH OP VALUE SECONDS", 4, 4, &ScriptDriver::Until},
        {"while", "while PATH OP VALUE SECONDS COMMAND...", 5, kAnyCount, &ScriptDriver::While},
        {"quit", "quit", 0, 0, &ScriptDriver::Quit},
    };
    return list;
}

ScriptDriver::ScriptDriver(GameHost& host, std::ostream& out, std::ostream& err)
    : host_(host), out_(out), err_(err) {
    Automation::SetRecording(true);
    // The same call State makes after printing, so a script starts as if a snapshot had just been
    // taken.
    Automation::ClearDrained();
}

ScriptDriver::~ScriptDriver() {
    Automation::SetRecording(false);
}

int ScriptDriver::Run(std::istream& script) {
    std::string line;
    // Blank and comment lines count too, so the number in a failure message matches the script
    // file.
    for (int number = 1; std::getline(script, line); ++number) {
        Outcome o = RunLine(line, number);
        if (o == Outcome::Failed) return 1;
        if (o == Outcome::Quit) return 0;
    }
    return 0;
}

// Brings three kinds of failure to one report: a line that cannot be split, an error returned by a
// command, and a std::exception thrown while it runs.
ScriptDriver::Outcome ScriptDriver::RunLine(const std::string& line, int number) {
    std::string error;
    Error failure;
    if (auto words = Split(line, error)) {
        // Execute reads the first word unconditionally, so an empty line must stop here.
        if (words->empty()) return Outcome::Continue;
        try {
            failure = Execute(*words);
        } catch (const std::exception& e) {
            failure = std::string("error: ") + e.what();
        }
    } else {
        failure = error;
    }
    if (failure) {
        err_ << "line " << number << ": " << *failure << std::endl;
        return Outcome::Failed;
    }
    return quit_ ? Outcome::Quit : Outcome::Continue;
}

std::optional<ScriptDriver::Words> ScriptDriver::Split(const std::string& line, std::string& error) {
    Words words;
    size_t i = 0;
    while (true) {
        while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i])))
            ++i;
        // A # starts a comment only where a word could start: `a #b` gives one word, `a#b` is a
        // single word holding the #.
        if (i == line.size() || line[i] == '#') return words;
        size_t end = i;
        if (line[i] == '"' || line[i] == '[' || line[i] == '{') {
            auto close = EndOfJsonWord(line, i);
            if (!close) {
                error = "unterminated value " + line.substr(i);
                return std::nullopt;
            }
            // A JSON word keeps its quotes or brackets and ends right at the closing one, even
            // with no space after it.
            end = *close;
        } else {
            while (end < line.size() && !std::isspace(static_cast<unsigned char>(line[end])))
                ++end;
        }
        words.push_back(line.substr(i, end - i));
        i = end;
    }
}

// Needs at least one word. The built-in table is searched first, so a registered command cannot
// replace a built-in of the same name.
ScriptDriver::Error ScriptDriver::Execute(const Words& words) {
    Words args(words.begin() + 1, words.end());
    for (const Builtin& b : Builtins()) {
        if (words[0] != b.name) continue;
        if (args.size() < b.minArgs || args.size() > b.maxArgs) return std::string("usage: ") + b.usage;
        return (this->*b.run)(args);
    }
    const Automation::CommandHandler* found = Automation::FindCommand(words[0]);
    if (!found) return "unknown command \"" + words[0] + "\"";
    Automation::CommandHandler handler = *found; // a handler may replace itself while it runs
    if (Error e = handler(host_, args)) return words[0] + ": " + *e;
    return std::nullopt;
}

ScriptDriver::Error ScriptDriver::Frames(const Words& args) {
    auto n = ParseNumber<long long>(args[0]);
    // The same day's worth of frames a wait may take.
    if (!n || *n < 0 || *n > FramesFor(kMaxScriptSeconds))
        return "frames: bad count \"" + args[0] + "\" (0 to " + std::to_string(FramesFor(kMaxScriptSeconds)) +
               ", a day)";
    host_.RunFrames(*n);
    return std::nullopt;
}

ScriptDriver::Error ScriptDriver::Wait(const Words& args) {
    auto s = ParseSeconds(args[0]);
    if (!s) return "wait: bad seconds \"" + args[0] + "\" (0 to 86400, a day)";
    host_.RunFrames(FramesFor(*s));
    return std::nullopt;
}

ScriptDriver::Error ScriptDriver::Press(const Words& args) {
    auto p = ParsePoint(args);
    if (!p) return std::string("press: bad point");
    host_.QueuePointerDown(*p);
    return std::nullopt;
}

ScriptDriver::Error ScriptDriver::Move(const Words& args) {
    auto p = ParsePoint(args);
    if (!p) return std::string("move: bad point");
    host_.QueuePointerMove(*p);
    return std::nullopt;
}

ScriptDriver::Error ScriptDriver::Release(const Words&) {
    host_.QueuePointerUp();
    return std::nullopt;
}

ScriptDriver::Error ScriptDriver::Tap(const Words& args) {
    auto p = ParsePoint(args);
    if (!p) return std::string("tap: bad point");
    host_.Tap(*p);
    return std::nullopt;
}

ScriptDriver::Error ScriptDriver::Click(const Words& args) {
    // The result holds either a point or the reason none was found.
    auto point = FindClickPoint(host_.scene(), args[0]);
    if (auto* why = std::get_if<std::string>(&point)) return "click: " + *why;
    host_.Tap(std::get<Vec2>(point));
    return std::nullopt;
}

ScriptDriver::Error ScriptDriver::Key(const Words& args) {
    host_.QueueKey(args[0]);
    return std::nullopt;
}

ScriptDriver::Error ScriptDriver::Clock(const Words& args) {
    const std::string& a = args[0];
    if (!a.empty() && (a[0] == '+' || a[0] == '-')) {
        // The plus is cut off because ParseNumber refuses it; the minus stays as part of the
        // number. "+3600" is read as 3600 and "-60" as -60.
        auto s = ParseNumber<int64_t>(a.substr(a[0] == '+' ? 1 : 0));
        if (!s || *s > kMaxClockStep || *s < -kMaxClockStep) return "clock: bad seconds \"" + a + "\"";
        host_.AdvanceClock(*s);
        return std::nullopt;
    }
    auto at = DateTime::ParseStamp(a);
    if (!at) return "clock: bad time \"" + a + "\" (+SECONDS or yyyy-MM-dd-HH:mm:ss)";
    host_.SetClock(*at);
    return std::nullopt;
}

ScriptDriver::Error ScriptDriver::Background(const Words&) {
    host_.SetPaused(true);
    return std::nullopt;
}

ScriptDriver::Error ScriptDriver::Foreground(const Words&) {
    host_.SetPaused(false);
    return std::nullopt;
}

ScriptDriver::Error ScriptDriver::State(const Words&) {
    out_ << Automation::Snapshot().ToJson() << std::endl;
    // Cleared only after printing. Expect, Until and While read snapshots without this call, so
    // checks between two `state` lines do not clear anything.
    Automation::ClearDrained();
    return std::nullopt;
}

ScriptDriver::Error ScriptDriver::Expect(const Words& args) {
    CheckWords c = ParseCheck(args);
    if (!c.check) return "expect: " + c.error;
    // Asks only for the section the path starts with: for `a.b.0` that is `a`.
    SnapshotCheck::Result r = c.check->Evaluate(Automation::Snapshot(c.check->section()));
    if (!r.holds) return "expect failed: " + Failure(*c.check, r);
    return std::nullopt;
}

ScriptDriver::Error ScriptDriver::Until(const Words& args) {
    CheckWords c = ParseCheck(args);
    if (!c.check) return "until: " + c.error;
    auto s = ParseSeconds(args[3]);
    if (!s) return "until: bad seconds \"" + args[3] + "\"";
    const long long limit = FramesFor(*s);
    // Checks before stepping, so a condition that already holds costs no frame and a limit of 0
    // still gets one check. One second allows 60 steps and 61 checks.
    for (long long ran = 0;; ++ran) {
        SnapshotCheck::Result r = c.check->Evaluate(Automation::Snapshot(c.check->section()));
        if (r.holds) return std::nullopt;
        if (ran >= limit) return "until failed after " + args[3] + " s: " + Failure(*c.check, r);
        host_.Step();
    }
}

ScriptDriver::Error ScriptDriver::While(const Words& args) {
    CheckWords c = ParseCheck(args);
    if (!c.check) return "while: " + c.error;
    auto s = ParseSeconds(args[3]);
    if (!s) return "while: bad seconds \"" + args[3] + "\"";
    const long long limit = FramesFor(*s);
    // Time is measured by the frame counter, not by rounds, because the repeated command may run
    // frames itself. With a limit of 2 s (120 frames) and `wait 0.5` as the command, a round takes
    // 30 + 1 frames, so the limit is noticed at frame 124, after four rounds.
    const long long start = Time::frameCount();
    // The table demands five arguments, so the command has at least one word. It may be a
    // registered command or another `while`.
    const Words command(args.begin() + 4, args.end());
    while (true) {
        SnapshotCheck::Result r = c.check->Evaluate(Automation::Snapshot(c.check->section()));
        // The way out that counts as success. A missing path does not hold either, so it ends the
        // loop without an error.
        if (!r.holds) return std::nullopt;
        if (Time::frameCount() - start >= limit)
            return "while still holds after " + args[3] + " s: " + c.check->path() + " is " + r.actual;
        if (Error e = Execute(command)) return e;
        // Leaves before another frame runs; RunLine then sees the flag and reports Quit.
        if (quit_) return std::nullopt;
        // One frame a round, so that the count moves towards the limit even when the command runs
        // none.
        host_.Step();
    }
}

ScriptDriver::Error ScriptDriver::Quit(const Words&) {
    quit_ = true;
    return std::nullopt;
}

} // namespace engine
