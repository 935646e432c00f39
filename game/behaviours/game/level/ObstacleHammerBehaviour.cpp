/*
 * Drives the pivot's angle from accumulated time through a sine, and compares each frame's angle
 * with the last to find the moment the head passes the bottom.
 */
#include "game/behaviours/game/level/ObstacleHammerBehaviour.h"

#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/managers/GameContext.h"
#include "game/managers/PlayerDataManager.h"

namespace kestrel {

float ObstacleHammerBehaviour::AngleAt(float seconds) const {
    const float cycle = period > 0.0f ? seconds / period : 0.0f;
    // With swingAngle 30, period 2 and phase 0 the angle is 0 at 0 s, 30 at 1 s, 0 at 2 s and -30
    // at 3 s.
    return swingAngle * std::sin(2.0f * Mathf::PI * phase + Mathf::PI * cycle);
}

void ObstacleHammerBehaviour::Update() {
    if (!_swinging) {
        _swinging = true;
        // Seeded from the starting angle, so the first frame is compared with the real start and
        // not with zero.
        _lastAngle = AngleAt(0.0f);
    }
    _time += Time::deltaTime();
    const float angle = AngleAt(_time);
    if (GameObject* p = pivot.Get()) p->transform()->SetLocalEulerAngles(Vec3(0.0f, 0.0f, angle));
    // The head at the bottom of its arc, crossing the lane.
    if ((_lastAngle < 0.0f && angle >= 0.0f) || (_lastAngle > 0.0f && angle <= 0.0f)) HitEvent();
    _lastAngle = angle;
}

void ObstacleHammerBehaviour::HitEvent() {
    GameContext* game = GameContext::Find();
    if (game == nullptr || !GameContext::Current().PlayerData().SoundEnabled()) return;
    if (AudioSource* source = sfx.Get()) source->Play();
}

}  // namespace kestrel
