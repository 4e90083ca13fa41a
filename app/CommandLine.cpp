/*
 * Parses the arguments from one table of options, which also produces the help text, so a new
 * option needs only a new entry. ParseCommandLine looks up each name, takes as many values as the
 * entry lists and lets the entry's apply function check them and store them in the CommandLine.
 * The first problem ends parsing and comes back as a message in place of the result. Rules that
 * involve two options are checked after the loop.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <sstream>

namespace {

using Values = std::vector<std::string>;
using Problem = std::optional<std::string>;

// One option: its name, the names of the values it takes, its help line and how it applies.
struct Option {
    const char* name;
    // The number of names here is the number of arguments the parser takes after the option; the
    // names themselves only appear in help and error messages.
    Values values;
    const char* help;
    // A plain function pointer, so the lambdas in the table can't capture anything. It returns
    // nothing on success, or the problem's text, which the parser puts after the option's usage.
    Problem (*apply)(CommandLine&, const Values&);
};

// Accepts the text only if all of it is one number that fits T. Empty text, "12x", " 12" and "+12"
// all give nothing, and so does "-1" when T is unsigned.
template <class T> std::optional<T> Number(const std::string& text) {
    T value{};
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// Only unaccented Latin letters pass, whatever the locale, so "Japanese" is accepted but "zh-CN"
// is not.
bool IsLanguageName(const std::string& s) {
    if (s.empty()) return false;
    for (char c : s)
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) return false;
    return true;
}

// Built on the first call and kept until the program ends, so the pointers FindOption returns into
// it stay valid. The help lists the options in this order.
const std::vector<Option>& Options() {
    static const std::vector<Option> list{
        {"--headless",
         {},
         "run without a window, frame by frame at 1/60 s",
         [](CommandLine& c, const Values&) -> Problem {
             c.headless = true;
             return std::nullopt;
         }},
        {"--check-content",
         {},
         "check every content file and language file, print each problem; exit 1 if any",
         [](CommandLine& c, const Values&) -> Problem {
             c.checkContent = true;
             return std::nullopt;
         }},
        {"--analytics-report",
         {"FILE.jsonl", "OUT.html"},
         "write the funnel report page of an analytics file, then exit",
         [](CommandLine& c, const Values& v) -> Problem {
             if (v[0].empty() || v[1].empty()) return std::string("empty file name");
             c.analyticsReport = {v[0], v[1]};
             return std::nullopt;
         }},
        {"--balance-report",
         {"OUT.html", "DIR[,DIR]"},
         "write the balance page of playtest cohorts (each DIR one, from its analytics.jsonl files), then "
         "exit",
         [](CommandLine& c, const Values& v) -> Problem {
             std::vector<std::string> dirs;
             std::stringstream list(v[1]);
             // Empty pieces are dropped, so "a,,b" gives two folders and "," gives none, which is
             // refused below. A folder with a comma in its name can't be given this way.
             for (std::string d; std::getline(list, d, ',');)
                 if (!d.empty()) dirs.push_back(d);
             if (v[0].empty() || dirs.empty()) return std::string("empty file name");
             c.balanceReport = {v[0], dirs};
             return std::nullopt;
         }},
        {"--script",
         {"FILE|-"},
         "run the automation script in FILE, or read it from standard input",
         [](CommandLine& c, const Values& v) -> Problem {
             std::error_code ec;
             // With an error code this answers false for a path that doesn't exist, so a missing
             // file and "-" both pass this check.
             if (std::filesystem::is_directory(v[0], ec)) return "\"" + v[0] + "\" is a folder, not a script";
             c.run.script = v[0];
             return std::nullopt;
         }},
        {"--frames",
         {"N"},
         "without a script, stop after N frames",
         [](CommandLine& c, const Values& v) -> Problem {
             // Parsed as a signed number so that "-5" is read and then refused by the range check;
             // 0 is accepted.
             auto n = Number<long long>(v[0]);
             if (!n || *n < 0) return "bad frame count \"" + v[0] + "\"";
             c.run.frameLimit = *n;
             return std::nullopt;
         }},
        {"--profile",
         {"PATH"},
         "keep the player's profile in PATH (its folder also gets the log)",
         [](CommandLine& c, const Values& v) -> Problem {
             if (v[0].empty()) return std::string("empty path");
             c.profile = v[0];
             return std::nullopt;
         }},
        {"--seed",
         {"N"},
         "seed the random generator with N (0 to 2^64-1)",
         [](CommandLine& c, const Values& v) -> Problem {
             auto n = Number<uint64_t>(v[0]);
             if (!n) return "bad seed \"" + v[0] + "\"";
             c.seed = *n;
             return std::nullopt;
         }},
        {"--clock",
         {"yyyy-MM-dd-HH:mm:ss"},
         "start the wall clock at this local time; it then runs with the frames",
         [](CommandLine& c, const Values& v) -> Problem {
             auto at = engine::DateTime::ParseStamp(v[0]);
             if (!at) return "bad time \"" + v[0] + "\"";
             c.clock = *at;
             return std::nullopt;
         }},
        {"--device-language",
         {"NAME"},
         "the system language as the OS names it (English, Japanese, Korean, ...)",
         [](CommandLine& c, const Values& v) -> Problem {
             if (!IsLanguageName(v[0])) return "bad language name \"" + v[0] + "\"";
             c.deviceLanguage = v[0];
             return std::nullopt;
         }},
        {"--resources",
         {"DIR"},
         "load the game's content from DIR",
         [](CommandLine& c, const Values& v) -> Problem {
             if (v[0].empty()) return std::string("empty folder");
             c.resources = v[0];
             return std::nullopt;
         }},
        {"--window",
         {"WxH"},
         "open the window at W x H pixels (else the last size chosen, or fitted to the display)",
         [](CommandLine& c, const Values& v) -> Problem {
             auto x = v[0].find('x');
             // Without an "x" both sides stay empty and the size is refused. "1280x720" gives 1280
             // and 720, while "1280x720x2" fails because "720x2" is not a number.
             auto w = x == std::string::npos ? std::nullopt : Number<int>(v[0].substr(0, x));
             auto h = x == std::string::npos ? std::nullopt : Number<int>(v[0].substr(x + 1));
             // The two optionals are tested first because the comparisons read their values. Both
             // limits are themselves allowed.
             if (!w || !h || *w < 64 || *h < 64 || *w > 8192 || *h > 8192) return "bad size \"" + v[0] + "\"";
             c.window = engine::WindowSize{*w, *h};
             return std::nullopt;
         }},
        {"--screenshot-at",
         {"S", "FILE"},
         "in the window, write FILE (PNG) after S seconds of frames, then quit",
         [](CommandLine& c, const Values& v) -> Problem {
             char* end = nullptr;
             double s = std::strtod(v[0].c_str(), &end);
             // The negated comparison also refuses "nan", which strtod accepts and which would
             // pass a test for s < 0; "inf" fails the upper limit. Empty text needs its own test,
             // because strtod then leaves end on the terminating null, just as after a good
             // number.
             if (v[0].empty() || *end != '\0' || !(s >= 0) || s > 86400)
                 return "bad seconds \"" + v[0] + "\"";
             if (v[1].empty()) return std::string("empty file name");
             c.screenshotAt = s;
             c.screenshotFile = v[1];
             return std::nullopt;
         }},
        {"--version",
         {},
         "show the game's version",
         [](CommandLine& c, const Values&) -> Problem {
             c.version = true;
             return std::nullopt;
         }},
        {"--help",
         {},
         "show this help",
         [](CommandLine& c, const Values&) -> Problem {
             c.help = true;
             return std::nullopt;
         }},
    };
    return list;
}

// Matches the whole name exactly: no abbreviations and no "--name=value" form. Returns null when
// nothing matches.
const Option* FindOption(const std::string& name) {
    for (const Option& o : Options())
        if (name == o.name) return &o;
    return nullptr;
}

std::string Usage(const Option& o) {
    std::string s = o.name;
    for (const auto& v : o.values)
        s += " " + v;
    return s;
}

} // namespace

// When an option is repeated, the later value replaces the earlier one.
std::variant<CommandLine, std::string> ParseCommandLine(const std::vector<std::string>& args) {
    CommandLine line;
    for (size_t i = 0; i < args.size();) {
        const Option* option = FindOption(args[i]);
        if (!option) {
            if (args[i].rfind("-", 0) == 0) return "unknown option " + args[i];
            return "unexpected argument \"" + args[i] + "\"";
        }
        ++i;
        // i is at most args.size() here, so the unsigned subtraction can't wrap. For
        // "--screenshot-at 5" one argument is left and two are needed, so it is reported. Values
        // are not checked for a leading dash: "--profile --headless" takes "--headless" as the
        // path.
        if (args.size() - i < option->values.size()) return Usage(*option) + ": missing value";
        Values values(args.begin() + static_cast<long>(i),
                      args.begin() + static_cast<long>(i + option->values.size()));
        i += option->values.size();
        if (Problem p = option->apply(line, values)) return Usage(*option) + ": " + *p;
    }
    // These checks wait until every argument is read, so the order of the options makes no
    // difference.
    if (!line.run.script.empty() && line.run.frameLimit >= 0)
        return "--frames only applies to a run without --script";
    if (line.screenshotAt && (line.headless || !line.run.script.empty()))
        return "--screenshot-at needs the window and no script (a script takes shots with screenshot FILE)";
    return line;
}

std::string HelpText() {
    std::ostringstream out;
    out << "Usage: heaphunt [options]\n"
           "Starts Heap Hunt in its window, or headless with --headless.\n\nOptions:\n";
    for (const Option& o : Options()) {
        std::string usage = Usage(o);
        // Pads the usage to 32 columns so the help texts line up: "--frames N" has 10 characters
        // and gets 22 spaces. A usage of 32 or more gets a single space, which also keeps the
        // unsigned subtraction from wrapping.
        out << "  " << usage << std::string(usage.size() < 32 ? 32 - usage.size() : 1, ' ') << o.help << "\n";
    }
    out << "\nExit codes: 0 done, 1 the game or its script failed, 2 a bad command line.\n";
    return out.str();
}
