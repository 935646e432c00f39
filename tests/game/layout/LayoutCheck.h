#pragma once

#include <string>
#include <vector>

namespace kestrel::layouttest {

// What is wrong with the UI on screen now, one line per fault (empty when none):
//  - an interactive element (an active, interactable button with a visible graphic) reaching
//    outside the safe area: the screen less a top inset of kTopInset reference units;
//  - two visible labels whose text boxes overlap;
//  - a label whose text cannot fit its box at any size it may take.
// Text boxes are estimated from the text: the display face averages under 0.56 em a
// character, so the estimates are generous and a fault found is a real one. Elements that
// cover nearly the whole screen (backdrops that catch taps) are not held to the inset.
std::vector<std::string> LayoutFaults();

constexpr float kTopInset = 90.0f;

}  // namespace kestrel::layouttest
