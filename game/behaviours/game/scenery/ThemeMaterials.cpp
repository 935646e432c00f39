/*
 * Turns material records into new render materials, one per call. A sky is first built as an
 * ordinary material and then given its three gradient colours.
 */
#include "game/behaviours/game/scenery/ThemeMaterials.h"

#include "engine/render/Material.h"
#include "engine/render/RenderSettings.h"

namespace kestrel {

std::shared_ptr<Material> ThemeMaterials::Make(const MaterialConfig& config, const std::string& name) {
    auto material = Material::Create(name, config.color);
    material->SetEmissionColor(config.emission);
    material->SetUnlit(config.unlit);
    return material;
}

std::shared_ptr<Material> ThemeMaterials::MakeSky(const MaterialConfig& config, const std::string& name) {
    auto material = Make(config, name);
    // The record's main colour serves twice in a sky: as the base colour set by Make and as the
    // top of the gradient.
    material->SetColorProperty(RenderSettings::kSkyTopProperty, config.color);
    material->SetColorProperty(RenderSettings::kSkyHorizonProperty, config.horizonColor);
    material->SetColorProperty(RenderSettings::kSkyBottomProperty, config.groundColor);
    return material;
}

}  // namespace kestrel
