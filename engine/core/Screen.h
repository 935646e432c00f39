#pragma once

namespace kestrel {

// The size of the drawable surface in pixels. Headless it is the 1080 x 1920 portrait
// reference unless a test or the window backend sets it.
class Screen {
public:
    static int width();
    static int height();
    static void SetSize(int width, int height);
};

}  // namespace kestrel
