#pragma once

#include <functional>
#include <iosfwd>
#include <map>
#include <optional>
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

    explicit ScriptRunner(Driver& driver);

    // `name args...`. A later registration replaces an earlier one.
    void Register(const std::string& name, Command command);
    // `expect SOURCE.KEY OP VALUE`; the source returns nullopt for an unknown key.
    void RegisterValueSource(const std::string& source, ValueSource read);
    // `dump WHAT`.
    void RegisterDump(const std::string& what, Dump dump);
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

private:
    ScriptResult Expect(const Args& args);
    ScriptResult DumpCommand(const Args& args);

    Driver& driver_;
    std::map<std::string, Command> commands_;
    std::map<std::string, ValueSource> sources_;
    std::map<std::string, Dump> dumps_;
    std::map<std::string, Command> expects_;
    int passed_ = 0;
    std::ostream* out_ = nullptr;
};

}  // namespace kestrel
