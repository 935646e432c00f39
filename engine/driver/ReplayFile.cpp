/*
 * Builds and checks the header line of a replay and computes the checksum text used by its state
 * checks. Read parses a file's first line and passes it to FromJson, which accepts the fields
 * ToJson writes. Failures come back as false with a message in error.
 */
#include "engine/driver/ReplayFile.h"

#include <fstream>

#include <fmt/format.h>

namespace kestrel {

nlohmann::json ReplayHeader::ToJson() const {
    nlohmann::json j = nlohmann::json::object();
    j["kestrel_replay"] = kFormat;
    j["version"] = version;
    j["seed"] = seed;
    j["frame_seconds"] = frameSeconds;
    j["options"] = options;
    return j;
}

// out is written only after format, seed and frame length have passed, so a header refused by
// those checks leaves it as it was.
bool ReplayHeader::FromJson(const nlohmann::json& line, ReplayHeader& out, std::string& error) {
    if (!line.is_object() || !line.contains("kestrel_replay")) {
        error = "the first line is not a replay header";
        return false;
    }
    const nlohmann::json& format = line["kestrel_replay"];
    if (!format.is_number_integer() || format.get<int>() != kFormat) {
        error = fmt::format("replay format {} is not the one this build reads ({})", format.dump(), kFormat);
        return false;
    }
    const auto seed = line.find("seed");
    const auto seconds = line.find("frame_seconds");
    // A negative or fractional number is not unsigned in the parsed JSON, so -1 and 7.0 are
    // refused. The upper limit keeps the cast to 32 bits from cutting the seed.
    if (seed == line.end() || !seed->is_number_unsigned() || seed->get<std::uint64_t>() > 0xffffffffULL) {
        error = "the header has no valid seed";
        return false;
    }
    if (seconds == line.end() || !seconds->is_number() || !(seconds->get<double>() > 0.0) ||
        seconds->get<double>() > 1.0) {
        error = "the header has no valid frame_seconds";
        return false;
    }
    out.seed = static_cast<std::uint32_t>(seed->get<std::uint64_t>());
    out.frameSeconds = seconds->get<float>();
    out.version = line.value("version", std::string());
    out.options = line.value("options", nlohmann::json::object());
    if (!out.options.is_object()) out.options = nlohmann::json::object();
    return true;
}

bool ReplayHeader::Read(const std::string& path, ReplayHeader& out, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = fmt::format("cannot open {}", path);
        return false;
    }
    std::string first;
    std::getline(in, first);
    const nlohmann::json line = nlohmann::json::parse(first, nullptr, false);
    if (line.is_discarded()) {
        error = fmt::format("{}:1: not JSON", path);
        return false;
    }
    if (!FromJson(line, out, error)) {
        error = fmt::format("{}:1: {}", path, error);
        return false;
    }
    return true;
}

// Bytes are taken as unsigned because a sign-extended 0xE9 would also flip the high bits of h.
// Digests are compared as text, so changing the hash or the padding invalidates the checks in
// existing recordings.
std::string ReplayDigest(std::string_view bytes) {
    std::uint64_t h = 14695981039346656037ULL;
    for (unsigned char c : bytes) {
        h ^= c;
        h *= 1099511628211ULL;
    }
    return fmt::format("{:016x}", h);
}

}  // namespace kestrel
