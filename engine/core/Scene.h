#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace kestrel {

class GameObject;

// A loaded scene: owns its root objects.
class Scene final : public Object {
public:
    Scene(std::string name, int buildIndex);
    ~Scene() override;

    const std::string& name() const override { return name_; }
    int buildIndex() const { return buildIndex_; }
    bool isLoaded() const { return loaded_; }
    std::size_t rootCount() const { return roots_.size(); }
    GameObject* rootAt(std::size_t i) const { return roots_[i].get(); }
    std::vector<GameObject*> GetRootGameObjects() const;
    // Roots a loaded scene has room for beyond what it was built with.
    static constexpr std::size_t kRootsMadeInPlay = 128;

private:
    friend class GameObject;
    friend class SceneSystem;
    friend class Engine;
    friend class Transform;
    std::string name_;
    int buildIndex_;
    bool loaded_ = false;
    std::vector<std::unique_ptr<GameObject>> roots_;
};

}  // namespace kestrel
