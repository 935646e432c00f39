/*
 * Forwards commands and queries to a tween known only by slot and serial. Each method goes through
 * Get(), which asks the current engine's TweenManager for the tween again and uses the pointer
 * only within that one call, so no handle holds a pointer that could dangle. When the lookup
 * fails, commands do nothing and queries answer false or zero.
 */
#include "engine/tween/TweenHandle.h"

#include "engine/core/Engine.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"

namespace kestrel {

TweenHandle::TweenHandle(const Tween& tween) : slot_(tween.slot_), serial_(tween.serial_) {}

Tween* TweenHandle::Get() const {
    // Serial 0 marks an empty handle. NextSerial() never hands it out, so this test needs no
    // engine.
    if (serial_ == 0) return nullptr;
    Engine* engine = Engine::Current();
    if (engine == nullptr) return nullptr;
    // A missing engine or manager counts as a dead tween here, whereas Tweens::Manager() asserts
    // that an engine exists.
    TweenManager* manager = engine->FindModule<TweenManager>();
    return manager != nullptr ? manager->Resolve(slot_, serial_) : nullptr;
}

void TweenHandle::Kill(bool complete) const {
    if (Tween* t = Get()) t->Kill(complete);
}
void TweenHandle::Complete(bool withCallbacks) const {
    if (Tween* t = Get()) t->Complete(withCallbacks);
}
void TweenHandle::Pause() const {
    if (Tween* t = Get()) t->Pause();
}
void TweenHandle::Play() const {
    if (Tween* t = Get()) t->Play();
}
void TweenHandle::Restart(bool includeDelay) const {
    if (Tween* t = Get()) t->Restart(includeDelay);
}
void TweenHandle::Goto(float position, bool andPlay) const {
    if (Tween* t = Get()) t->Goto(position, andPlay);
}
bool TweenHandle::Retarget(const Vec3& end) const {
    Tween* t = Get();
    // False covers both a dead tween and one that RetargetEnd refused.
    return t != nullptr && t->RetargetEnd(end);
}
bool TweenHandle::Retarget(float end) const {
    Tween* t = Get();
    return t != nullptr && t->RetargetEnd(end);
}

bool TweenHandle::IsActive() const {
    const Tween* t = Get();
    return t != nullptr && t->IsActive();
}
bool TweenHandle::IsPlaying() const {
    const Tween* t = Get();
    return t != nullptr && t->IsPlaying();
}
bool TweenHandle::IsComplete() const {
    const Tween* t = Get();
    return t != nullptr && t->IsComplete();
}
float TweenHandle::Duration(bool includeLoops) const {
    const Tween* t = Get();
    // Zero can also be a live tween's real answer, so only IsActive() tells the two apart.
    return t != nullptr ? t->Duration(includeLoops) : 0.0f;
}
float TweenHandle::Elapsed(bool includeLoops) const {
    const Tween* t = Get();
    return t != nullptr ? t->Elapsed(includeLoops) : 0.0f;
}
float TweenHandle::ElapsedPercentage(bool includeLoops) const {
    const Tween* t = Get();
    return t != nullptr ? t->ElapsedPercentage(includeLoops) : 0.0f;
}
int TweenHandle::CompletedLoops() const {
    const Tween* t = Get();
    return t != nullptr ? t->CompletedLoops() : 0;
}

}  // namespace kestrel
