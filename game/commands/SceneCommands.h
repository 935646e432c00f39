#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace kestrel {

class Driver;
class GameObject;
class ScriptRunner;

// Script commands that act on the scene the way a player's finger does:
//   tap PATH                      press and release on an active object (UI or 3D)
//   drag PATH DX DY SECONDS       press on it, move by (DX, DY) reference pixels, release
//   joystick DX DY SECONDS        hold the on-screen stick deflected by (DX, DY), each -1..1
//   release                       lift the finger from the stick
//   dump scene                    the active objects of every loaded scene, indented by depth
//   expect active PATH            the object exists and is active in the hierarchy
//   expect inactive PATH          the object exists and is not active in the hierarchy
// PATH is an object name or a slash path from a scene root ("Lobby/MainButtons/ShopButton").
void RegisterSceneCommands(ScriptRunner& runner, Driver& driver);

// Every object that PATH names, active or not, in scene order.
std::vector<GameObject*> FindAllByPath(const std::string& nameOrPath);
// The active object tree, one object a line, two spaces per level.
void DumpActiveScene(std::ostream& out);

}  // namespace kestrel
