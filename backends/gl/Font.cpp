#include "backends/gl/Font.h"

#include <fstream>
#include <iterator>
#include <sstream>

#include <stb/stb_truetype.h>

namespace kestrel {

struct Font::Info {
    stbtt_fontinfo info;
};

Font::~Font() = default;

std::filesystem::path Font::Find(const std::string& fileName) {
#ifdef KESTREL_FONT_DIRS
    std::stringstream dirs(KESTREL_FONT_DIRS);
#else
    std::stringstream dirs("/usr/share/fonts/truetype/dejavu");
#endif
    std::string dir;
    while (std::getline(dirs, dir, ':')) {
        if (dir.empty()) continue;
        std::error_code ec;
        const std::filesystem::path candidate = std::filesystem::path(dir) / fileName;
        if (std::filesystem::is_regular_file(candidate, ec)) return candidate;
    }
    return {};
}

std::unique_ptr<Font> Font::Load(const std::filesystem::path& file, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot open font " + file.string();
        return nullptr;
    }
    std::unique_ptr<Font> font(new Font());
    font->data_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    font->info_ = std::make_unique<Info>();
    const int offset = font->data_.empty() ? -1 : stbtt_GetFontOffsetForIndex(font->data_.data(), 0);
    if (offset < 0 || !stbtt_InitFont(&font->info_->info, font->data_.data(), offset)) {
        error = "not a TrueType font: " + file.string();
        return nullptr;
    }
    font->scale_ = stbtt_ScaleForMappingEmToPixels(&font->info_->info, kBaseSize);
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&font->info_->info, &ascent, &descent, &gap);
    font->ascent_ = ascent * font->scale_;
    font->descent_ = descent * font->scale_;
    font->lineGap_ = gap * font->scale_;
    return font;
}

bool Font::HasGlyph(std::uint32_t codepoint) const {
    return stbtt_FindGlyphIndex(&info_->info, static_cast<int>(codepoint)) != 0;
}

float Font::Advance(std::uint32_t codepoint) const {
    int advance = 0, bearing = 0;
    stbtt_GetCodepointHMetrics(&info_->info, static_cast<int>(codepoint), &advance, &bearing);
    return advance * scale_;
}

float Font::Kerning(std::uint32_t left, std::uint32_t right) const {
    return stbtt_GetCodepointKernAdvance(&info_->info, static_cast<int>(left), static_cast<int>(right)) * scale_;
}

Font::GlyphBitmap Font::Render(std::uint32_t codepoint) const {
    GlyphBitmap out;
    int w = 0, h = 0, xoff = 0, yoff = 0;
    const float onEdge = 128.0f;
    unsigned char* sdf = stbtt_GetCodepointSDF(&info_->info, scale_, static_cast<int>(codepoint), kSdfPadding,
                                               static_cast<unsigned char>(onEdge), onEdge / kSdfPadding, &w, &h, &xoff,
                                               &yoff);
    if (sdf == nullptr) return out;
    out.width = w;
    out.height = h;
    out.offsetX = static_cast<float>(xoff);
    out.offsetY = static_cast<float>(-(yoff + h));
    out.sdf.resize(static_cast<std::size_t>(w) * h);
    for (int row = 0; row < h; ++row) {
        const unsigned char* src = sdf + static_cast<std::size_t>(h - 1 - row) * w;
        std::copy(src, src + w, out.sdf.begin() + static_cast<std::ptrdiff_t>(row) * w);
    }
    stbtt_FreeSDF(sdf, nullptr);
    return out;
}

}  // namespace kestrel
