#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace kestrel {

class Component;

// What a script may read of a component: its type's short name ("Label", "BossRobotBehaviour")
// and the fields the type chooses to expose (a label's text, a button's interactable state, a
// slider's value, the animator's state, a figure's health and counters). Vectors are arrays
// [x, y, z]; every component has "enabled".
std::string ComponentTypeName(const Component& component);
nlohmann::ordered_json ComponentFields(const Component& component);

}  // namespace kestrel
