/*
 * Loads a file's bytes into one string and passes them to the JSON parser, turning open, read and
 * syntax failures into a labelled line in `error` and a false return.
 */
#include "engine/core/JsonFile.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

#include <fmt/format.h>

namespace kestrel {

bool JsonFile::Read(const std::filesystem::path& path, std::string_view label, nlohmann::json& out,
                    std::string& error) {
    std::string text;
    return ReadText(path, label, text, error) && Parse(text, label, out, error);
}

bool JsonFile::ReadText(const std::filesystem::path& path, std::string_view label, std::string& out,
                        std::string& error) {
    // Opening a stream need not set errno, so a value left by an earlier call would be reported as
    // the reason; zero falls back to "unreadable".
    errno = 0;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        const int err = errno;
        error = fmt::format("{}: cannot open the file ({})", label, err != 0 ? std::strerror(err) : "unreadable");
        return false;
    }
    std::ostringstream text;
    // An empty file passes this step as an empty string; Parse then refuses it as invalid JSON.
    text << in.rdbuf();
    if (in.bad()) {
        error = fmt::format("{}: cannot read the file", label);
        return false;
    }
    out = text.str();
    return true;
}

bool JsonFile::Parse(std::string_view text, std::string_view label, nlohmann::json& out, std::string& error) {
    try {
        // The `true` makes the parser throw on bad input, so `out` is assigned only on success.
        out = nlohmann::json::parse(text.begin(), text.end(), nullptr, true, /*ignore_comments=*/true);
        return true;
    } catch (const nlohmann::json::parse_error& e) {
        // Drop the library's "[json.exception.parse_error.101] " tag; keep line and column.
        std::string what = e.what();
        if (const auto close = what.find("] "); what.rfind("[json.exception", 0) == 0 && close != std::string::npos)
            what = what.substr(close + 2);
        error = fmt::format("{}: not valid JSON: {}", label, what);
        return false;
    }
}

}  // namespace kestrel
