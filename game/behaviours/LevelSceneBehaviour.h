#pragma once

#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Template.h"

namespace kestrel {

class Transform;

// The only component of a level scene, which carries one level content template. When the
// scene starts, it hands the template to the GameManager, starts unloading its own scene and
// announces LevelSceneLoaded; the level controller instantiates the template from there.
class LevelSceneBehaviour final : public Behaviour {
public:
    // Named like its scene ("Level_7"). Set by the scene's builder.
    std::shared_ptr<const Template<Transform>> levelTemplate;

    void Start() override;
};

}  // namespace kestrel
