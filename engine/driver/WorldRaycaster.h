#pragma once

namespace kestrel {

class Engine;

// Lets the UI's pointer routing reach 3D objects: a ray from the main camera through the
// pointer, against every collider (triggers included) outside the IgnoreRaycast layer, names
// the nearest object hit. Installed by the driver and by the window app; without a main camera
// nothing is hit.
void InstallWorldRaycaster(Engine& engine);

}  // namespace kestrel
