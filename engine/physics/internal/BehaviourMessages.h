#pragma once

#include <cstddef>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace kestrel::physics {

// Every Behaviour on the object, disabled ones too; stops if the object goes away meanwhile,
// so a handler may destroy anything.
template <class Fn>
void ForEachBehaviour(ObjectHandle gameObject, Fn&& fn) {
    for (std::size_t i = 0;; ++i) {
        auto* go = static_cast<GameObject*>(ObjectTable::Resolve(gameObject));
        if (go == nullptr || i >= go->componentCount()) return;
        Component* c = go->componentAt(i);
        if (c->IsBehaviour()) fn(static_cast<Behaviour*>(c));
    }
}

}  // namespace kestrel::physics
