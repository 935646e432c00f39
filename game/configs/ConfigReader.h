#pragma once

#include <climits>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/Math.h"
#include "game/configs/EnumNames.h"
#include "game/configs/MaterialConfig.h"

namespace kestrel {

// Reads one JSON object of a content file field by field. The first problem is written to the
// shared error string as "<where>: field <name>: <problem>" and every later read is skipped,
// so a whole entry can be read and checked once at the end.
class ConfigReader {
public:
    // `where` names the file and the entry ("assets/config/missions.json: entry 3"); `prefix`
    // is put before every field name of a nested object ("material1.").
    ConfigReader(const nlohmann::json& object, std::string where, std::string& error, std::string prefix = {});

    bool ok() const { return error_.empty(); }
    const nlohmann::json& object() const { return object_; }
    const std::string& where() const { return where_; }
    std::string FieldName(std::string_view key) const { return prefix_ + std::string(key); }

    // Records a problem with a field (the first one wins); always returns false.
    bool Fail(std::string_view key, std::string_view problem);
    // The field's value, or null when it is absent ("missing" is reported when required).
    const nlohmann::json* Find(std::string_view key, bool required = true);
    bool Has(std::string_view key) const { return object_.contains(key); }

    // A non-empty string.
    bool String(std::string_view key, std::string& out, bool required = true);
    bool Int(std::string_view key, int& out, int min = INT_MIN, int max = INT_MAX, bool required = true);
    bool Float(std::string_view key, float& out, float min, float max, bool required = true);
    bool Bool(std::string_view key, bool& out, bool required = true);
    // The enumerator's name, or its number.
    template <class E>
    bool Enum(std::string_view key, E& out, bool required = true);
    // "#RRGGBB", "#RRGGBBAA" or [r, g, b] / [r, g, b, a] with channels from 0 to 1.
    bool Colour(std::string_view key, Color& out, bool required = true);
    bool Material(std::string_view key, MaterialConfig& out, bool required = true);
    // An array field; `out` points at it. Fails when the field is present but no array.
    bool Array(std::string_view key, const nlohmann::json*& out, bool required = true);

    // A reader for a nested object whose fields are named "<key>.<field>" (key may hold an
    // index: "shapes[2]").
    ConfigReader Nested(const nlohmann::json& value, std::string_view key) const;

    // Every field of the object must be one of these.
    bool RejectUnknownFields(std::initializer_list<std::string_view> known);
    bool RejectUnknownFields(std::span<const std::string_view> known);

    static bool ParseColour(const nlohmann::json& value, Color& out);
    static std::string ColourProblem();

private:
    const nlohmann::json& object_;
    std::string where_;
    std::string& error_;
    std::string prefix_;
};

template <class E>
bool ConfigReader::Enum(std::string_view key, E& out, bool required) {
    if (!ok()) return false;
    const nlohmann::json* value = Find(key, required);
    if (value == nullptr) return ok();
    std::optional<E> parsed;
    if (value->is_string()) {
        parsed = EnumFromName<E>(value->get_ref<const std::string&>());
    } else if (value->is_number_integer()) {
        parsed = EnumFromValue<E>(value->get<long long>());
    }
    if (!parsed) return Fail(key, fmt::format("expected one of {}", EnumNameList<E>()));
    out = *parsed;
    return true;
}

}  // namespace kestrel
