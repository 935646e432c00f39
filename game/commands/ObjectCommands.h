#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace kestrel {

class Driver;
class GameObject;
class ScriptRunner;

// Script commands that read objects by path (see the README's script table):
//   expect text PATH ==|!=|contains "VALUE"     the visible text of the label on or under PATH
//   expect interactable PATH, expect noninteractable PATH
//   expect missing PATH                         no object of that path, active or not
//   expect count PATH OP N                      active children
//   dump object PATH                            one JSON line: transform, state, components
//   expect PATH.Component.field[.x|.y|.z] OP VALUE
void RegisterObjectCommands(ScriptRunner& runner, Driver& driver);

// The JSON line of `dump object`.
nlohmann::ordered_json DescribeObject(const GameObject& object);

}  // namespace kestrel
