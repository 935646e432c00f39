/*
 * Reads a font file into memory and turns its characters into metrics and signed distance field
 * bitmaps through stb_truetype. Find looks a file name up in a list of folders, Load reads and
 * parses the face, and the query methods then work from the parsed face and the scale fixed at
 * load time. Render chooses between two field builders: stb_truetype's own, and CubicSdf for
 * glyphs with cubic curves, which measures distances to the line segments that Flatten makes. Both
 * give rows from the top down, and Render flips them.
 */
#include "backends/gl/Font.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <vector>

#include <stb/stb_truetype.h>

namespace kestrel {

// stbtt_fontinfo keeps a pointer into the font's bytes instead of a copy, so data_ must stay alive
// and unchanged for as long as this is used.
struct Font::Info {
    stbtt_fontinfo info;
};

// Defined here because destroying the unique_ptr needs the complete Info type, which the header
// only declares.
Font::~Font() = default;

namespace {

struct Segment {
    float x0, y0, x1, y1;
};

bool HasCubics(const stbtt_vertex* verts, int count) {
    for (int i = 0; i < count; ++i) {
        if (verts[i].type == STBTT_vcubic) return true;
    }
    return false;
}

// The outline as line segments in pixels, y down, curves cut into short pieces.
std::vector<Segment> Flatten(const stbtt_vertex* verts, int count, float scale) {
    constexpr int kPieces = 8;
    std::vector<Segment> out;
    float x = 0.0f, y = 0.0f;
    for (int i = 0; i < count; ++i) {
        const stbtt_vertex& v = verts[i];
        // Font units have y up and bitmaps have y down, hence the minus sign.
        const float vx = v.x * scale, vy = -v.y * scale;
        if (v.type == STBTT_vline) {
            out.push_back({x, y, vx, vy});
        } else if (v.type == STBTT_vcurve || v.type == STBTT_vcubic) {
            const float cx = v.cx * scale, cy = -v.cy * scale;
            const float c1x = v.cx1 * scale, c1y = -v.cy1 * scale;
            float px = x, py = y;
            for (int k = 1; k <= kPieces; ++k) {
                // The curve is evaluated at eight even steps. At k = 4, t is 0.5, and a quadratic
                // weighs start, control and end point by 0.25, 0.5 and 0.25.
                const float t = static_cast<float>(k) / kPieces, u = 1.0f - t;
                float qx, qy;
                if (v.type == STBTT_vcurve) {
                    qx = u * u * x + 2.0f * u * t * cx + t * t * vx;
                    qy = u * u * y + 2.0f * u * t * cy + t * t * vy;
                } else {
                    qx = u * u * u * x + 3.0f * u * u * t * cx + 3.0f * u * t * t * c1x + t * t * t * vx;
                    qy = u * u * u * y + 3.0f * u * u * t * cy + 3.0f * u * t * t * c1y + t * t * t * vy;
                }
                out.push_back({px, py, qx, qy});
                px = qx;
                py = qy;
            }
        }
        // A move vertex adds no segment and only lands here, which starts the next contour at the
        // new point.
        x = vx;
        y = vy;
    }
    return out;
}

float DistanceToSegment(const Segment& s, float px, float py) {
    const float dx = s.x1 - s.x0, dy = s.y1 - s.y0;
    const float length2 = dx * dx + dy * dy;
    // A segment of zero length would divide by zero, so it is measured as the single point at its
    // start.
    float t = length2 > 0.0f ? ((px - s.x0) * dx + (py - s.y0) * dy) / length2 : 0.0f;
    t = std::clamp(t, 0.0f, 1.0f);
    const float ex = s.x0 + t * dx - px, ey = s.y0 + t * dy - py;
    return std::sqrt(ex * ex + ey * ey);
}

// The distance field of an outline made of cubic curves (OpenType CFF faces such as Noto Sans
// CJK), which stb_truetype's own field leaves out: the same layout and values as it gives,
// from the outline cut into lines, inside by the non-zero winding rule.
unsigned char* CubicSdf(const stbtt_fontinfo& info, int glyph, const stbtt_vertex* verts, int count, float scale,
                        int padding, float onEdge, float perPixel, int& w, int& h, int& xoff, int& yoff) {
    int ix0 = 0, iy0 = 0, ix1 = 0, iy1 = 0;
    stbtt_GetGlyphBitmapBox(&info, glyph, scale, scale, &ix0, &iy0, &ix1, &iy1);
    // A blank glyph has an empty box; null tells Render to return an empty bitmap.
    if (ix0 == ix1 || iy0 == iy1) return nullptr;
    ix0 -= padding;
    iy0 -= padding;
    ix1 += padding;
    iy1 += padding;
    w = ix1 - ix0;
    h = iy1 - iy0;
    xoff = ix0;
    yoff = iy0;
    const std::vector<Segment> segments = Flatten(verts, count, scale);
    auto* data = static_cast<unsigned char*>(std::malloc(static_cast<std::size_t>(w) * h));
    for (int y = iy0; y < iy1; ++y) {
        const float sy = static_cast<float>(y) + 0.5f;
        for (int x = ix0; x < ix1; ++x) {
            const float sx = static_cast<float>(x) + 0.5f;
            float nearest = 1.0e9f;
            int winding = 0;
            for (const Segment& s : segments) {
                // Counting one end as inside and the other as outside makes a vertex lying exactly
                // on the row count once for two segments that pass through it. Horizontal segments
                // fail the test, so the division below has a non-zero divisor.
                if ((s.y0 <= sy) != (s.y1 <= sy)) {
                    const float cross = s.x0 + (sy - s.y0) / (s.y1 - s.y0) * (s.x1 - s.x0);
                    if (cross > sx) winding += s.y1 > s.y0 ? 1 : -1;
                }
                nearest = std::min(nearest, DistanceToSegment(s, sx, sy));
            }
            const float signedDistance = winding != 0 ? nearest : -nearest;
            // With onEdge 128 and 6 pixels of padding, perPixel is about 21.3: a point 3 pixels
            // inside gives 192, one 6 pixels outside gives 0, and deep inside is held at 255.
            const float value = std::clamp(onEdge + signedDistance * perPixel, 0.0f, 255.0f);
            data[static_cast<std::size_t>(y - iy0) * w + (x - ix0)] = static_cast<unsigned char>(value);
        }
    }
    return data;
}

}  // namespace

std::filesystem::path Font::Find(const std::string& fileName) {
#ifdef KESTREL_FONT_DIRS
    std::stringstream dirs(KESTREL_FONT_DIRS);
#else
    std::stringstream dirs("/usr/share/fonts/truetype/dejavu");
#endif
    std::string dir;
    while (std::getline(dirs, dir, ':')) {
        // An empty entry would turn the candidate into a path relative to the working directory.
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
    // The constructor is private, so std::make_unique cannot reach it.
    std::unique_ptr<Font> font(new Font());
    font->data_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    font->info_ = std::make_unique<Info>();
    // An empty file is turned away before stb_truetype reads its header bytes; a negative offset
    // stands for both failures.
    const int offset = font->data_.empty() ? -1 : stbtt_GetFontOffsetForIndex(font->data_.data(), 0);
    if (offset < 0 || !stbtt_InitFont(&font->info_->info, font->data_.data(), offset)) {
        error = "not a TrueType font: " + file.string();
        return nullptr;
    }
    // Maps the em square to 48 pixels: in a face of 1000 units per em the scale is 0.048, and an
    // advance of 600 units becomes 28.8 pixels.
    font->scale_ = stbtt_ScaleForMappingEmToPixels(&font->info_->info, kBaseSize);
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&font->info_->info, &ascent, &descent, &gap);
    font->ascent_ = ascent * font->scale_;
    font->descent_ = descent * font->scale_;
    font->lineGap_ = gap * font->scale_;
    return font;
}

bool Font::HasGlyph(std::uint32_t codepoint) const {
    // Index 0 is the face's missing-glyph entry.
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
    // A character the face lacks maps to glyph 0, so the missing-glyph shape is drawn; callers
    // that want a fallback ask HasGlyph first.
    const int glyph = stbtt_FindGlyphIndex(&info_->info, static_cast<int>(codepoint));
    stbtt_vertex* verts = nullptr;
    const int count = stbtt_GetGlyphShape(&info_->info, glyph, &verts);
    unsigned char* sdf = nullptr;
    const bool cubic = HasCubics(verts, count);
    if (cubic) {
        sdf = CubicSdf(info_->info, glyph, verts, count, scale_, kSdfPadding, onEdge, onEdge / kSdfPadding, w, h, xoff,
                       yoff);
    } else {
        sdf = stbtt_GetGlyphSDF(&info_->info, scale_, glyph, kSdfPadding, static_cast<unsigned char>(onEdge),
                                onEdge / kSdfPadding, &w, &h, &xoff, &yoff);
    }
    stbtt_FreeShape(&info_->info, verts);
    if (sdf == nullptr) return out;
    out.width = w;
    out.height = h;
    out.offsetX = static_cast<float>(xoff);
    // yoff is the top row with y down. With yoff = -40 and h = 52 the bottom edge lies 12 pixels
    // below the baseline, so offsetY is -12.
    out.offsetY = static_cast<float>(-(yoff + h));
    out.sdf.resize(static_cast<std::size_t>(w) * h);
    for (int row = 0; row < h; ++row) {
        const unsigned char* src = sdf + static_cast<std::size_t>(h - 1 - row) * w;
        std::copy(src, src + w, out.sdf.begin() + static_cast<std::ptrdiff_t>(row) * w);
    }
    // The buffer goes back to the allocator it came from: CubicSdf uses malloc, while stb_truetype
    // frees its own.
    if (cubic) {
        std::free(sdf);
    } else {
        stbtt_FreeSDF(sdf, nullptr);
    }
    return out;
}

}  // namespace kestrel
