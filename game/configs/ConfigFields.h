#pragma once

#include <climits>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "game/configs/ConfigReader.h"

namespace kestrel {

// One field of a configuration record: its name in the file and how it is read into the
// record. A record's fields are listed once, as a table; ReadFields reads them in table order
// and refuses every field of the entry that the table does not name, so the reader and the
// check of unknown fields can never drift apart:
//
//   static const ConfigFields<MissionConfig> fields = {
//       ConfigField<MissionConfig>::Enum("type", &MissionConfig::type),
//       ConfigField<MissionConfig>::Int("target", &MissionConfig::target, 1),
//   };
//   ReadFields(reader, fields, mission);
template <class Record>
struct ConfigField {
    using Read = std::function<void(ConfigReader& reader, std::string_view name, Record& out)>;

    std::string_view name;
    Read read;

    // A non-empty string.
    static ConfigField String(std::string_view name, std::string Record::*member, bool required = true) {
        return {name, [member, required](ConfigReader& r, std::string_view n, Record& out) {
                    r.String(n, out.*member, required);
                }};
    }
    static ConfigField Int(std::string_view name, int Record::*member, int min = INT_MIN, int max = INT_MAX,
                           bool required = true) {
        return {name, [member, min, max, required](ConfigReader& r, std::string_view n, Record& out) {
                    r.Int(n, out.*member, min, max, required);
                }};
    }
    static ConfigField Float(std::string_view name, float Record::*member, float min, float max, bool required = true) {
        return {name, [member, min, max, required](ConfigReader& r, std::string_view n, Record& out) {
                    r.Float(n, out.*member, min, max, required);
                }};
    }
    static ConfigField Bool(std::string_view name, bool Record::*member, bool required = true) {
        return {name, [member, required](ConfigReader& r, std::string_view n, Record& out) {
                    r.Bool(n, out.*member, required);
                }};
    }
    template <class E>
    static ConfigField Enum(std::string_view name, E Record::*member, bool required = true) {
        return {name, [member, required](ConfigReader& r, std::string_view n, Record& out) {
                    r.Enum(n, out.*member, required);
                }};
    }
    static ConfigField Colour(std::string_view name, Color Record::*member, bool required = true) {
        return {name, [member, required](ConfigReader& r, std::string_view n, Record& out) {
                    r.Colour(n, out.*member, required);
                }};
    }
    static ConfigField Material(std::string_view name, MaterialConfig Record::*member, bool required = true) {
        return {name, [member, required](ConfigReader& r, std::string_view n, Record& out) {
                    r.Material(n, out.*member, required);
                }};
    }
    // A field with a reader of its own (checks beyond its type, nested objects).
    static ConfigField Custom(std::string_view name, Read read) { return {name, std::move(read)}; }
};

template <class Record>
using ConfigFields = std::vector<ConfigField<Record>>;

// Reads every field of `fields` into `out` in table order, then fails on the first field of
// the entry the table does not name ("<file>: entry 3: field colour: unknown field").
template <class Record>
bool ReadFields(ConfigReader& reader, std::span<const ConfigField<Record>> fields, Record& out) {
    for (const ConfigField<Record>& field : fields) field.read(reader, field.name, out);
    if (!reader.ok()) return false;
    for (const auto& [key, value] : reader.object().items()) {
        bool known = false;
        for (const ConfigField<Record>& field : fields) known = known || field.name == key;
        if (!known) return reader.Fail(key, "unknown field");
    }
    return true;
}

}  // namespace kestrel
