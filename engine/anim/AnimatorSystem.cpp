/*
 * Keeps the registered animators sorted by serial and advances the active ones each frame.
 * Register and Unregister both binary-search on the serial, so it must be unique and stay the same
 * while an animator is registered.
 */
#include "engine/anim/AnimatorSystem.h"

#include <algorithm>

#include "engine/anim/Animator.h"

namespace kestrel {

namespace {
bool BySerial(const Animator* a, const Animator* b) { return a->serial() < b->serial(); }
}  // namespace

void AnimatorSystem::Register(Animator* animator) {
    auto at = std::lower_bound(animators_.begin(), animators_.end(), animator, BySerial);
    if (at != animators_.end() && *at == animator) return;
    animators_.insert(at, animator);
}

void AnimatorSystem::Unregister(Animator* animator) {
    auto at = std::lower_bound(animators_.begin(), animators_.end(), animator, BySerial);
    if (at != animators_.end() && *at == animator) animators_.erase(at);
}

void AnimatorSystem::OnAfterUpdate(float deltaTime, float unscaledDeltaTime) {
    // Event handlers may enable, disable or destroy animators while we walk.
    snapshot_.clear();
    // Handles, unlike pointers, can be resolved again after an animator is gone. One registered
    // during the walk is not in the snapshot and first advances on the next call.
    for (Animator* a : animators_) snapshot_.push_back(a->handle());
    for (ObjectHandle h : snapshot_) {
        auto* a = static_cast<Animator*>(ObjectTable::Resolve(h));
        if (a == nullptr || !a->isActiveAndEnabled()) continue;
        a->Advance(a->updateMode() == AnimatorUpdateMode::UnscaledTime ? unscaledDeltaTime : deltaTime);
    }
}

}  // namespace kestrel
