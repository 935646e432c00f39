#pragma once

#include <string>
#include <vector>

namespace kestrel::layouttest {

// What is wrong with the UI on screen now, one line per fault (empty when none):
//  - an interactive element (an active, interactable button with a visible graphic) reaching
//    outside the safe area: the screen less a top inset of kTopInset reference units;
//  - two visible labels whose text boxes overlap;
//  - a label whose text, at the size it ends up drawn, reaches outside its box.
// Text is measured as the renderer lays it out, with the same fonts and glyph metrics: the
// box of a label's text is the box of the glyphs drawn. Elements that cover nearly the whole
// screen (backdrops that catch taps) are not held to the inset.
std::vector<std::string> LayoutFaults();

constexpr float kTopInset = 90.0f;

}  // namespace kestrel::layouttest
