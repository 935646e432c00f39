#pragma once

#include <string_view>

namespace kestrel {

// Who watches the simulated videos. Person: a UI layer draws the overlay and the player
// closes or clicks it. The others act by themselves: Watch watches to the end, Cancel closes
// at once, Click clicks through and then watches to the end, Fail makes the display fail,
// None never fills a load.
enum class AdViewerMode { Person, Watch, Cancel, Click, Fail, None };

std::string_view AdViewerModeName(AdViewerMode mode);
// "person", "watch", "cancel", "click", "fail", "none"; false for anything else.
bool TryParseAdViewerMode(std::string_view text, AdViewerMode& out);

}  // namespace kestrel
