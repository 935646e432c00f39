#pragma once

#include <vector>

#include "backends/gl/QuadBatch.h"
#include "engine/core/Math.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UIRegistry.h"

namespace kestrel {

class AtlasCache;
class Canvas;
class Image;
class Label;

// Turns the UI model into quads: every enabled canvas in draw order, each graphic with its
// canvas-group alpha and scroll-view clip. Screen-space canvases come out in framebuffer
// pixels; world-space canvases in world units, for the 3D pass.
class UiBatcher {
public:
    explicit UiBatcher(AtlasCache& cache) : cache_(cache) {}

    // Appends the screen-space canvases to `screen` and the world-space ones to `world`.
    // Returns false when the atlas overflowed on the way (the caller builds the frame again).
    bool Build(QuadBatch& screen, QuadBatch& world);

    // One element; `clip` in framebuffer pixels (QuadBatch::kNoClip for none).
    void AddImage(const Image& image, float alpha, const Vec4& clip, QuadBatch& out);
    void AddLabel(const Label& label, float alpha, const Vec4& clip, QuadBatch& out);

    // Text in framebuffer pixels with a backing box (the frame-time overlay).
    void AddOverlayText(const std::string& text, const Vec2& topLeft, float fontSize, QuadBatch& out);

private:
    void AddCanvas(Canvas* canvas, bool worldSpace, QuadBatch& out);
    void AddSliced(const Mat4& m, const UIRect& r, const Vec4& uv, const Vec4& borderUv, Vec4 border,
                   const Color& color, const Vec4& clip, QuadBatch& out);
    void AddFilled(const Image& image, const Mat4& m, const UIRect& r, const Vec4& uv, const Color& color,
                   const Vec4& clip, QuadBatch& out);

    AtlasCache& cache_;
    std::vector<UIElement> elements_;
};

}  // namespace kestrel
