/*
 * Converts between script text and typed values, and compares those values for expectations.
 * ParseScriptNumber decides what counts as a number, both when a literal is classified and when
 * text is compared with a number. ToString serves messages and also the textual comparison, so a
 * change to its format can change which expectations hold.
 */
#include "engine/driver/ScriptValue.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

#include <fmt/format.h>

namespace kestrel {

bool ParseScriptNumber(const std::string& text, double& out) {
    if (text.empty()) return false;
    errno = 0;
    char* end = nullptr;
    const double v = std::strtod(text.c_str(), &end);
    // Refuses trailing text such as "12x" and overflow such as "1e999".
    if (end != text.c_str() + text.size() || errno == ERANGE || !std::isfinite(v)) return false;
    // strtod also reads "inf", "nan" and hex floats; scripts only use plain decimals.
    for (char c : text) {
        // Also catches leading blanks, which strtod skips: " 5" passes the test above but fails
        // here.
        if (!(std::isdigit(static_cast<unsigned char>(c)) || c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E'))
            return false;
    }
    out = v;
    return true;
}

ScriptValue ScriptValue::FromLiteral(const std::string& literal) {
    if (literal == "true") return Bool(true);
    if (literal == "false") return Bool(false);
    if (literal == "null") return Null();
    double n = 0;
    if (ParseScriptNumber(literal, n)) return Number(n);
    // The length test keeps a lone quote character from counting as both ends.
    if (literal.size() >= 2 && literal.front() == '"' && literal.back() == '"')
        return String(literal.substr(1, literal.size() - 2));
    return String(literal);
}

std::string ScriptValue::ToString() const {
    switch (kind) {
        case Kind::Null: return "null";
        case Kind::Bool: return boolean ? "true" : "false";
        case Kind::Number:
            // Whole numbers print without a fraction or exponent, so 3.0 gives "3". The bound
            // keeps the cast within long long.
            if (number == std::floor(number) && std::fabs(number) < 1e15)
                return fmt::format("{}", static_cast<long long>(number));
            return fmt::format("{}", number);
        case Kind::String: return text;
    }
    return {};
}

namespace {
bool AsNumber(const ScriptValue& v, double& out) {
    if (v.kind == ScriptValue::Kind::Number) {
        out = v.number;
        return true;
    }
    if (v.kind == ScriptValue::Kind::Bool) {
        out = v.boolean ? 1 : 0;
        return true;
    }
    if (v.kind == ScriptValue::Kind::String) return ParseScriptNumber(v.text, out);
    return false;
}
}  // namespace

std::optional<bool> CompareScriptValues(const ScriptValue& actual, const std::string& op, const ScriptValue& expected) {
    double a = 0, b = 0;
    // At least one side must be a real number. Thus 1 equals the string "01", but the strings "1"
    // and "01" differ, and true equals 1 but not the string "1".
    const bool numeric = actual.kind != ScriptValue::Kind::Null && expected.kind != ScriptValue::Kind::Null &&
                         AsNumber(actual, a) && AsNumber(expected, b) &&
                         (actual.kind == ScriptValue::Kind::Number || expected.kind == ScriptValue::Kind::Number);
    int cmp;
    if (numeric) {
        // Floats read back from the store carry rounding noise.
        const double eps = 1e-6 * std::fmax(1.0, std::fmax(std::fabs(a), std::fabs(b)));
        // The tolerance grows with magnitude, 0.001 at 1000, and applies to ordering too:
        // 5.0000001 > 5 is false.
        cmp = std::fabs(a - b) <= eps ? 0 : (a < b ? -1 : 1);
    } else if (actual.kind == ScriptValue::Kind::Null || expected.kind == ScriptValue::Kind::Null) {
        // Null equals only null and has no order.
        cmp = actual.kind == expected.kind ? 0 : 1;
        if (op != "==" && op != "!=") return std::nullopt;
    } else {
        const std::string x = actual.ToString(), y = expected.ToString();
        cmp = x == y ? 0 : (x < y ? -1 : 1);
    }
    if (op == "==") return cmp == 0;
    if (op == "!=") return cmp != 0;
    if (op == "<") return cmp < 0;
    if (op == "<=") return cmp <= 0;
    if (op == ">") return cmp > 0;
    if (op == ">=") return cmp >= 0;
    return std::nullopt;
}

}  // namespace kestrel
