#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace kestrel {

// What a replay compares with its recording. The digest, taken every 60 frames, covers the
// stored values, the bus log, the analytics log and where every active object stands; the end
// state holds the profile (every stored value, one JSON line), the bus log and the analytics
// log as text, so a replay that ends differently can show the first line that differs.
std::string GameStateDigest();
nlohmann::json GameEndState();

}  // namespace kestrel
