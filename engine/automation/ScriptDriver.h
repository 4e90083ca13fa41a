#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class GameHost;

// Runs automation scripts against a host: one command a line, `#` starts a comment. `state`
// prints the snapshot as one JSON line on `out`; failures name the line on `err`. Commands the
// driver does not know itself are looked up among those that subsystems added to Automation.
class ScriptDriver {
public:
    enum class Outcome { Continue, Quit, Failed };
    using Words = std::vector<std::string>;

    ScriptDriver(GameHost& host, std::ostream& out, std::ostream& err);
    ~ScriptDriver();
    ScriptDriver(const ScriptDriver&) = delete;
    ScriptDriver& operator=(const ScriptDriver&) = delete;

    // Every line until the end, `quit` or the first failure; 0, or 1 after a failure.
    int Run(std::istream& script);
    Outcome RunLine(const std::string& line, int number);

    // Splits a line into words; a JSON string, array or object stays one word. Gives none and
    // the reason for an unterminated one.
    static std::optional<Words> Split(const std::string& line, std::string& error);

private:
    using Error = std::optional<std::string>;
    struct Builtin;
    static const std::vector<Builtin>& Builtins();

    Error Execute(const Words& words);
    Error Frames(const Words& args);
    Error Wait(const Words& args);
    Error Press(const Words& args);
    Error Move(const Words& args);
    Error Release(const Words& args);
    Error Tap(const Words& args);
    Error Click(const Words& args);
    Error Key(const Words& args);
    Error Clock(const Words& args);
    Error Background(const Words& args);
    Error Foreground(const Words& args);
    Error State(const Words& args);
    Error Expect(const Words& args);
    Error Until(const Words& args);
    Error While(const Words& args);
    Error Quit(const Words& args);

    GameHost& host_;
    std::ostream& out_;
    std::ostream& err_;
    bool quit_ = false;
};

} // namespace engine
