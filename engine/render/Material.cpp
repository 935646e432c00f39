/*
 * Holds the settings of a surface and counts their changes. Each setter that alters the look
 * raises the version, even when the new value equals the old one, so that whoever caches the
 * material can compare numbers instead of fields. Named properties live in a small list searched
 * from the front, and each entry is either a colour or a float at a time.
 */
#include "engine/render/Material.h"

namespace kestrel {

std::shared_ptr<Material> Material::Create(std::string name, const Color& color) {
    std::shared_ptr<Material> m(new Material());
    m->name_ = std::move(name);
    m->color_ = color;
    return m;
}

Material::~Material() = default;

// The fields are copied one by one, so a new setting must be added here as well or clones lose it.
// The version is not copied: a clone starts again at 0.
std::shared_ptr<Material> Material::Clone() const {
    std::shared_ptr<Material> m(new Material());
    m->name_ = name_ + " (Instance)";
    m->color_ = color_;
    m->emission_ = emission_;
    m->unlit_ = unlit_;
    m->transparent_ = transparent_;
    m->texture_ = texture_;
    m->look_ = look_;
    m->blobRadius_ = blobRadius_;
    m->blobDrop_ = blobDrop_;
    m->properties_ = properties_;
    return m;
}

void Material::SetColor(const Color& color) {
    color_ = color;
    ++version_;
}

void Material::SetEmissionColor(const Color& color) {
    emission_ = color;
    ++version_;
}

void Material::SetLook(SurfaceLook look) {
    look_ = look;
    ++version_;
}

void Material::SetBlobShadow(float radius, float drop) {
    // Written as a test for greater than zero so that a NaN radius also ends up as 0, meaning no
    // shadow.
    blobRadius_ = radius > 0.0f ? radius : 0.0f;
    blobDrop_ = drop;
    ++version_;
}

void Material::SetUnlit(bool value) {
    unlit_ = value;
    ++version_;
}

void Material::SetTransparent(bool value) {
    transparent_ = value;
    ++version_;
}

void Material::SetTexture(std::string id) {
    texture_ = std::move(id);
    ++version_;
}

// The pointer leads into the vector, so it holds only until the next property is added.
Material::Property* Material::FindProperty(std::string_view name) {
    for (Property& p : properties_) {
        if (p.name == name) return &p;
    }
    return nullptr;
}

const Material::Property* Material::FindProperty(std::string_view name) const {
    for (const Property& p : properties_) {
        if (p.name == name) return &p;
    }
    return nullptr;
}

bool Material::HasProperty(std::string_view name) const { return FindProperty(name) != nullptr; }

Color Material::colorProperty(std::string_view name, const Color& fallback) const {
    const Property* p = FindProperty(name);
    return p && p->isColor ? p->color : fallback;
}

// Setting a colour on a name that held a float turns the entry into a colour: floatProperty then
// returns its fallback for that name, while HasProperty stays true.
void Material::SetColorProperty(std::string_view name, const Color& value) {
    Property* p = FindProperty(name);
    if (p == nullptr) p = &properties_.emplace_back(Property{std::string(name)});
    p->isColor = true;
    p->color = value;
    ++version_;
}

float Material::floatProperty(std::string_view name, float fallback) const {
    const Property* p = FindProperty(name);
    return p && !p->isColor ? p->value : fallback;
}

void Material::SetFloatProperty(std::string_view name, float value) {
    Property* p = FindProperty(name);
    if (p == nullptr) p = &properties_.emplace_back(Property{std::string(name)});
    p->isColor = false;
    p->value = value;
    ++version_;
}

}  // namespace kestrel
