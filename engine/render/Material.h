#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace kestrel {

// How the renderer dresses a surface beyond its colour. Figures (anything below a posed limb)
// get the figure look whatever their material says.
enum class SurfaceLook {
    Plain = 0,
    Figure = 1,  // toon bands, rim light and a dark outline
    Ground = 2,  // tiles with a faint grid and noise
    Curb = 3,    // stripes across the run, in the material's colour and white
    Hazard = 4,  // yellow and black warning stripes
    Coin = 5,    // spins about Y and bobs, with a glint
    Water = 6,   // a toned-down surface with soft wave bands
    Shiny = 7,   // a pick-up: rim light and a glint
};

// How a surface looks: shared by pointer between renderers, so changing a shared material
// changes every renderer that uses it (Renderer::material(i) gives a renderer its own copy).
// It is an engine object so that animations can target it and tell when it is gone.
class Material final : public Object {
public:
    static std::shared_ptr<Material> Create(std::string name = "Material", const Color& color = Colors::White);
    // A copy of every setting, named "<name> (Instance)".
    std::shared_ptr<Material> Clone() const;
    ~Material() override;

    const std::string& name() const override { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    // Alpha is the opacity of a transparent material.
    Color color() const { return color_; }
    void SetColor(const Color& color);
    // Added to the lit colour; black for none.
    Color emissionColor() const { return emission_; }
    void SetEmissionColor(const Color& color);
    // Drawn in its colour alone, without light or shadow.
    bool unlit() const { return unlit_; }
    void SetUnlit(bool value);
    // Blended over what is behind it by its alpha, after the opaque surfaces.
    bool transparent() const { return transparent_; }
    void SetTransparent(bool value);
    // A texture or sprite id the backend resolves; empty for a plain colour.
    const std::string& texture() const { return texture_; }
    void SetTexture(std::string id);

    SurfaceLook look() const { return look_; }
    void SetLook(SurfaceLook look);
    // A soft round shadow on the floor under each renderer using this material: its radius in
    // metres and how far below the renderer's origin the floor is. Radius 0: none.
    float blobShadowRadius() const { return blobRadius_; }
    float blobShadowDrop() const { return blobDrop_; }
    void SetBlobShadow(float radius, float drop);

    // Extra named values for special surfaces (the sky's gradient colours, for example).
    bool HasProperty(std::string_view name) const;
    Color colorProperty(std::string_view name, const Color& fallback = Colors::Black) const;
    void SetColorProperty(std::string_view name, const Color& value);
    float floatProperty(std::string_view name, float fallback = 0.0f) const;
    void SetFloatProperty(std::string_view name, float value);

    // Grows on every change, so a backend can tell when to refresh what it caches.
    std::uint64_t version() const { return version_; }

private:
    Material() = default;
    struct Property {
        std::string name;
        Color color{0.0f};
        float value = 0.0f;
        bool isColor = false;
    };
    Property* FindProperty(std::string_view name);
    const Property* FindProperty(std::string_view name) const;

    std::string name_;
    Color color_ = Colors::White;
    Color emission_ = Colors::Black;
    bool unlit_ = false;
    bool transparent_ = false;
    std::string texture_;
    SurfaceLook look_ = SurfaceLook::Plain;
    float blobRadius_ = 0.0f;
    float blobDrop_ = 0.0f;
    std::vector<Property> properties_;
    std::uint64_t version_ = 0;
};

}  // namespace kestrel
