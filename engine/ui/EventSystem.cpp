/*
 * Turns queued pointer, text and key input into calls on handler components. ProcessQueued takes
 * the waiting batch and routes each entry: text and keys go to the selected object, while pointer
 * events go through Press, Move and Release, which raycast, update hover and run the handlers.
 * Per-finger state lives in pointers_, looked up by id. Handlers may re-enter the system and
 * change that list, so code that goes on after a handler call must fetch its pointer again with
 * Find.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIRegistry.h"

namespace kestrel {

namespace {

// The components of `go` implementing handler I that may receive events, as handles: a handler
// may add, remove or destroy components while the others are being called.
// A handful of entries on the stack; more than fit spill to the heap.
template <class T, std::size_t N = 8>
class InlineList {
public:
    // count_ stops at N once the array is full, so testing it alone is enough for empty(). ForEach
    // visits the array and then the overflow, which keeps the order of insertion.
    void push_back(T value) {
        if (count_ < N) {
            inline_[count_++] = std::move(value);
        } else {
            spill_.push_back(std::move(value));
        }
    }
    bool empty() const { return count_ == 0; }
    template <class Fn>
    void ForEach(Fn&& fn) const {
        for (std::size_t i = 0; i < count_; ++i) fn(inline_[i]);
        for (const T& value : spill_) fn(value);
    }

private:
    std::array<T, N> inline_{};
    std::size_t count_ = 0;
    std::vector<T> spill_;
};
using HandlerList = InlineList<ObjectHandle>;

// Handles are collected before anything is called, so changes to the component list during the
// calls cannot disturb the walk. A null or inactive object gives an empty list, which lets callers
// pass an unset selection or target.
template <class I>
HandlerList HandlersOn(const GameObject* go) {
    HandlerList out;
    if (go == nullptr || !go->activeInHierarchy()) return out;
    for (std::size_t i = 0; i < go->componentCount(); ++i) {
        Component* c = go->componentAt(i);
        if (c->isActiveAndEnabled() && ComponentCast<I>(c) != nullptr) out.push_back(c->handle());
    }
    return out;
}

// The same test as HandlersOn, but it stops at the first match and builds no list. The two must
// agree, or FindHandler would pick an object on which Execute then finds nothing to call.
template <class I>
bool HasHandler(const GameObject* go) {
    if (go == nullptr || !go->activeInHierarchy()) return false;
    for (std::size_t i = 0; i < go->componentCount(); ++i) {
        Component* c = go->componentAt(i);
        if (c->isActiveAndEnabled() && ComponentCast<I>(c) != nullptr) return true;
    }
    return false;
}

// The nearest object from `go` up through its parents that handles I.
template <class I>
GameObject* FindHandler(GameObject* go) {
    for (GameObject* g = go; g != nullptr; g = g->parent()) {
        if (HasHandler<I>(g)) return g;
    }
    return nullptr;
}

// Calls `fn` on every handler of I on `go`; false when there was none.
template <class I, class Fn>
bool Execute(GameObject* go, Fn&& fn) {
    const HandlerList handlers = HandlersOn<I>(go);
    handlers.ForEach([&](ObjectHandle h) {
        // Checked again right before the call, because an earlier handler in the list may have
        // destroyed or disabled this one.
        auto* c = static_cast<Component*>(ObjectTable::Resolve(h));
        if (c == nullptr || !c->isActiveAndEnabled()) return;
        if (auto* handler = ComponentCast<I>(c)) fn(*handler);
    });
    // Tells whether handlers were found at the start, even if some were skipped since.
    return !handlers.empty();
}

bool IsFinite(const Vec2& v) { return std::isfinite(v.x) && std::isfinite(v.y); }

}  // namespace

EventSystem& EventSystem::Current() {
    Engine* engine = Engine::Current();
    assert(engine != nullptr && "EventSystem needs a live Engine");
    return engine->Module<EventSystem>();
}

namespace {
// Shared by the whole process and not owned here. Whoever sets an observer must set null before
// destroying it, since Route calls through this pointer.
EventSystem::InputObserver* g_inputObserver = nullptr;
}  // namespace

void EventSystem::SetInputObserver(InputObserver* observer) { g_inputObserver = observer; }

EventSystem::InputObserver* EventSystem::inputObserver() { return g_inputObserver; }

void EventSystem::QueuePointer(const PointerEvent& event) {
    QueuedInput in;
    in.kind = QueuedInput::Kind::Pointer;
    in.pointer = event;
    Current().queue_.push_back(std::move(in));
}

void EventSystem::QueueText(std::string utf8) {
    QueuedInput in;
    in.kind = QueuedInput::Kind::Text;
    in.text = std::move(utf8);
    Current().queue_.push_back(std::move(in));
}

void EventSystem::QueueKey(UIKey key) {
    QueuedInput in;
    in.kind = QueuedInput::Kind::Key;
    in.key = key;
    Current().queue_.push_back(std::move(in));
}

// NaN, infinite and negative values are ignored and the previous threshold stays. Zero is allowed
// and makes any movement count as a drag.
void EventSystem::SetDragThreshold(float referencePixels) {
    if (std::isfinite(referencePixels) && referencePixels >= 0.0f) dragThreshold_ = referencePixels;
}

float EventSystem::dragThresholdPixels() const {
    // Scales with the screen width against a fixed 1080, whatever reference a canvas uses: a
    // threshold of 10 becomes 20 pixels on a 2160-pixel-wide screen.
    return dragThreshold_ * static_cast<float>(Screen::width()) / 1080.0f;
}

void EventSystem::ProcessQueued() {
    // Lifted fingers were kept one frame for IsPointerOverUI.
    pointers_.erase(std::remove_if(pointers_.begin(), pointers_.end(), [](const Pointer& p) { return p.released; }),
                    pointers_.end());
    // Input queued by the handlers waits for the next frame; both buffers keep their capacity.
    batch_.clear();
    // The loop runs over batch_ while the Queue functions append to queue_, so a handler that
    // queues input cannot invalidate the iteration.
    batch_.swap(queue_);
    for (const QueuedInput& in : batch_) Route(in);
    batch_.clear();
}

void EventSystem::Route(const QueuedInput& in) {
    // The observer sees the input before it is acted on, including pointer events that Process
    // then drops as non-finite or blocked.
    if (g_inputObserver != nullptr) {
        switch (in.kind) {
            case QueuedInput::Kind::Pointer: g_inputObserver->OnPointer(in.pointer); break;
            case QueuedInput::Kind::Text: g_inputObserver->OnText(in.text); break;
            case QueuedInput::Kind::Key: g_inputObserver->OnKey(in.key); break;
        }
    }
    switch (in.kind) {
        case QueuedInput::Kind::Pointer: Process(in.pointer); break;
        case QueuedInput::Kind::Text:
            // The selection is read when the entry is routed, so text queued behind a press
            // reaches the object that press selected. With nothing selected the text is dropped.
            Execute<ITextInputHandler>(selected_.Get(), [&](ITextInputHandler& h) { h.OnTextInput(in.text); });
            break;
        case QueuedInput::Kind::Key:
            Execute<ITextInputHandler>(selected_.Get(), [&](ITextInputHandler& h) { h.OnKey(in.key); });
            break;
    }
}

// Skips lifted fingers, so press, move and release logic cannot revive a finished touch. The const
// overload below does return them, which lets queries such as IsPointerOverUI still answer in the
// frame of the release.
EventSystem::Pointer* EventSystem::Find(int id) {
    for (Pointer& p : pointers_) {
        if (p.id == id && !p.released) return &p;
    }
    return nullptr;
}

const EventSystem::Pointer* EventSystem::Find(int id) const {
    for (const Pointer& p : pointers_) {
        if (p.id == id) return &p;
    }
    return nullptr;
}

// Keeps one entry per id: a leftover lifted entry would otherwise be found first by the const
// Find. The returned reference lasts until pointers_ next grows or shrinks.
EventSystem::Pointer& EventSystem::Obtain(int id) {
    if (Pointer* p = Find(id)) return *p;
    // A lifted finger's id may come back in the same frame.
    pointers_.erase(
        std::remove_if(pointers_.begin(), pointers_.end(), [id](const Pointer& p) { return p.id == id && p.released; }),
        pointers_.end());
    Pointer p;
    p.id = id;
    pointers_.push_back(p);
    return pointers_.back();
}

// With multi-touch off, one pressed pointer shuts out the others. If finger 0 is down and finger 1
// lands, finger 1's press, moves and release are all ignored; lifting finger 0 does not bring it
// in, as its press was never recorded.
bool EventSystem::Blocked(int id) const {
    if (multiTouchEnabled_) return false;
    // A finger already down is always followed to its release.
    if (const Pointer* self = Find(id); self != nullptr && self->pressed) return false;
    for (const Pointer& p : pointers_) {
        if (p.pressed && p.id != id) return true;
    }
    return false;
}

void EventSystem::Process(const PointerEvent& event) {
    if (!IsFinite(event.position) || Blocked(event.pointerId)) return;
    switch (event.phase) {
        case PointerPhase::Down: {
            Pointer& p = Obtain(event.pointerId);
            // A second press without a release: finish the first one quietly.
            if (p.pressed) Release(p, p.position, true);
            // Obtain is called again because Release marks a touch as lifted, so a fresh entry is
            // needed, and its handlers may have moved the list in memory.
            Press(Obtain(event.pointerId), event.position);
            break;
        }
        case PointerPhase::Move: {
            Pointer* p = Find(event.pointerId);
            if (p == nullptr) {
                // Only the mouse moves without a press (hovering).
                if (event.pointerId != kMousePointerId) return;
                p = &Obtain(event.pointerId);
                // Starts the new entry at the event's own position, so the first hover reports a
                // delta of zero instead of a jump.
                p->position = event.position;
            }
            Move(*p, event.position);
            break;
        }
        case PointerPhase::Up:
        case PointerPhase::Cancel: {
            Pointer* p = Find(event.pointerId);
            // A release without a recorded press, such as one whose press was blocked, has nothing
            // to finish.
            if (p == nullptr || !p->pressed) return;
            Release(*p, event.position, event.phase == PointerPhase::Cancel);
            break;
        }
    }
}

// Builds a snapshot for the handlers. Changes they make to it are seen by later handlers of the
// same call but do not reach the pointer, apart from useDragThreshold, which Press copies back.
PointerEventData EventSystem::Data(const Pointer& p) const {
    PointerEventData d;
    d.pointerId = p.id;
    d.position = p.position;
    d.delta = p.delta;
    d.pressPosition = p.pressPosition;
    d.pointerPress = p.press.Get();
    d.rawPointerPress = p.rawPress.Get();
    d.pointerCurrent = p.current.Get();
    d.pointerDrag = p.drag.Get();
    d.dragging = p.dragging;
    d.eligibleForClick = p.eligibleForClick;
    d.useDragThreshold = p.useDragThreshold;
    d.overUI = p.overUI;
    return d;
}

void EventSystem::Press(Pointer& p, const Vec2& position) {
    const int id = p.id;
    p.position = position;
    p.pressPosition = position;
    p.delta = Vec2(0.0f);
    p.pressed = true;
    p.dragging = false;
    p.eligibleForClick = true;
    p.useDragThreshold = true;
    const Hit hit = Raycast(position);
    p.current = hit.object;
    p.overUI = hit.ui;
    // A graphic that does not receive input still counts as the current object and as UI, so it
    // covers what lies beneath. The null target makes the handler searches below find nothing, and
    // the press clears the selection.
    GameObject* target = hit.receives ? hit.object : nullptr;
    UpdateHover(p, target);

    // Pressing anything but the selected object deselects it.
    GameObject* selectable = FindHandler<ISelectHandler>(target);
    if (selectable != selected_.Get()) SetSelected(selectable);

    // Handlers may re-enter the event system; look the pointer up again after each call.
    Pointer* ptr = Find(id);
    if (ptr == nullptr) return;
    PointerEventData data = Data(*ptr);
    GameObject* press = FindHandler<IPointerDownHandler>(target);
    if (press != nullptr) {
        // The stored pointer gets its press object after this call, so the snapshot is filled in
        // by hand for the handlers to see it.
        data.pointerPress = press;
        data.rawPointerPress = target;
        Execute<IPointerDownHandler>(press, [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
    } else {
        // An object that handles clicks but not presses is still remembered, since Release
        // compares against it to decide on a click.
        press = FindHandler<IPointerClickHandler>(target);
    }
    ptr = Find(id);
    if (ptr == nullptr) return;
    ptr->press = press;
    ptr->rawPress = target;
    // Searched separately from the press, so the two can differ: pressing a button inside a
    // draggable list records the button as press and the list as drag.
    GameObject* drag = FindHandler<IDragHandler>(target);
    ptr->drag = drag;
    if (drag != nullptr) {
        data = Data(*ptr);
        Execute<IInitializePotentialDragHandler>(
            drag, [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(data); });
        // A handler that clears the flag makes dragging begin with the first movement, without
        // waiting for the threshold.
        if ((ptr = Find(id)) != nullptr) ptr->useDragThreshold = data.useDragThreshold;
    }
}

void EventSystem::Move(Pointer& p, const Vec2& position) {
    const int id = p.id;
    p.delta = position - p.position;
    p.position = position;
    const Hit hit = Raycast(position);
    p.current = hit.object;
    p.overUI = hit.ui;
    // Hover changes go out before the drag calls of the same movement, and their handlers may
    // alter the list, hence the lookup that follows.
    UpdateHover(p, hit.receives ? hit.object : nullptr);
    Pointer* ptr = Find(id);
    if (ptr != nullptr && ptr->pressed) Drag(*ptr);
}

void EventSystem::Drag(Pointer& p) {
    const int id = p.id;
    if (p.delta == Vec2(0.0f)) return;
    const float threshold = dragThresholdPixels();
    const Vec2 travel = p.position - p.pressPosition;
    // Compares squared lengths, which needs no square root. With a threshold of 10, a press at
    // (100, 100) moved to (106, 108) gives 36 + 64 = 100 and counts as beyond.
    const bool beyond = glm::dot(travel, travel) >= threshold * threshold;
    // Not set back until the next press: a finger that travels too far and returns no longer
    // clicks, even when nothing receives the drag.
    if (beyond) p.eligibleForClick = false;
    GameObject* drag = p.drag.Get();
    if (drag == nullptr) return;
    if (!p.dragging) {
        if (!beyond && p.useDragThreshold) return;
        PointerEventData data = Data(p);
        Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(data); });
        Pointer* ptr = Find(id);
        if (ptr == nullptr) return;
        // Set after the begin handlers, so their data still says dragging is false, while the
        // OnDrag that follows for the same movement says true.
        ptr->dragging = true;
        // Dragging something other than what was pressed (a list under a button) ends the press.
        if (GameObject* press = ptr->press.Get(); press != nullptr && press != drag) {
            data = Data(*ptr);
            // The pressed object gets its pointer-up now, and clearing press afterwards keeps
            // Release from sending a second one. When press and drag are the same object, the up
            // waits for the real release.
            Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
            if ((ptr = Find(id)) == nullptr) return;
            ptr->eligibleForClick = false;
            ptr->press.Reset();
            ptr->rawPress.Reset();
        }
    }
    Pointer* ptr = Find(id);
    if (ptr == nullptr) return;
    PointerEventData data = Data(*ptr);
    Execute<IDragHandler>(ptr->drag.Get(), [&](IDragHandler& h) { h.OnDrag(data); });
}

void EventSystem::Release(Pointer& p, const Vec2& position, bool cancelled) {
    const int id = p.id;
    // A release at a new place is first played as a movement, so hover and drag handlers see the
    // final position before the up and end calls.
    if (position != p.position) Move(p, position);
    Pointer* ptr = Find(id);
    if (ptr == nullptr) return;
    const Hit hit = Raycast(position);
    ptr->current = hit.object;
    ptr->overUI = hit.ui;
    GameObject* press = ptr->press.Get();
    GameObject* drag = ptr->drag.Get();
    const bool dragging = ptr->dragging;
    // The click goes through if the press object is also the nearest click handler under the
    // release point. Sliding off a button cancels its click, and a child that handles presses but
    // not clicks keeps its parent from being clicked.
    const bool click = !cancelled && ptr->eligibleForClick && press != nullptr &&
                       press == FindHandler<IPointerClickHandler>(hit.receives ? hit.object : nullptr);
    // From here on the pointer is lifted, whatever the handlers do.
    ptr->pressed = false;
    PointerEventData data = Data(*ptr);
    data.eligibleForClick = click;
    // The order is up, click, end drag. A cancelled pointer still gets the up and the end of its
    // drag, so handlers can undo their pressed state; it loses the click. The snapshot was taken
    // before the reset below, so the end handlers still see dragging as true.
    if (press != nullptr) Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
    if (click) Execute<IPointerClickHandler>(press, [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
    if (drag != nullptr && dragging) Execute<IEndDragHandler>(drag, [&](IEndDragHandler& h) { h.OnEndDrag(data); });
    ptr = Find(id);
    if (ptr == nullptr) return;
    ptr->press.Reset();
    ptr->rawPress.Reset();
    ptr->drag.Reset();
    ptr->dragging = false;
    ptr->eligibleForClick = false;
    // A lifted finger hovers over nothing, so it leaves what it was on. The mouse stays where it
    // is and keeps both its hover and its entry.
    if (id != kMousePointerId) {
        UpdateHover(*ptr, nullptr);
        if ((ptr = Find(id)) != nullptr) ptr->released = true;
    }
}

void EventSystem::UpdateHover(Pointer& p, GameObject* target) {
    GameObject* old = p.hover.Get();
    if (old == target) return;
    // Stored before any handler runs, so a nested call compares against the new target rather than
    // repeating these exits.
    p.hover = target;
    const int id = p.id;
    // Exit below the common ancestor on the old side, enter below it on the new side.
    auto isAncestorOrSelf = [](const GameObject* a, const GameObject* of) {
        for (const GameObject* g = of; g != nullptr; g = g->parent()) {
            if (g == a) return true;
        }
        return false;
    };
    // Moving from an icon inside A to B, both under one panel, finds the panel: the icon and A are
    // exited, B is entered, and the panel hears nothing. Moving from a parent onto its child exits
    // nothing, and a null target exits the whole chain.
    GameObject* common = nullptr;
    for (GameObject* g = old; g != nullptr && common == nullptr; g = g->parent()) {
        if (target != nullptr && isAncestorOrSelf(g, target)) common = g;
    }
    const Pointer* ptr = Find(id);
    PointerEventData data = ptr ? Data(*ptr) : PointerEventData{};
    // Both chains are gathered before the first call, because a handler may reparent or destroy
    // objects on them. Each list runs from the innermost object outwards.
    InlineList<Ref<GameObject>, 16> exits, enters;
    for (GameObject* g = old; g != nullptr && g != common; g = g->parent()) exits.push_back(g);
    for (GameObject* g = target; g != nullptr && g != common; g = g->parent()) enters.push_back(g);
    exits.ForEach([&](const Ref<GameObject>& g) {
        Execute<IPointerExitHandler>(g.Get(), [&](IPointerExitHandler& h) { h.OnPointerExit(data); });
    });
    enters.ForEach([&](const Ref<GameObject>& g) {
        Execute<IPointerEnterHandler>(g.Get(), [&](IPointerEnterHandler& h) { h.OnPointerEnter(data); });
    });
}

// Finds what a screen point touches, trying graphics, then the world raycaster, then joystick
// areas. Canvases and their elements are walked backwards, as what comes last lies on top. The
// first match ends the search even if it does not receive input, which is how a locked screen
// stops taps.
EventSystem::Hit EventSystem::Raycast(const Vec2& screen) const {
    Hit hit;
    if (Engine::Current() == nullptr) return hit;
    const UIRegistry& registry = Engine::Current()->Module<UIRegistry>();
    const std::vector<Canvas*>& canvases = registry.SortedCanvases();
    // One scratch list reused by each raycast to keep its capacity. A graphic's Raycast must not
    // lead back here, as that would refill the list during the walk.
    std::vector<UIElement>& elements = raycastElements_;
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        const Canvas* canvas = *it;
        if (canvas->renderMode() != Canvas::RenderMode::ScreenSpaceOverlay) continue;
        elements.clear();
        registry.CollectElements(canvas, elements);
        for (auto e = elements.rbegin(); e != elements.rend(); ++e) {
            const Graphic* g = e->graphic;
            if (!g->raycastTarget() || !e->blocksRaycasts) continue;
            if (e->clipped && !e->clipRect.Contains(screen)) continue;
            if (!g->Raycast(screen)) continue;
            hit.object = g->gameObject();
            hit.ui = true;
            hit.receives = e->interactable;
            return hit;
        }
    }
    if (worldRaycaster_) {
        if (GameObject* go = worldRaycaster_(screen)) {
            // The ui flag is not raised for a world object, so RaycastUI returns null for it.
            hit.object = go;
            return hit;
        }
    }
    return RaycastJoysticks(screen);
}

// Picks among overlapping joystick areas by the sort order of the root canvas, then by later
// registration, then by later place in the list. With orders 0, 5, 5 and registrations 9, 2, 3,
// the third wins. An area without a canvas competes with 0 for both.
EventSystem::Hit EventSystem::RaycastJoysticks(const Vec2& screen) const {
    Hit hit;
    const UIRegistry& registry = Engine::Current()->Module<UIRegistry>();
    Joystick* best = nullptr;
    int bestOrder = 0;
    std::uint64_t bestSeq = 0;
    for (Joystick* j : registry.Joysticks()) {
        const RectTransform* area = j->gameObject()->GetComponent<RectTransform>();
        if (area == nullptr || !area->ContainsScreenPoint(screen)) continue;
        const Canvas* canvas = area->canvas();
        if (canvas != nullptr) {
            // Judged by the root, because the root decides whether the tree is shown on the screen
            // at all.
            const Canvas* root = canvas->rootCanvas();
            if (!root->isActiveAndEnabled() || root->renderMode() != Canvas::RenderMode::ScreenSpaceOverlay) continue;
        }
        const CanvasGroup::State group = CanvasGroup::Resolve(j->gameObject());
        if (!group.blocksRaycasts) continue;
        const int order = canvas ? canvas->rootCanvas()->sortOrder() : 0;
        const std::uint64_t seq = canvas ? canvas->rootCanvas()->registrationOrder() : 0;
        if (best == nullptr || order > bestOrder || (order == bestOrder && seq >= bestSeq)) {
            best = j;
            bestOrder = order;
            bestSeq = seq;
            hit.receives = group.interactable;
        }
    }
    if (best != nullptr) {
        hit.object = best->gameObject();
        hit.ui = true;
    }
    return hit;
}

// Joystick areas count as UI here, but a world object at the same point is found before them and
// gives null.
GameObject* EventSystem::RaycastUI(const Vec2& screen) const {
    if (!IsFinite(screen)) return nullptr;
    const Hit hit = Raycast(screen);
    return hit.ui ? hit.object : nullptr;
}

bool EventSystem::IsPointerOverUI(int pointerId) const {
    const Pointer* p = Find(pointerId);
    return p != nullptr && p->overUI;
}

// Covers a hovering mouse as well as fingers, including those lifted since the last ProcessQueued
// began.
bool EventSystem::IsPointerOverUI() const {
    return std::any_of(pointers_.begin(), pointers_.end(), [](const Pointer& p) { return p.overUI; });
}

bool EventSystem::IsPointerDown(int pointerId) const {
    const Pointer* p = Find(pointerId);
    // False from the moment of release, even while the lifted entry is still kept for the hover
    // queries.
    return p != nullptr && p->pressed;
}

int EventSystem::pressedPointerCount() const {
    return static_cast<int>(
        std::count_if(pointers_.begin(), pointers_.end(), [](const Pointer& p) { return p.pressed; }));
}

void EventSystem::SetSelected(GameObject* go) {
    GameObject* old = selected_.Get();
    if (old == go) return;
    // Stored before the handlers run, so OnDeselect already sees the new selection. If it selects
    // something else, the nested call notifies that object itself, and the check below drops the
    // outdated OnSelect.
    selected_ = go;
    Execute<IDeselectHandler>(old, [](IDeselectHandler& h) { h.OnDeselect(); });
    if (selected_.Get() == go) Execute<ISelectHandler>(go, [](ISelectHandler& h) { h.OnSelect(); });
}

// Copies the ids first, since the handlers that Release runs may change pointers_. Each is checked
// again because a handler may have ended another pointer in the meantime.
void EventSystem::CancelAllPointers() {
    std::vector<int> ids;
    for (const Pointer& p : pointers_) {
        if (p.pressed) ids.push_back(p.id);
    }
    for (int id : ids) {
        if (Pointer* p = Find(id); p != nullptr && p->pressed) Release(*p, p->position, true);
    }
}

void EventSystem::OnApplicationPause(bool paused) {
    // Fingers held through a pause are not resumed: their later moves find no live entry and are
    // ignored until a new press.
    if (paused) CancelAllPointers();
}

}  // namespace kestrel
