#pragma once

#include <optional>
#include <string>

namespace kestrel {

// A value read from a script or from the game for `expect`: null, bool, number or string.
struct ScriptValue {
    enum class Kind { Null, Bool, Number, String };
    Kind kind = Kind::Null;
    bool boolean = false;
    double number = 0.0;
    std::string text;

    static ScriptValue Null() { return {}; }
    static ScriptValue Bool(bool b) {
        ScriptValue v;
        v.kind = Kind::Bool;
        v.boolean = b;
        return v;
    }
    static ScriptValue Number(double n) {
        ScriptValue v;
        v.kind = Kind::Number;
        v.number = n;
        return v;
    }
    static ScriptValue String(std::string s) {
        ScriptValue v;
        v.kind = Kind::String;
        v.text = std::move(s);
        return v;
    }
    // A literal from a script: true/false, null, a number, or else a string (quotes removed).
    static ScriptValue FromLiteral(const std::string& literal);

    std::string ToString() const;
};

// Compares with one of == != < <= > >=. Numbers compare numerically (a numeric string on one
// side counts as a number), everything else by text. Nullopt for an unknown operator.
std::optional<bool> CompareScriptValues(const ScriptValue& actual, const std::string& op, const ScriptValue& expected);

// Parses a whole string as a finite number; no trailing junk.
bool ParseScriptNumber(const std::string& text, double& out);

}  // namespace kestrel
