/*
 * Turns script text into commands against a Driver and reports the outcome as an exit code. Run
 * filters lines and passes each to Execute, which splits it into words, looks up the first one and
 * calls its handler with the others. Both expect and wait until go through Check, which tries
 * registered words, then value sources, then the field reader, and ends in Compare for the last
 * two. Run also sets the pass count to zero and stores the stream that dump writes to, so Execute
 * called on its own works with whatever the last Run left behind.
 */
#include "engine/driver/ScriptRunner.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <istream>
#include <ostream>
#include <sstream>

#include <fmt/format.h>

#include "engine/driver/Driver.h"
#include "engine/driver/ReplayRecorder.h"

namespace kestrel {

// The built-in handlers capture this, so they stay valid only while the runner lives at the same
// address.
ScriptRunner::ScriptRunner(Driver& driver) : driver_(driver) {
    Register("wait", [this](const Args& a) {
        double seconds = 0;
        // Tested before the argument count, because an expectation can have any number of words.
        if (!a.empty() && a[0] == "until") return WaitUntil(Args(a.begin() + 1, a.end()));
        if (a.size() != 1 || !ParseSeconds(a[0], seconds))
            return ScriptResult::Bad("usage: wait SECONDS | wait until EXPECTATION [timeout SECONDS]");
        driver_.AdvanceSeconds(seconds);
        return ScriptResult::Ok();
    });
    Register("frames", [this](const Args& a) {
        double n = 0;
        // The upper bound keeps the cast to int in range. "1e3" is accepted as 1000, while 2.5 is
        // refused because its floor is 2.
        if (a.size() != 1 || !ParseScriptNumber(a[0], n) || n < 0 || n != std::floor(n) || n > 1e8)
            return ScriptResult::Bad("usage: frames N (a whole number)");
        driver_.AdvanceFrames(static_cast<int>(n));
        return ScriptResult::Ok();
    });
    RegisterInput("pause", [this](const Args& a) {
        if (!a.empty()) return ScriptResult::Bad("usage: pause");
        driver_.SendToBackground();
        return ScriptResult::Ok();
    });
    RegisterInput("resume", [this](const Args& a) {
        if (!a.empty()) return ScriptResult::Bad("usage: resume");
        driver_.BringToForeground();
        return ScriptResult::Ok();
    });
    Register("expect", [this](const Args& a) { return Expect(a); });
    Register("dump", [this](const Args& a) { return DumpCommand(a); });
}

void ScriptRunner::Register(const std::string& name, Command command) { commands_[name] = std::move(command); }

// Membership in inputs_ is what makes Execute note a line for the replay. A later plain Register
// of the same name swaps the handler but leaves the name in the set.
void ScriptRunner::RegisterInput(const std::string& name, Command command) {
    Register(name, std::move(command));
    inputs_.insert(name);
}

void ScriptRunner::RegisterValueSource(const std::string& source, ValueSource read) {
    sources_[source] = std::move(read);
}

void ScriptRunner::RegisterDump(const std::string& what, Dump dump) { dumps_[what] = std::move(dump); }

void ScriptRunner::RegisterExpect(const std::string& word, Command command) { expects_[word] = std::move(command); }

// Quotes group characters without having to surround the whole word: `a"b c"d` becomes the single
// word `ab cd`. On failure `out` may already hold the words before the open quote.
bool ScriptRunner::Tokenize(const std::string& line, Args& out, std::string& error) {
    out.clear();
    std::string word;
    bool inWord = false, quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (quoted) {
            // A backslash is special only inside quotes and only before a quote or another
            // backslash, so `"a\b"` keeps its backslash.
            if (c == '\\' && i + 1 < line.size() && (line[i + 1] == '"' || line[i + 1] == '\\')) {
                word += line[++i];
            } else if (c == '"') {
                quoted = false;
            } else {
                word += c;
            }
            continue;
        }
        if (c == '"') {
            quoted = true;
            // Set before any character arrives, so that `""` yields an empty argument instead of
            // vanishing.
            inWord = true;
        } else if (c == ' ' || c == '\t' || c == '\r') {
            if (inWord) out.push_back(word);
            word.clear();
            inWord = false;
        } else {
            word += c;
            inWord = true;
        }
    }
    if (quoted) {
        error = "unterminated quote";
        return false;
    }
    // The last word has no separator after it to push it.
    if (inWord) out.push_back(word);
    return true;
}

