#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace kestrel {

// The one way the engine and the game read their small JSON files (content records, level
// layouts, service settings). Every problem comes back as one line that starts with the
// file's label ("assets/config/missions.json: ...").
class JsonFile {
public:
    // The file and the JSON it holds (comments allowed). Errors: "<label>: cannot open the file
    // (<reason>)", "<label>: cannot read the file", "<label>: not valid JSON: <where and why>".
    static bool Read(const std::filesystem::path& path, std::string_view label, nlohmann::json& out,
                     std::string& error);
    // The file's whole text, with the same open and read errors as Read.
    static bool ReadText(const std::filesystem::path& path, std::string_view label, std::string& out,
                         std::string& error);
    // JSON text with comments allowed; the error names the label, line and column.
    static bool Parse(std::string_view text, std::string_view label, nlohmann::json& out, std::string& error);
};

}  // namespace kestrel
