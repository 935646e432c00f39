#pragma once

#include <string_view>

namespace kestrel {

// The size of the drawable surface in pixels. Headless it is the 1080 x 1920 portrait
// reference unless a test or the window backend sets it.
class Screen {
public:
    static int width();
    static int height();
    static void SetSize(int width, int height);

    // Reads "WxH" (for example "1080x1920"): whole numbers from 1 to kMaxSide each. False,
    // leaving the outputs alone, for anything else.
    static bool ParseSize(std::string_view text, int& width, int& height);
    static constexpr int kMaxSide = 8192;
};

}  // namespace kestrel
