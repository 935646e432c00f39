#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/EngineModule.h"
#include "engine/tween/Tween.h"

namespace kestrel {

// The registry of the current engine's tweens (Engine::Current()->Module<TweenManager>()).
// It advances them after every Update: scaled tweens by the scaled step (frozen at time scale
// 0), unscaled ones by the real step. Top-level tweens run in creation order; tweens created
// while the loop runs wait for the next update, and kills made inside it take effect (OnKill)
// once it has finished. A tween whose target or link was destroyed dies silently before it
// writes. Steady-state updates allocate nothing.
class TweenManager final : public EngineModule {
public:
    TweenManager();
    ~TweenManager() override;

    void OnAfterUpdate(float deltaTime, float unscaledDeltaTime) override;
    void OnEndOfFrame() override;

    template <class T, class... Args>
    T& Create(Args&&... args) {
        T* tween = new T(*this, std::forward<Args>(args)...);
        Register(std::unique_ptr<Tween>(tween));
        return *tween;
    }

    // The operations below see top-level tweens only, never those nested in a sequence. A
    // target matches the object a tween animates or was given with SetTarget (a transform
    // shortcut's target is the Transform, not its game object). They return how many matched.
    int KillAll(bool complete = false);
    int Kill(const Object* target, bool complete = false);
    int Kill(int id, bool complete = false);
    int Kill(std::string_view id, bool complete = false);
    // Live matches, paused ones included; completed tweens kept by SetAutoKill(false) are not.
    bool IsTweening(const Object* target, bool alsoCheckIfPlaying = false) const;
    bool IsTweening(int id, bool alsoCheckIfPlaying = false) const;
    bool IsTweening(std::string_view id, bool alsoCheckIfPlaying = false) const;
    int Complete(const Object* target);
    int Complete(int id);
    int Complete(std::string_view id);

    std::size_t ActiveCount() const;
    std::size_t PlayingCount() const;

    // The live tween a handle names, or null.
    Tween* Resolve(std::uint32_t slot, std::uint32_t serial) const;

private:
    friend class Tween;
    friend class Sequence;

    struct Filter;
    struct Slot {
        Tween* tween = nullptr;
        std::uint32_t serial = 0;
    };

    void Register(std::unique_ptr<Tween> tween);
    // Kills now, or at the end of the loop while it runs.
    void KillTween(Tween* tween);
    // Fires OnKill (nested tweens too) and frees the handle.
    void Despawn(Tween* tween);
    std::unique_ptr<Tween> DetachForNesting(Tween& tween);
    void Compact();
    int KillMatching(const Filter& filter, bool complete);
    int CompleteMatching(const Filter& filter);
    bool AnyMatching(const Filter& filter, bool alsoCheckIfPlaying) const;

    std::vector<std::unique_ptr<Tween>> active_;
    std::vector<Tween*> killQueue_;
    std::vector<std::unique_ptr<Tween>> graveyard_;
    std::vector<Slot> slots_;
    std::vector<std::uint32_t> freeSlots_;
    bool updating_ = false;
    bool needsCompaction_ = false;
};

}  // namespace kestrel
