#pragma once

#include <filesystem>
#include <string_view>

namespace kestrel {

// Where the game's data files live: the `assets` folder of the source tree or of an
// installed game (config/, levels/, bot_names.txt).
class Assets {
public:
    // The folder set with SetRoot, else the first `assets` folder holding `config/` found in
    // the executable's folder or one of its parents, else the same search from the working
    // folder. Empty when there is none.
    static std::filesystem::path Root();
    // Tests and the command line point the game elsewhere; an empty path restores the search.
    static void SetRoot(const std::filesystem::path& root);

    // Root() / "config" / fileName.
    static std::filesystem::path ConfigPath(std::string_view fileName);
    // Empty where the platform cannot tell.
    static std::filesystem::path ExecutableDirectory();
    // The nearest `assets` folder holding `config/` in `start` or its parents, or empty.
    static std::filesystem::path FindFrom(const std::filesystem::path& start);
};

}  // namespace kestrel
