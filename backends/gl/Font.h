#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace kestrel {

// A TrueType face read with stb_truetype. Glyphs come out as signed distance fields at a base
// size, so one atlas entry draws sharp text at any size. Sizes are in pixels per em.
class Font {
public:
    static constexpr float kBaseSize = 48.0f;
    static constexpr int kSdfPadding = 6;

    // Null, with the reason in `error`, when the file cannot be read or is not a font.
    static std::unique_ptr<Font> Load(const std::filesystem::path& file, std::string& error);
    // The first folder of KESTREL_FONT_DIRS that holds `fileName`; empty when none does.
    static std::filesystem::path Find(const std::string& fileName);
    ~Font();

    // At the base size; descent is negative, as stb_truetype gives it.
    float ascent() const { return ascent_; }
    float descent() const { return descent_; }
    float lineGap() const { return lineGap_; }

    bool HasGlyph(std::uint32_t codepoint) const;
    float Advance(std::uint32_t codepoint) const;
    float Kerning(std::uint32_t left, std::uint32_t right) const;

    // The distance field of a glyph at the base size: one byte per pixel, 128 on the outline,
    // rows from the bottom up. (offsetX, offsetY) is the bitmap's bottom-left corner relative
    // to the pen on the baseline, y up. Empty for blank glyphs such as the space.
    struct GlyphBitmap {
        int width = 0;
        int height = 0;
        float offsetX = 0.0f;
        float offsetY = 0.0f;
        std::vector<std::uint8_t> sdf;
    };
    GlyphBitmap Render(std::uint32_t codepoint) const;

private:
    Font() = default;
    struct Info;
    std::vector<unsigned char> data_;
    std::unique_ptr<Info> info_;
    float scale_ = 1.0f;
    float ascent_ = 0.0f;
    float descent_ = 0.0f;
    float lineGap_ = 0.0f;
};

}  // namespace kestrel