// `seconds` is written only on success, so a caller's default survives a refused text.
bool ScriptRunner::ParseSeconds(const std::string& text, double& seconds) {
    double v = 0;
    if (!ParseScriptNumber(text, v) || v < 0 || v > 1e7) return false;
    seconds = v;
    return true;
}

// Counting happens here and in WaitUntil, not in Check, so that polling a condition many times
// adds at most one pass.
ScriptResult ScriptRunner::Expect(const Args& a) {
    ScriptResult r = Check(a);
    if (r.status == ScriptStatus::Ok) ++passed_;
    return r;
}

// Polls the condition, advancing one frame between checks. The first check comes before any frame,
// so a condition that already holds costs no game time, and a timeout of 0 checks exactly once.
ScriptResult ScriptRunner::WaitUntil(const Args& args) {
    constexpr const char* kUsage = "usage: wait until EXPECTATION [timeout SECONDS] (EXPECTATION as after expect)";
    Args condition = args;
    double timeout = kWaitUntilSeconds;
    // Only the last two words can form the timeout, and they are cut off so that Check sees the
    // bare expectation.
    if (condition.size() >= 2 && condition[condition.size() - 2] == "timeout") {
        if (!ParseSeconds(condition.back(), timeout) || timeout > kWaitUntilMaxSeconds)
            return ScriptResult::Bad(fmt::format("wait until: timeout takes seconds from 0 to {}, not '{}'",
                                                 kWaitUntilMaxSeconds, condition.back()));
        condition.resize(condition.size() - 2);
    }
    // Also reached by `wait until timeout 5`, where nothing is left once the timeout is removed.
    if (condition.empty()) return ScriptResult::Bad(kUsage);
    // Rounds up to whole frames. The small subtraction absorbs division noise: a quotient of
    // 60.0000001 gives 60 frames, not 61, while 60.5 still gives 61.
    const int limit = static_cast<int>(std::ceil(timeout / driver_.frameSeconds() - 1e-6));
    for (int frame = 0;; ++frame) {
        ScriptResult r = Check(condition);
        if (r.status == ScriptStatus::Ok) {
            ++passed_;
            return r;
        }
        // A malformed expectation ends the wait at once; only a failed one is worth another frame.
        if (r.status == ScriptStatus::BadScript) return r;
        // Tested after the check, so the state after the last frame still counts: a limit of 60
        // means 60 frames and up to 61 checks.
        if (frame >= limit)
            return ScriptResult::Failed(fmt::format("wait until: not so within {} s: {}", timeout, r.message));
        driver_.AdvanceFrames(1);
    }
}

ScriptResult ScriptRunner::Check(const Args& a) {
    if (a.empty()) return ScriptResult::Bad("usage: expect SOURCE.KEY OP VALUE");
    // Registered words win over the dotted form and check their own arguments.
    if (auto it = expects_.find(a[0]); it != expects_.end()) return it->second(Args(a.begin() + 1, a.end()));
    const std::size_t dot = a[0].find('.');
    if (dot == std::string::npos) return ScriptResult::Bad(fmt::format("unknown expectation '{}'", a[0]));
    // Splits at the first dot, so `a.b.c` asks source `a` for key `b.c`.
    const std::string source = a[0].substr(0, dot), key = a[0].substr(dot + 1);
    auto it = sources_.find(source);
    // With no such source, the field reader gets the whole expression, dots included, and its own
    // failure status is passed on unchanged.
    if (it == sources_.end()) {
        if (!fieldReader_) return ScriptResult::Bad(fmt::format("unknown value source '{}'", source));
        if (a.size() != 3) return ScriptResult::Bad("usage: expect PATH.Component.field OP VALUE");
        ScriptValue value;
        ScriptResult read = fieldReader_(a[0], value);
        if (read.status != ScriptStatus::Ok) return read;
        return Compare(a[0], value, a[1], a[2]);
    }
    if (a.size() != 3) return ScriptResult::Bad("usage: expect SOURCE.KEY OP VALUE");
    return Compare(a[0], it->second(key), a[1], a[2]);
}

