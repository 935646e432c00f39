/*
 * Looks up sprites by id and glyphs by code point and, on a miss, rasterises them, places the
 * image in the shared atlas and caches its texture coordinates and metrics. Sprite() and Glyph()
 * both store through Place(), which empties the atlas and both maps when there is no room, so one
 * call can invalidate the entries returned by earlier ones. A caller therefore starts with
 * BeginFrame(), gathers its entries and checks overflowed() before relying on them. FaceFor()
 * settles which font draws a character, for glyphs and kerning alike.
 */
#include "backends/gl/AtlasCache.h"

#include <cmath>

#include "backends/gl/SpriteRasterizer.h"
#include "engine/core/Log.h"

namespace kestrel {

AtlasCache::AtlasCache() {
    std::string error;
    const auto regular = Font::Find("DejaVuSans.ttf");
    if (!regular.empty()) faces_[kRegular] = Font::Load(regular, error);
    // Glyph() and Kerning() give up when the regular face is missing, so the constructor stops
    // here rather than load faces that would go unused.
    if (faces_[kRegular] == nullptr) {
        Log::Warning("render: DejaVu Sans not found ({}); labels are not drawn",
                     error.empty() ? "install fonts-dejavu-core" : error);
        return;
    }
    const auto bold = Font::Find("DejaVuSans-Bold.ttf");
    if (!bold.empty()) faces_[kBold] = Font::Load(bold, error);
    const auto display = Font::Find("Fredoka_600SemiBold.ttf");
    if (!display.empty()) faces_[kDisplay] = Font::Load(display, error);
    if (faces_[kDisplay] == nullptr) {
        Log::Info(
            "render: the display face Fredoka is not installed (make deps); bold text is set in DejaVu Sans Bold");
    }
}

AtlasCache::Face AtlasCache::FaceFor(std::uint32_t codepoint, bool bold) {
    const Face order[] = {bold ? kDisplay : kRegular, bold ? kBold : kRegular, kRegular};
    for (Face f : order) {
        if (faces_[f] && faces_[f]->HasGlyph(codepoint)) return f;
    }
    if (codepoint >= 0x1100 && !cjkTried_) {
        // Set before the search, so a missing font is looked for and warned about once and not
        // again for each character.
        cjkTried_ = true;
        std::string error;
        for (const char* file : {"NotoSansCJK-Regular.ttc", "NotoSansCJKjp-Regular.otf", "NotoSansCJK-Bold.ttc"}) {
            const auto path = Font::Find(file);
            if (!path.empty() && (faces_[kCjk] = Font::Load(path, error)) != nullptr) break;
        }
        if (faces_[kCjk] == nullptr)
            Log::Warning("render: Noto Sans CJK not found (install fonts-noto-cjk); CJK text shows as '?'");
    }
    if (faces_[kCjk] && faces_[kCjk]->HasGlyph(codepoint)) return kCjk;
    return kFaceCount;
}

AtlasCache::~AtlasCache() = default;

float AtlasCache::ascent() const { return faces_[kRegular] ? faces_[kRegular]->ascent() : Font::kBaseSize * 0.8f; }
float AtlasCache::descent() const { return faces_[kRegular] ? faces_[kRegular]->descent() : -Font::kBaseSize * 0.2f; }
float AtlasCache::lineGap() const { return faces_[kRegular] ? faces_[kRegular]->lineGap() : 0.0f; }

void AtlasCache::BeginFrame(float spriteScale) {
    overflowed_ = false;
    // The comparison is with the scale last applied, so small drifts add up until they pass the
    // threshold. Clear() leaves overflowed_ alone: a new scale is not reported as an overflow.
    if (std::fabs(spriteScale - spriteScale_) > 1e-3f) {
        spriteScale_ = spriteScale;
        Clear();
    }
}

void AtlasCache::Clear() {
    atlas_.Reset();
    sprites_.clear();
    glyphs_.clear();
}

bool AtlasCache::Place(int width, int height, const std::uint8_t* rgba, Atlas::Region& region) {
    if (!atlas_.Allocate(width, height, region)) {
        Clear();
        overflowed_ = true;
        // A second failure means the image does not fit even an empty atlas; the earlier entries
        // are gone all the same.
        if (!atlas_.Allocate(width, height, region)) return false;
    }
    atlas_.Write(region, rgba);
    return true;
}

const AtlasCache::SpriteEntry* AtlasCache::Sprite(const std::string& id) {
    const SpriteDesc& desc = SpriteRegistry::Current().Get(id);
    auto it = sprites_.find(id);
    if (it != sprites_.end() && SpriteRasterizer::SameLook(it->second.desc, desc)) {
        it->second.entry.border = SpriteRasterizer::SliceBorder(desc);
        return &it->second.entry;
    }
    const SpriteImage image = SpriteRasterizer::Rasterize(desc, spriteScale_);
    Atlas::Region region;
    if (!Place(image.width, image.height, image.rgba.data(), region)) return nullptr;
    CachedSprite cached;
    cached.desc = desc;
    cached.entry.uv = atlas_.Uv(region);
    cached.entry.nativeSize = glm::max(desc.nativeSize, Vec2(1e-3f));
    cached.entry.border = SpriteRasterizer::SliceBorder(desc);
    const Vec4 b = cached.entry.border;
    const Vec2 n = cached.entry.nativeSize;
    // Left and right are divided by the width, bottom and top by the height: a left border of 20
    // on a sprite 100 wide gives 0.2.
    cached.entry.borderUv = Vec4(b.x / n.x, b.y / n.y, b.z / n.x, b.w / n.y);
    // Place() may have emptied sprites_, so `it` must not be used here. After a change of look
    // this replaces the old entry, whose rectangle stays taken until the next Clear().
    auto [at, inserted] = sprites_.insert_or_assign(id, std::move(cached));
    return &at->second.entry;
}

const AtlasCache::GlyphEntry* AtlasCache::Glyph(std::uint32_t codepoint, bool bold) {
    if (faces_[kRegular] == nullptr) return nullptr;
    Face f = FaceFor(codepoint, bold);
    if (f == kFaceCount) {
        // Blanks keep their own code point, so a face without them does not show '?' in their
        // place.
        if (codepoint != ' ' && codepoint != '\t') codepoint = '?';
        f = FaceFor(codepoint, bold);
        if (f == kFaceCount) f = kRegular;
    }
    const Font* face = faces_[f].get();
    // The face sits above the low 32 bits, so the same character in two faces gets two entries,
    // while bold and plain text that end up in the same face share one.
    const std::uint64_t key = (static_cast<std::uint64_t>(f) << 32) | codepoint;
    if (auto it = glyphs_.find(key); it != glyphs_.end()) return &it->second;
    GlyphEntry entry;
    entry.advance = face->Advance(codepoint);
    const Font::GlyphBitmap bitmap = face->Render(codepoint);
    if (bitmap.width > 0 && bitmap.height > 0) {
        std::vector<std::uint8_t> rgba(static_cast<std::size_t>(bitmap.width) * bitmap.height * 4);
        for (std::size_t i = 0; i < bitmap.sdf.size(); ++i) {
            rgba[i * 4 + 0] = 255;
            rgba[i * 4 + 1] = 255;
            rgba[i * 4 + 2] = 255;
            rgba[i * 4 + 3] = bitmap.sdf[i];
        }
        Atlas::Region region;
        if (!Place(bitmap.width, bitmap.height, rgba.data(), region)) return nullptr;
        entry.uv = atlas_.Uv(region);
        entry.offset = Vec2(bitmap.offsetX, bitmap.offsetY);
        entry.size = Vec2(static_cast<float>(bitmap.width), static_cast<float>(bitmap.height));
    }
    return &glyphs_.emplace(key, entry).first->second;
}

float AtlasCache::Kerning(std::uint32_t left, std::uint32_t right, bool bold) {
    if (faces_[kRegular] == nullptr) return 0.0f;
    const Face f = FaceFor(left, bold);
    // Pairs across two faces have no kerning.
    if (f == kFaceCount || FaceFor(right, bold) != f) return 0.0f;
    return faces_[f]->Kerning(left, right);
}

}  // namespace kestrel
