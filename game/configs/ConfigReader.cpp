/*
 * Turns the fields of one JSON object into typed values, checking kind and range on the way. A
 * typed read looks its field up through Find, and problems end up in Fail, which fills an error
 * string owned by the caller. Once that string holds text, further lookups return null, so a run
 * of reads needs a single ok() check at the end. Readers made by Nested write to the same string,
 * so a failure inside a nested object also stops its parent.
 */
#include "game/configs/ConfigReader.h"

#include <cmath>
#include <optional>

namespace kestrel {

// Keeps references to the object and the error string, so both must outlive the reader. An error
// string that already holds text makes the reader start out failed.
ConfigReader::ConfigReader(const nlohmann::json& object, std::string where, std::string& error, std::string prefix)
    : object_(object), where_(std::move(where)), error_(error), prefix_(std::move(prefix)) {}

bool ConfigReader::Fail(std::string_view key, std::string_view problem) {
    if (error_.empty()) error_ = fmt::format("{}: field {}: {}", where_, FieldName(key), problem);
    return false;
}

const nlohmann::json* ConfigReader::Find(std::string_view key, bool required) {
    if (!ok()) return nullptr;
    auto it = object_.find(key);
    if (it == object_.end()) {
        if (required) Fail(key, "missing");
        return nullptr;
    }
    return &*it;
}

bool ConfigReader::String(std::string_view key, std::string& out, bool required) {
    const nlohmann::json* value = Find(key, required);
    // Null means a failure or an absent optional field. ok() tells them apart: the second returns
    // true and leaves the caller's default in `out`.
    if (value == nullptr) return ok();
    if (!value->is_string()) return Fail(key, "expected a string");
    const auto& text = value->get_ref<const std::string&>();
    // An optional string may be left out, but writing it as "" is still an error.
    if (text.empty()) return Fail(key, "must not be empty");
    out = text;
    return true;
}

bool ConfigReader::Int(std::string_view key, int& out, int min, int max, bool required) {
    const nlohmann::json* value = Find(key, required);
    if (value == nullptr) return ok();
    // The JSON number's stored kind decides, so 5.0 is refused although its value is whole.
    if (!value->is_number_integer()) return Fail(key, "expected a whole number");
    // Unsigned values above the signed range read as out of range rather than wrapping.
    const bool huge = value->is_number_unsigned() && value->get<unsigned long long>() > INT_MAX;
    // 3000000000 becomes 2147483648 here, one above INT_MAX, so it exceeds whatever `max` the
    // caller gave.
    const long long n = huge ? static_cast<long long>(INT_MAX) + 1 : value->get<long long>();
    if (n < min || n > max) {
        if (max == INT_MAX) return Fail(key, fmt::format("must be at least {}", min));
        if (min == INT_MIN) return Fail(key, fmt::format("must be at most {}", max));
        return Fail(key, fmt::format("must be between {} and {}", min, max));
    }
    out = static_cast<int>(n);
    return true;
}

bool ConfigReader::Float(std::string_view key, float& out, float min, float max, bool required) {
    const nlohmann::json* value = Find(key, required);
    if (value == nullptr) return ok();
    if (!value->is_number()) return Fail(key, "expected a number");
    const double n = value->get<double>();
    // NaN compares false with both bounds, so it needs the separate finite check. The range is
    // tested as a double, before narrowing to float.
    if (!std::isfinite(n) || n < min || n > max) return Fail(key, fmt::format("must be between {} and {}", min, max));
    out = static_cast<float>(n);
    return true;
}

bool ConfigReader::Bool(std::string_view key, bool& out, bool required) {
    const nlohmann::json* value = Find(key, required);
    if (value == nullptr) return ok();
    if (!value->is_boolean()) return Fail(key, "expected true or false");
    out = value->get<bool>();
    return true;
}

bool ConfigReader::ParseColour(const nlohmann::json& value, Color& out) {
    if (value.is_string()) {
        const auto& text = value.get_ref<const std::string&>();
        return !text.empty() && text[0] == '#' && ParseHexColor(text.data(), text.size(), out);
    }
    if (!value.is_array() || value.size() < 3 || value.size() > 4) return false;
    // Alpha starts at 1, so [1, 0.5, 0] gives an opaque colour.
    Color c{0, 0, 0, 1};
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (!value[i].is_number()) return false;
        const double channel = value[i].get<double>();
        // Written as a negated range so that NaN is refused too.
        if (!(channel >= 0.0 && channel <= 1.0)) return false;
        c[static_cast<int>(i)] = static_cast<float>(channel);
    }
    out = c;
    return true;
}

std::string ConfigReader::ColourProblem() {
    return "expected a colour: \"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b, a] with channels from 0 to 1";
}

bool ConfigReader::Colour(std::string_view key, Color& out, bool required) {
    const nlohmann::json* value = Find(key, required);
    if (value == nullptr) return ok();
    if (!ParseColour(*value, out)) return Fail(key, ColourProblem());
    return true;
}

bool ConfigReader::Material(std::string_view key, MaterialConfig& out, bool required) {
    const nlohmann::json* value = Find(key, required);
    if (value == nullptr) return ok();
    if (!value->is_object()) return Fail(key, "expected a material object such as {\"color\": \"#RRGGBB\"}");
    ConfigReader inner = Nested(*value, key);
    MaterialConfig m;
    inner.Colour("color", m.color);
    inner.Colour("emission", m.emission, false);
    inner.Bool("unlit", m.unlit, false);
    // These must follow the read of `color` and precede the optional reads below, which overwrite
    // them only when the file has the fields.
    m.horizonColor = m.color;
    m.groundColor = m.color;
    inner.Colour("horizonColor", m.horizonColor, false);
    inner.Colour("groundColor", m.groundColor, false);
    inner.RejectUnknownFields({"color", "emission", "unlit", "horizonColor", "groundColor"});
    // The inner reader shares this error string, so its failures show here; `out` is then left
    // untouched.
    if (!ok()) return false;
    out = m;
    return true;
}

bool ConfigReader::Array(std::string_view key, const nlohmann::json*& out, bool required) {
    // An absent optional array returns true with a null `out`, so callers must test the pointer as
    // well as the result.
    out = nullptr;
    const nlohmann::json* value = Find(key, required);
    if (value == nullptr) return ok();
    if (!value->is_array()) return Fail(key, "expected an array");
    out = value;
    return true;
}

ConfigReader ConfigReader::Nested(const nlohmann::json& value, std::string_view key) const {
    // Prefixes add up: key "shapes[2]" under prefix "flag." gives "flag.shapes[2].".
    return ConfigReader(value, where_, error_, FieldName(key) + ".");
}

bool ConfigReader::RejectUnknownFields(std::initializer_list<std::string_view> known) {
    return RejectUnknownFields(std::span<const std::string_view>(known.begin(), known.size()));
}

bool ConfigReader::RejectUnknownFields(std::span<const std::string_view> known) {
    // Keeps an earlier problem from being followed by a pointless scan.
    if (!ok()) return false;
    for (const auto& [key, value] : object_.items()) {
        bool isKnown = false;
        for (std::string_view k : known) isKnown = isKnown || k == key;
        if (!isKnown) return Fail(key, "unknown field");
    }
    return true;
}

}  // namespace kestrel
