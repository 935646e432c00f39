#pragma once

#include <string>

#include "engine/core/Math.h"
#include "engine/render/Renderer.h"

namespace kestrel {

// A flat picture in the world (a flag on a name plate, a backdrop), facing -Z of its object
// like Mesh::Quad, tinted by its colour.
class SpriteRenderer final : public Renderer {
public:
    SpriteRenderer() = default;
    explicit SpriteRenderer(std::string sprite, const Color& color = Colors::White)
        : sprite_(std::move(sprite)), color_(color) {}

    // The sprite id the backend resolves; empty draws a plain rectangle of the colour.
    const std::string& sprite() const { return sprite_; }
    void SetSprite(std::string id) { sprite_ = std::move(id); }
    Color color() const { return color_; }
    void SetColor(const Color& color) { color_ = color; }
    // World size before the transform's scale.
    Vec2 size() const { return size_; }
    void SetSize(const Vec2& size) { size_ = size; }
    bool flipX() const { return flipX_; }
    void SetFlipX(bool value) { flipX_ = value; }
    bool flipY() const { return flipY_; }
    void SetFlipY(bool value) { flipY_ = value; }

    Bounds bounds() const override;
    // Sprite, colour, size and flips of `source` (the slots and flags go with CopyRendererSettings).
    void CopySpriteSettings(const SpriteRenderer& source);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::string sprite_;
    Color color_ = Colors::White;
    Vec2 size_{1.0f, 1.0f};
    bool flipX_ = false;
    bool flipY_ = false;
};

}  // namespace kestrel
