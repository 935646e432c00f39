#pragma once

#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"

namespace kestrel {

class GameObject;
class Material;
class Transform;
struct ColorThemeConfig;

// The scenery around a level: one of four groups (water, mountains with pines, sand with
// palms, city with skyscrapers) is switched on and painted with the colour theme, and the
// level's ground pieces get the theme's platform material.
class BackgroundBehaviour final : public Behaviour {
public:
    // Palms stand this far to the side of a straight ground piece, in metres.
    static constexpr float kPalmMinOffset = 6.5f;
    static constexpr float kPalmMaxOffset = 11.0f;
    // Ground pieces are stepped apart by this much per piece, in metres.
    static constexpr float kZFightingStep = 0.001f;

    // The four scenery groups, children of this object.
    Ref<GameObject> water;
    Ref<GameObject> mountains;
    Ref<GameObject> sand;
    Ref<GameObject> city;
    // A palm placed beside the straight ground pieces of sand levels.
    Template<Transform> palmTemplate;

    // Dresses the level with a theme: shows this object and the theme's scenery group, paints
    // it, and paints the active ground pieces of `levelContent` (null or inactive: none).
    void SetBackground(const ColorThemeConfig& config, GameObject* levelContent);
    // Hides the whole background (the PvP arena brings its own).
    void HideBackground();

    // Orders the pieces by z and lowers the i-th by i x kZFightingStep from where it is, so
    // overlapping pieces never share a height. Each call lowers them again.
    static void FixZFighting(std::vector<Transform*> grounds);

    // The palms placed by the last sand dressing (destroyed when the level is dressed again).
    const std::vector<Ref<Transform>>& palms() const { return _palms; }

private:
    static std::vector<Transform*> CollectGrounds(GameObject* levelContent);
    static void PaintGrounds(GameObject* levelContent, const std::shared_ptr<Material>& material);
    void ShowOnly(GameObject* group);
    void PlacePalms(std::vector<Transform*> grounds);
    void ClearPalms();
    template <class Marker>
    void Paint(const std::shared_ptr<Material>& slot0, const std::shared_ptr<Material>& slot1);

    std::vector<Ref<Transform>> _palms;
};

}  // namespace kestrel
