#pragma once

#include <functional>
#include <iosfwd>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/driver/ScriptValue.h"

namespace kestrel {

class Driver;

enum class ScriptStatus { Ok, ExpectFailed, BadScript };

struct ScriptResult {
    ScriptStatus status = ScriptStatus::Ok;
    std::string message;
    static ScriptResult Ok() { return {}; }
    static ScriptResult Failed(std::string m) { return {ScriptStatus::ExpectFailed, std::move(m)}; }
    static ScriptResult Bad(std::string m) { return {ScriptStatus::BadScript, std::move(m)}; }
};

// Runs test scripts: one command a line, blank lines and '#' comments skipped. Stops at the
// first failed expect (exit 2) or bad line (exit 64), printing `script:LINE: message` on the
// error stream; a script that succeeds exits 0 and prints `N passed, 0 failed`.
class ScriptRunner {
public:
    using Args = std::vector<std::string>;
    using Command = std::function<ScriptResult(const Args& args)>;
    using ValueSource = std::function<std::optional<ScriptValue>(const std::string& key)>;
    using Dump = std::function<void(std::ostream& out)>;

    static constexpr int kExitOk = 0;
    static constexpr int kExitExpectFailed = 2;
    static constexpr int kExitBadScript = 64;
    static constexpr int kExitNoScript = 66;  // the script is missing, unreadable or a directory
    static constexpr std::size_t kMaxLineBytes = 64 * 1024;

    explicit ScriptRunner(Driver& driver);

    // `name args...`. A later registration replaces an earlier one.
    void Register(const std::string& name, Command command);
    // A command that changes the game from outside without advancing time (a profile value,
    // the clock, the device): a replay recording keeps its line and plays it back as is.
    void RegisterInput(const std::string& name, Command command);
    // `expect SOURCE.KEY OP VALUE`; the source returns nullopt for an unknown key.
    void RegisterValueSource(const std::string& source, ValueSource read);
    // `expect PATH.Component.field OP VALUE`: any first word with a dot that names no value
    // source. The reader fills `out` or returns why it cannot (a missing object is a failure,
    // a malformed name a bad script).
    using FieldReader = std::function<ScriptResult(const std::string& expression, ScriptValue& out)>;
    void RegisterFieldReader(FieldReader read) { fieldReader_ = std::move(read); }
    // `dump WHAT`.
    void RegisterDump(const std::string& what, Dump dump);
    // `dump WHAT ARGS...` (`dump object PATH`): the command checks its own arguments.
    using DumpOf = std::function<ScriptResult(const Args& args, std::ostream& out)>;
    void RegisterDumpOf(const std::string& what, DumpOf dump);
    // `expect WORD args...` for expectations of their own shape (`expect active PATH`).
    void RegisterExpect(const std::string& word, Command command);

    int Run(std::istream& in, std::ostream& out, std::ostream& err);
    int RunFile(const std::string& path, std::ostream& out, std::ostream& err);
    // One line, for tests and the interactive console.
    ScriptResult Execute(const std::string& line);

    int passed() const { return passed_; }
    std::ostream* output() const { return out_; }

    // Splits a line into words; double quotes group words, `\"` escapes a quote.
    static bool Tokenize(const std::string& line, Args& out, std::string& error);
    // "30", "1.5" seconds; false for anything else.
    static bool ParseSeconds(const std::string& text, double& seconds);

    // The default and the largest timeout of `wait until`, in seconds of game time.
    static constexpr double kWaitUntilSeconds = 30.0;
    static constexpr double kWaitUntilMaxSeconds = 3600.0;

private:
    ScriptResult Expect(const Args& args);
    // An expectation checked once, not counted.
    ScriptResult Check(const Args& args);
    ScriptResult WaitUntil(const Args& args);
    static ScriptResult Compare(const std::string& name, const std::optional<ScriptValue>& actual,
                                const std::string& op, const std::string& literal);
    ScriptResult DumpCommand(const Args& args);

    Driver& driver_;
    std::map<std::string, Command> commands_;
    std::map<std::string, ValueSource> sources_;
    std::map<std::string, Dump> dumps_;
    std::map<std::string, DumpOf> dumpsOf_;
    std::map<std::string, Command> expects_;
    std::set<std::string> inputs_;
    FieldReader fieldReader_;
    int passed_ = 0;
    std::ostream* out_ = nullptr;
};

}  // namespace kestrel
