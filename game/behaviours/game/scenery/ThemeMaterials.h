#pragma once

#include <memory>
#include <string>

#include "game/configs/MaterialConfig.h"

namespace kestrel {

class Material;

// Render materials made from the content files' material records.
class ThemeMaterials {
public:
    static std::shared_ptr<Material> Make(const MaterialConfig& config, const std::string& name);
    // A sky: the record's colour at the zenith, its horizon and ground colours below, carried
    // as the gradient properties the render settings read.
    static std::shared_ptr<Material> MakeSky(const MaterialConfig& config, const std::string& name);
};

}  // namespace kestrel
