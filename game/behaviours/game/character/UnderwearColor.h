#pragma once

#include <string>

namespace kestrel {

class SkinnedMeshRenderer;
class TorsoBehaviour;

// The underwear colour that goes with a body item: most bodies take it from one of their
// torso's materials, three bring their own. A torso without materials leaves it as it was.
// Shared by the character and every mannequin that wears suits.
void ApplyUnderwearColor(SkinnedMeshRenderer* body, const std::string& itemId, TorsoBehaviour* torso);

}  // namespace kestrel
