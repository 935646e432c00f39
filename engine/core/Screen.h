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

    // The part of a `width` x `height` surface the game lays out on: all of it up to the 3:4
    // tablet shape; a wider portrait surface gets a 3:4 column and a landscape one the 9:16
    // phone shape, centred, with bars either side (the portrait layout letterboxed).
    struct Viewport {
        int x = 0, y = 0, width = 0, height = 0;
    };
    static Viewport GameViewport(int width, int height);
    static constexpr int kMaxSide = 8192;
};

}  // namespace kestrel
