#include "game/behaviours/game/level/ObstacleSawBehaviour.h"

#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace kestrel {

float ObstacleSawBehaviour::OffsetAt(float seconds) const {
    // There and back over two periods, as a triangle wave that starts at `phase`.
    const float u = phase + (period > 0.0f ? seconds / period : 0.0f);
    const float w = std::fmod(u, 2.0f);
    const float along = w <= 1.0f ? w : 2.0f - w;
    return travel * (along - 0.5f);
}

void ObstacleSawBehaviour::Start() {
    if (AudioSource* source = sfx.Get()) {
        source->SetLoop(true);
        source->Play();
    }
}

void ObstacleSawBehaviour::Update() {
    const float dt = Time::deltaTime();
    _time += dt;
    if (GameObject* b = blade.Get()) {
        Transform* t = b->transform();
        Vec3 p = t->localPosition();
        p.x = OffsetAt(_time);
        t->SetLocalPosition(p);
    }
    // The disc's own axis (y) lies along the track.
    if (GameObject* d = disc.Get()) d->transform()->Rotate(Vec3(0.0f, 360.0f * kTurnsPerSecond * dt, 0.0f));
}

}  // namespace kestrel
