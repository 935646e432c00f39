/*
 * Keeps track of live canvases and joysticks and turns a canvas hierarchy into a flat list of
 * graphics. Registration marks cached lists dirty, and they are rebuilt when next asked for.
 * CollectElements walks one canvas depth first, carrying the group values and clip rectangle down
 * to each graphic it emits. UpdateLayout runs separately and uses version counters to skip
 * canvases when nothing has changed.
 */
#include "engine/ui/UIRegistry.h"

#include <algorithm>
#include <cassert>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"

namespace kestrel {

// What a subtree inherits from the objects above it. Walk takes it by value, so changes made for
// one branch never reach its siblings.
struct UIRegistry::State {
    CanvasGroup::State group;
    bool clipped = false;
    UIRect clip;
};

UIRegistry& UIRegistry::Current() {
    Engine* engine = Engine::Current();
    assert(engine != nullptr && "UIRegistry needs a live Engine");
    return engine->Module<UIRegistry>();
}

void UIRegistry::Register(Canvas* canvas) {
    for (const auto& c : canvases_) {
        if (c.Get() == canvas) return;
    }
    // The number breaks ties between equal sort orders. A canvas that is unregistered and
    // registered again gets a new, higher number and so moves behind its equals in the list.
    canvas->registrationOrder_ = ++nextOrder_;
    canvases_.push_back(canvas);
    sortedDirty_ = true;
    layoutDirty_ = true;
}

void UIRegistry::Unregister(Canvas* canvas) {
    // Refs that have become null are swept out in the same pass.
    canvases_.erase(std::remove_if(canvases_.begin(), canvases_.end(),
                                   [&](const Ref<Canvas>& c) { return c.IsNull() || c.Get() == canvas; }),
                    canvases_.end());
    sortedDirty_ = true;
}

void UIRegistry::Register(Joystick* joystick) {
    for (const auto& j : joysticks_) {
        if (j.Get() == joystick) return;
    }
    joysticks_.push_back(joystick);
    joysticksDirty_ = true;
}

void UIRegistry::Unregister(Joystick* joystick) {
    joysticks_.erase(std::remove_if(joysticks_.begin(), joysticks_.end(),
                                    [&](const Ref<Joystick>& j) { return j.IsNull() || j.Get() == joystick; }),
                     joysticks_.end());
    joysticksDirty_ = true;
}

const std::vector<Canvas*>& UIRegistry::SortedCanvases() const {
    // Whether a canvas is a sorting root depends on the canvases above it.
    const std::uint64_t hierarchy = GameObject::hierarchyVersion();
    // The cache holds while no registration has changed and the hierarchy version is the same. The
    // returned reference is to that cache, so a later rebuild alters a list the caller still
    // holds.
    if (!sortedDirty_ && sortedHierarchy_ == hierarchy) return sorted_;
    sortedDirty_ = false;
    sortedHierarchy_ = hierarchy;
    sorted_.clear();
    for (const auto& ref : canvases_) {
        Canvas* c = ref.Get();
        if (c != nullptr && c->isActiveAndEnabled() && c->isSortingRoot()) sorted_.push_back(c);
    }
    // Insertion sort: a handful of canvases, stable, and no scratch buffer on the heap.
    auto before = [](const Canvas* a, const Canvas* b) {
        if (a->sortOrder() != b->sortOrder()) return a->sortOrder() < b->sortOrder();
        return a->registrationOrder() < b->registrationOrder();
    };
    for (std::size_t i = 1; i < sorted_.size(); ++i) {
        Canvas* c = sorted_[i];
        std::size_t j = i;
        for (; j > 0 && before(c, sorted_[j - 1]); --j) sorted_[j] = sorted_[j - 1];
        sorted_[j] = c;
    }
    return sorted_;
}

const std::vector<Joystick*>& UIRegistry::Joysticks() const {
    if (!joysticksDirty_) return enabledJoysticks_;
    joysticksDirty_ = false;
    enabledJoysticks_.clear();
    for (const auto& ref : joysticks_) {
        Joystick* j = ref.Get();
        // The enabled check happens at rebuild; a list that is not dirty is returned without
        // checking again.
        if (j != nullptr && j->isActiveAndEnabled()) enabledJoysticks_.push_back(j);
    }
    return enabledJoysticks_;
}

void UIRegistry::CollectElements(const Canvas* canvas, std::vector<UIElement>& out) const {
    if (canvas == nullptr || canvas->gameObject() == nullptr) return;
    const GameObject* root = canvas->gameObject();
    State state;
    // Groups above the canvas are resolved from its parent, because Walk applies the group on the
    // canvas object itself and starting there would apply it twice.
    if (root->parent() != nullptr) state.group = CanvasGroup::Resolve(root->parent());
    Walk(root, canvas, state, out);
}

// Appends parents before children and siblings in child order, without clearing what the list
// already holds.
void UIRegistry::Walk(const GameObject* go, const Canvas* root, State state, std::vector<UIElement>& out) const {
    if (!go->activeInHierarchy()) return;
    if (go != root->gameObject()) {
        if (const auto* nested = go->GetComponent<Canvas>()) {
            // Ends the whole branch, so nothing under a disabled or separately sorted nested
            // canvas enters this root's list.
            if (!nested->enabled() || nested->overrideSorting()) return;
        }
    }
    if (const auto* group = go->GetComponent<CanvasGroup>(); group != nullptr && group->enabled()) {
        group->ApplyTo(state.group);
    }
    for (std::size_t i = 0; i < go->componentCount(); ++i) {
        auto* g = ComponentCast<Graphic>(go->componentAt(i));
        if (g == nullptr || !g->isActiveAndEnabled()) continue;
        UIElement e;
        e.graphic = g;
        e.alpha = state.group.alpha;
        e.blocksRaycasts = state.group.blocksRaycasts;
        e.interactable = state.group.interactable;
        e.clipped = state.clipped;
        e.clipRect = state.clip;
        out.push_back(e);
    }
    // Applied after this object's own graphics were emitted, so a mask clips its descendants but
    // not the graphic beside it.
    if (const auto* mask = go->GetComponent<RectMask>(); mask != nullptr && mask->enabled()) {
        if (const auto* rt = go->GetComponent<RectTransform>()) {
            const UIRect r = rt->screenRect();
            // Nested masks narrow the clip: 0..100 with 50..150 leaves 50..100. Masks that do not
            // meet leave a zero-size rectangle with clipping still on.
            state.clip = state.clipped ? state.clip.Intersect(r) : r;
            state.clipped = true;
        }
    }
    for (std::size_t i = 0; i < go->childCount(); ++i) Walk(go->childAt(i), root, state, out);
}

void UIRegistry::UpdateLayout() {
    // Objects made or moved, rect transforms or canvases added or removed: a rect seen for the
    // first time records where it stands, so lay everything out once.
    const std::uint64_t hierarchy = GameObject::hierarchyVersion();
    const std::uint64_t structure = RectTransform::structureVersion();
    const bool all = layoutDirty_ || hierarchy != laidOutHierarchy_ || structure != laidOutStructure_;
    // By index: fitting a canvas never enables another, but stay safe against it.
    for (std::size_t i = 0; i < canvases_.size(); ++i) {
        Canvas* c = canvases_[i].Get();
        if (c == nullptr || !c->isActiveAndEnabled() || !c->isRootCanvas()) continue;
        // Runs even when no layout is due, and before the pending check, so a request it raises is
        // handled in this same pass.
        c->ApplyScreen();
        if (!all && !c->layoutPending_) continue;
        // Cleared before the sync, so a request made during it is kept for the next call.
        c->layoutPending_ = false;
        if (RectTransform* rt = c->rectTransform()) rt->SyncHierarchy();
    }
    layoutDirty_ = false;
    // Read again instead of reusing the values from the start, so version changes caused by this
    // pass do not force another full layout.
    laidOutHierarchy_ = GameObject::hierarchyVersion();
    laidOutStructure_ = RectTransform::structureVersion();
}

}  // namespace kestrel
