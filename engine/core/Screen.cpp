/*
 * Keeps the drawable size as shared state, at least 1 on each side, and works out letterboxing and
 * size parsing in functions that never touch that state.
 */
#include "engine/core/Screen.h"

#include <algorithm>
#include <charconv>

namespace kestrel {

namespace {
int g_width = 1080;
int g_height = 1920;
}  // namespace

int Screen::width() { return g_width; }
int Screen::height() { return g_height; }
void Screen::SetSize(int width, int height) {
    g_width = std::max(width, 1);
    g_height = std::max(height, 1);
}

Screen::Viewport Screen::GameViewport(int width, int height) {
    width = std::max(width, 1);
    height = std::max(height, 1);
    Viewport v{0, 0, width, height};
    // Integer arithmetic: 4w > 3h is "wider than 3:4".
    if (static_cast<long long>(width) * 4 <= static_cast<long long>(height) * 3) return v;
    // Landscape 1920 x 1080 gets a column 1080 * 9 / 16 = 607 wide at x = 656; portrait 1000 x
    // 1200 gets one 900 wide at x = 50.
    const long long column = width > height ? static_cast<long long>(height) * 9 / 16
                                            : static_cast<long long>(height) * 3 / 4;
    v.width = static_cast<int>(std::max<long long>(column, 1));
    v.x = (width - v.width) / 2;
    return v;
}

bool Screen::ParseSize(std::string_view text, int& width, int& height) {
    const std::size_t x = text.find_first_of("xX");
    if (x == std::string_view::npos) return false;
    auto whole = [](std::string_view part, int& out) {
        if (part.empty() || part.front() < '0' || part.front() > '9') return false;
        const auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), out);
        // A number too big for int fails through ec and leftover characters fail the end test, so
        // "1080x1920px" and "1x2x3" are refused.
        return ec == std::errc() && end == part.data() + part.size() && out >= 1 && out <= kMaxSide;
    };
    // Parsed into locals so that a bad height leaves the caller's width alone.
    int w = 0, h = 0;
    if (!whole(text.substr(0, x), w) || !whole(text.substr(x + 1), h)) return false;
    width = w;
    height = h;
    return true;
}

}  // namespace kestrel
