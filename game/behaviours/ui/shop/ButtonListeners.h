#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/tween/TweenHandle.h"

namespace kestrel {

class Behaviour;
class Button;
class GameObject;

// The click listeners a screen put on its buttons, removed together when it goes.
class ButtonListeners {
public:
    void Add(const Ref<Button>& button, std::function<void()> onClick);
    void Clear();

private:
    struct Entry {
        Ref<Button> button;
        std::uint64_t token = 0;
    };
    std::vector<Entry> _entries;
};

// The icons of a button that pays with a ticket or a video: the ticket icon while tickets are
// held, the video icon while a video is ready, a turning loader otherwise.
struct VideoPayIcons {
    static constexpr float kLoaderTurnSeconds = 1.5f;
    Ref<GameObject> loader;
    Ref<GameObject> video;
    Ref<GameObject> ticket;
};

class VideoPayIconsView {
public:
    // Shows the icon that fits and starts or stops the loader's turn; `owner` owns the turn.
    static void Refresh(const VideoPayIcons& icons, TweenHandle& spin, Behaviour* owner);
    static void HideAll(const VideoPayIcons& icons, TweenHandle& spin);
};

}  // namespace kestrel
