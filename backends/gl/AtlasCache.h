#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include "backends/gl/Atlas.h"
#include "backends/gl/Font.h"
#include "engine/core/Math.h"
#include "engine/ui/SpriteRegistry.h"

namespace kestrel {

// What the UI and world passes sample: sprites rasterised on first use and glyphs, all in one
// Atlas. Bold text is set in the rounded display face (Fredoka SemiBold), plain text in DejaVu
// Sans; DejaVu Sans Bold stands in for the display face where it is missing or lacks a glyph,
// and Noto Sans CJK (read on first need) for the scripts none of them has. When the atlas runs full it is
// cleared; `overflowed()` then tells the caller to build its frame again.
class AtlasCache {
public:
    struct GlyphEntry {
        Vec4 uv{0.0f};
        // Quad corners relative to the pen at the base size, y up; zero size for blanks.
        Vec2 offset{0.0f};
        Vec2 size{0.0f};
        float advance = 0.0f;
    };
    struct SpriteEntry {
        Vec4 uv{0.0f};
        Vec2 nativeSize{100.0f};
        // Nine-slice borders in sprite pixels (left, bottom, right, top); zero to stretch.
        Vec4 border{0.0f};
        // The image's pixels for the left, bottom, right and top borders, as uv fractions.
        Vec4 borderUv{0.0f};
    };

    AtlasCache();
    ~AtlasCache();

    Atlas& atlas() { return atlas_; }
    bool hasFont() const { return faces_[kRegular] != nullptr; }
    // Metrics of the regular face at the base size (ascent, descent negative, line gap).
    float ascent() const;
    float descent() const;
    float lineGap() const;

    // Sprites are drawn at `scale` image pixels per sprite pixel; changing it (the window was
    // resized a lot) starts the atlas afresh.
    void BeginFrame(float spriteScale);
    // Null only when the atlas cannot hold it even when empty.
    const SpriteEntry* Sprite(const std::string& id);
    // A replacement glyph ('?') for code points the face lacks; null without a font.
    const GlyphEntry* Glyph(std::uint32_t codepoint, bool bold);
    float Kerning(std::uint32_t left, std::uint32_t right, bool bold);

    // The atlas was cleared since BeginFrame: entries handed out before are stale.
    bool overflowed() const { return overflowed_; }

private:
    struct CachedSprite {
        SpriteDesc desc;
        SpriteEntry entry;
    };
    bool Place(int width, int height, const std::uint8_t* rgba, Atlas::Region& region);
    void Clear();

    enum Face { kRegular, kBold, kDisplay, kCjk, kFaceCount };
    // The face that draws `codepoint`; kFaceCount when none has it.
    Face FaceFor(std::uint32_t codepoint, bool bold);
    const Font* face(Face f) const { return f < kFaceCount ? faces_[f].get() : nullptr; }

    Atlas atlas_;
    std::unique_ptr<Font> faces_[kFaceCount];
    bool cjkTried_ = false;
    std::unordered_map<std::string, CachedSprite> sprites_;
    std::unordered_map<std::uint64_t, GlyphEntry> glyphs_;
    float spriteScale_ = 1.0f;
    bool overflowed_ = false;
};

}  // namespace kestrel
