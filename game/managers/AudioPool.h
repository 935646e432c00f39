#pragma once

#include <cstddef>
#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Ref.h"

namespace kestrel {

class AudioSource;
class Transform;

// The players of one sound. It starts with `prewarmed` idle players, grows on demand up to
// kMaxPlayers simultaneous playbacks and reuses finished players: finished ones are collected at
// most once per frame, and only when a player is asked for. With every player busy, the one
// handed out longest ago is taken over (its sound stops). Players are objects named after the
// clip under the parent transform, inactive while idle.
//
// A sound with several clips (variants) hands them out in a shuffled order that is drawn again
// once every variant has been used, so a frequent sound does not repeat one variant by chance.
class AudioPool {
public:
    static constexpr std::size_t kMaxPlayers = 8;

    // `clips` must not be empty; `parent` is where new players are created.
    AudioPool(std::vector<std::shared_ptr<const AudioClip>> clips, Transform* parent, std::size_t prewarmed = 0);
    ~AudioPool();
    AudioPool(const AudioPool&) = delete;
    AudioPool& operator=(const AudioPool&) = delete;

    // A player ready to be configured and started, active, with its clip set (the next variant
    // for a sound with several). Owned by the pool; stays handed out until it has stopped and a
    // later frame's Get collects it. Null only when the parent transform is gone.
    AudioSource* Get();

    // The players handed out and not yet collected, oldest first (some may have stopped).
    const std::list<Ref<AudioSource>>& CurrentlyPlaying() const { return _inUse; }

    const std::vector<std::shared_ptr<const AudioClip>>& clips() const { return _clips; }
    // Every player made so far, idle or handed out.
    std::size_t playerCount() const { return _playerCount; }
    std::size_t idleCount() const { return _pool.size(); }

private:
    void Recycle();
    AudioSource* CreatePlayer();
    const std::shared_ptr<const AudioClip>& NextClip();

    std::vector<std::shared_ptr<const AudioClip>> _clips;
    Ref<Transform> _parentTransform;
    // Idle players (the back one first) and handed-out ones. A player moves between the two with its
    // list node (splice), so once warmed up moving players allocates nothing and no separate
    // pool of spare nodes is needed.
    std::list<Ref<AudioSource>> _pool;
    std::list<Ref<AudioSource>> _inUse;
    std::int64_t _lastCheckFrame = -1;
    std::size_t _playerCount = 0;
    std::vector<std::size_t> _variantOrder;
    std::size_t _nextVariant = 0;
};

}  // namespace kestrel
