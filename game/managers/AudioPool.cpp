/*
 * Lends out audio players from two lists, idle and handed out, by moving list nodes between them.
 * Get drives everything: it collects finished players, then tries an idle one, then at the cap the
 * oldest busy one, and creates a player only when those give none. The player count covers both
 * lists, so whatever drops a destroyed player's entry must lower it too. Sounds with several clips
 * draw theirs from a shuffled list of indices.
 */
#include "game/managers/AudioPool.h"

#include <algorithm>
#include <numeric>
#include <utility>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenManager.h"
#include "game/utils/ExtensionMethods.h"

namespace kestrel {

AudioPool::AudioPool(std::vector<std::shared_ptr<const AudioClip>> clips, Transform* parent, std::size_t prewarmed)
    : _clips(std::move(clips)), _parentTransform(parent) {
    _variantOrder.resize(_clips.size());
    std::iota(_variantOrder.begin(), _variantOrder.end(), std::size_t{0});
    // The first Get of a sound with variants draws the first order.
    _nextVariant = _variantOrder.size();
    // A request above the cap is cut down to it: asking for 12 makes 8. A failed creation ends the
    // loop, as the missing clip or parent would fail the next one too.
    for (std::size_t i = 0; i < std::min(prewarmed, kMaxPlayers); ++i) {
        AudioSource* player = CreatePlayer();
        if (player == nullptr) break;
        player->gameObject()->SetActive(false);
        _pool.emplace_back(player);
    }
}

AudioPool::~AudioPool() = default;

AudioSource* AudioPool::Get() {
    const std::int64_t frame = Time::frameCount();
    // Without this check a second Get in the same frame could collect a player just handed out but
    // not yet started, and give it to two callers.
    if (_lastCheckFrame != frame) {
        _lastCheckFrame = frame;
        Recycle();
    }

    AudioSource* player = nullptr;
    // The player that finished last goes first, so the ones made in advance wait at the front.
    while (player == nullptr && !_pool.empty()) {
        player = _pool.back().Get();
        if (player != nullptr) {
            _inUse.splice(_inUse.end(), _pool, std::prev(_pool.end()));
        } else {
            // Destroyed from outside the pool; forget it.
            _pool.pop_back();
            --_playerCount;
        }
    }
    if (player == nullptr && _playerCount >= kMaxPlayers) {
        // Every player is busy: the oldest sound gives way to the new one.
        while (player == nullptr && !_inUse.empty()) {
            player = _inUse.front().Get();
            if (player != nullptr) {
                player->Stop();
                // Moving it to the back keeps the list in hand-out order, so the next takeover
                // picks a different player.
                _inUse.splice(_inUse.end(), _inUse, _inUse.begin());
            } else {
                // Dropping a destroyed player brings the count below the cap, so if none is left
                // alive the creation below may go ahead.
                _inUse.pop_front();
                --_playerCount;
            }
        }
    }
    if (player == nullptr) {
        player = CreatePlayer();
        if (player == nullptr) return nullptr;
        _inUse.emplace_back(player);
    }

    if (_clips.size() > 1) player->SetClip(NextClip());
    player->gameObject()->SetActive(true);
    return player;
}

void AudioPool::Recycle() {
    TweenManager* tweens = Engine::Current() != nullptr ? Engine::Current()->FindModule<TweenManager>() : nullptr;
    for (auto it = _inUse.begin(); it != _inUse.end();) {
        // Taken before the body runs: erase invalidates `it`, and splice carries it into the idle
        // list, where stepping on would walk the wrong list.
        auto next = std::next(it);
        AudioSource* player = it->Get();
        if (player == nullptr) {
            _inUse.erase(it);
            --_playerCount;
        } else if (!player->isPlaying()) {
            // A slow stop may still be fading a player that has ended; its next use must not
            // be faded with it.
            if (tweens != nullptr) tweens->Kill(player);
            player->gameObject()->SetActive(false);
            _pool.splice(_pool.end(), _inUse, it);
        }
        it = next;
    }
}

AudioSource* AudioPool::CreatePlayer() {
    if (_clips.empty() || _clips.front() == nullptr) {
        Log::Error("audio pool: no clip to play");
        return nullptr;
    }
    Transform* parent = _parentTransform.Get();
    if (parent == nullptr) {
        Log::Error("audio pool '{}': its parent object is gone, the sound is not played", _clips.front()->name());
        return nullptr;
    }
    const std::shared_ptr<const AudioClip>& clip = _clips.front();
    GameObject* go = GameObject::Create(clip->name(), parent);
    auto* player = go->AddComponent<AudioSource>();
    player->SetClip(clip);
    // Counted here, but the caller must still put the player into one of the two lists.
    ++_playerCount;
    return player;
}

// Walks the shuffled indices: with three clips in the order 2, 0, 1, the fourth call shuffles
// again. Needs at least one clip.
const std::shared_ptr<const AudioClip>& AudioPool::NextClip() {
    if (_nextVariant >= _variantOrder.size()) {
        ExtensionMethods::Shuffle(_variantOrder);
        _nextVariant = 0;
    }
    return _clips[_variantOrder[_nextVariant++]];
}

}  // namespace kestrel
