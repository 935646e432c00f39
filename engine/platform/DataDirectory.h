#pragma once

#include <filesystem>
#include <string>

namespace kestrel {

// Where the game keeps its files (settings, logs). The app resolves it once from
// `--data-dir` and sets it; everything else reads Get().
class DataDirectory {
public:
    // `override` if not empty, else $XDG_DATA_HOME/kestrel (when absolute), else
    // $HOME/.local/share/kestrel, else ./kestrel-data. Nothing is created.
    static std::filesystem::path Resolve(const std::string& override);
    // The directory set last, or Resolve("") if none was.
    static std::filesystem::path Get();
    // An empty path means "not set".
    static void Set(const std::filesystem::path& dir);
    // Back to "not set" (tests).
    static void Reset();
};

}  // namespace kestrel