// An unset value compares as null, so `== null` holds for it, and the message still tells the two
// apart. A comparison without an answer, such as null < 5, is a bad script and not a failed
// expectation. Tokenize has already dropped plain quotes, so a literal written `"5"` arrives as 5
// and is read as a number.
ScriptResult ScriptRunner::Compare(const std::string& name, const std::optional<ScriptValue>& actual,
                                   const std::string& op, const std::string& literal) {
    const ScriptValue expected = ScriptValue::FromLiteral(literal);
    const ScriptValue shown = actual.value_or(ScriptValue::Null());
    const std::optional<bool> ok = CompareScriptValues(shown, op, expected);
    if (!ok.has_value())
        return ScriptResult::Bad(
            fmt::format("operator '{}' cannot compare {} and {}", op, shown.ToString(), expected.ToString()));
    if (!*ok) {
        return ScriptResult::Failed(fmt::format("expected {} {} {}, but it is {}", name, op, expected.ToString(),
                                                actual ? shown.ToString() : "unset"));
    }
    return ScriptResult::Ok();
}

void ScriptRunner::RegisterDumpOf(const std::string& what, DumpOf dump) { dumpsOf_[what] = std::move(dump); }

ScriptResult ScriptRunner::DumpCommand(const Args& a) {
    if (!a.empty()) {
        // Dumps that take arguments are looked up first, so they win when a name is registered in
        // both maps.
        if (auto of = dumpsOf_.find(a[0]); of != dumpsOf_.end()) {
            // Before the first Run there is no output stream. The handler still runs, so its
            // argument errors are reported, and its text is dropped.
            std::ostringstream discard;
            ScriptResult r = of->second(Args(a.begin() + 1, a.end()), out_ != nullptr ? *out_ : discard);
            if (out_ != nullptr) out_->flush();
            return r;
        }
    }
    if (a.size() != 1) return ScriptResult::Bad("usage: dump WHAT");
    auto it = dumps_.find(a[0]);
    if (it == dumps_.end()) return ScriptResult::Bad(fmt::format("nothing called '{}' to dump", a[0]));
    // out_ stays set after Run returns, so that stream must outlive any later dump made through
    // Execute.
    if (out_ != nullptr) {
        it->second(*out_);
        out_->flush();
    }
    return ScriptResult::Ok();
}

ScriptResult ScriptRunner::Execute(const std::string& line) {
    Args words;
    std::string error;
    if (!Tokenize(line, words, error)) return ScriptResult::Bad(error);
    if (words.empty()) return ScriptResult::Ok();
    auto it = commands_.find(words[0]);
    if (it == commands_.end()) return ScriptResult::Bad(fmt::format("unknown command '{}'", words[0]));
    ScriptResult r = it->second(Args(words.begin() + 1, words.end()));
    // Noted only after success, so a refused line never enters the recording. The raw line is
    // kept, quotes and all, because playback has to tokenize it again.
    if (r.status == ScriptStatus::Ok && inputs_.count(words[0]) != 0) ReplayRecorder::Note("line", {{"line", line}});
    return r;
}

int ScriptRunner::Run(std::istream& in, std::ostream& out, std::ostream& err) {
    out_ = &out;
    passed_ = 0;
    std::string line;
    int lineNumber = 0;
    while (std::getline(in, line)) {
        ++lineNumber;
        // Applies before comments are recognised, so an overlong comment stops the script too.
        if (line.size() > kMaxLineBytes) {
            err << "script:" << lineNumber << ": line longer than " << kMaxLineBytes / 1024 << " KiB" << std::endl;
            return kExitBadScript;
        }
        // Indented comments are skipped, but a '#' after the first word is ordinary text.
        const std::size_t first = line.find_first_not_of(" \t\r");
        if (first == std::string::npos || line[first] == '#') continue;
        const ScriptResult r = Execute(line.substr(first));
        if (r.status == ScriptStatus::Ok) continue;
        err << "script:" << lineNumber << ": " << r.message << std::endl;
        // Only a failed expectation prints the summary on `out`; a bad line leaves just the
        // message on `err`.
        if (r.status == ScriptStatus::ExpectFailed) {
            out << passed_ << " passed, 1 failed" << std::endl;
            return kExitExpectFailed;
        }
        return kExitBadScript;
    }
    out << passed_ << " passed, 0 failed" << std::endl;
    return kExitOk;
}

int ScriptRunner::RunFile(const std::string& path, std::ostream& out, std::ostream& err) {
    std::error_code ec;
    // On some platforms a directory opens like a file and then fails on the first read, which
    // would pass as an empty script. The error_code overload does not throw for a missing path;
    // that case falls through to the open below.
    if (std::filesystem::is_directory(path, ec)) {
        err << "script: " << path << " is a directory, not a script" << std::endl;
        return kExitNoScript;
    }
    std::ifstream file(path);
    if (!file) {
        err << "script: cannot open " << path << std::endl;
        return kExitNoScript;
    }
    return Run(file, out, err);
}

}  // namespace kestrel
