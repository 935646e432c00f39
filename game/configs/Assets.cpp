/*
 * Locates the assets folder: a root set by hand wins, then a search upwards from the executable,
 * then one from the working directory. Nothing is cached, so each call searches again unless a
 * root is set.
 */
#include "game/configs/Assets.h"

#include <system_error>

namespace kestrel {

namespace {

std::filesystem::path& RootOverride() {
    static std::filesystem::path root;
    return root;
}

}  // namespace

std::filesystem::path Assets::Root() {
    // An empty override counts as unset, so SetRoot with an empty path brings the search back.
    if (!RootOverride().empty()) return RootOverride();
    if (auto found = FindFrom(ExecutableDirectory()); !found.empty()) return found;
    std::error_code ec;
    const auto cwd = std::filesystem::current_path(ec);
    return ec ? std::filesystem::path{} : FindFrom(cwd);
}

void Assets::SetRoot(const std::filesystem::path& root) { RootOverride() = root; }

std::filesystem::path Assets::ConfigPath(std::string_view fileName) {
    return Root() / "config" / std::filesystem::path(fileName);
}

std::filesystem::path Assets::ExecutableDirectory() {
#if defined(__linux__)
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) return exe.parent_path();
#endif
    // An empty path makes FindFrom give up at once, which leaves the working directory as the
    // start.
    return {};
}

std::filesystem::path Assets::FindFrom(const std::filesystem::path& start) {
    if (start.empty()) return {};
    std::error_code ec;
    std::filesystem::path dir = std::filesystem::absolute(start, ec);
    if (ec) return {};
    // A path has few components, but a symlink loop must not spin.
    for (int depth = 0; depth < 64; ++depth) {
        const auto candidate = dir / "assets";
        // The config subfolder must exist too, so an unrelated "assets" folder is passed over and
        // the search goes on upwards.
        if (std::filesystem::is_directory(candidate / "config", ec)) return candidate;
        if (!dir.has_parent_path() || dir.parent_path() == dir) break;
        dir = dir.parent_path();
    }
    return {};
}

}  // namespace kestrel
