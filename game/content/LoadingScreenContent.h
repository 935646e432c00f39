#pragma once

namespace kestrel {

class Canvas;
class Label;
class Slider;

// The loading screen in the game's look: the sky-blue backdrop with soft light rays, the
// game's name in the display face (its colour fills from the left as loading advances), and a
// rounded progress bar with a glossy fill. Every image on it is opaque: showing
// the screen sets each alpha to 1 and hiding fades them all together.
class LoadingScreenContent {
public:
    struct Built {
        Canvas* screen = nullptr;
        Label* name = nullptr;
        Slider* bar = nullptr;
    };
    static constexpr int kSortOrder = 1000;
    static Built Build(const char* gameName);
};

}  // namespace kestrel
