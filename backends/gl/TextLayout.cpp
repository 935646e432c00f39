/*
 * Turns styled text runs into positioned glyph quads. Layout decodes the runs into one list of
 * Char, lets BreakLines split it, at several trial sizes when best fit is on, and then places the
 * lines from the top down. BreakLines writes the advances for its scale into that shared list, so
 * the last measuring before placement has to use the final scale. Glyph metrics come from the
 * AtlasCache in units of Font::kBaseSize and are scaled to each character's size.
 */
#include "backends/gl/TextLayout.h"

#include <algorithm>
#include <cmath>

#include "backends/gl/AtlasCache.h"
#include "backends/gl/Font.h"

namespace kestrel {

namespace {

// Sideways shift per unit of height above the baseline: 20 units up moves 4 to the right.
constexpr float kItalicSlant = 0.2f;

// One decoded character with its run's style resolved. size is the value before the best-fit
// scale, and run picks the colour.
struct Char {
    std::uint32_t codepoint = 0;
    int run = 0;
    float size = 0.0f;
    bool bold = false;
    bool italic = false;
    float advance = 0.0f;  // filled per layout pass
};

// Indices into the shared character list. size is the tallest character's size after scaling, from
// which Layout derives the line's height.
struct Line {
    std::size_t begin = 0, end = 0;  // [begin, end) of the chars, trailing spaces excluded
    float width = 0.0f;
    float size = 0.0f;
};

// The ideographic space U+3000 is not counted here; BreaksBefore handles it as a glyph a line may
// start with.
bool IsSpace(std::uint32_t c) { return c == ' ' || c == '\t'; }

// Opening brackets stay with what follows them.
bool OpensPhrase(std::uint32_t c) { return c == 0x300C || c == 0x300E || c == 0x3010 || c == 0xFF08; }

// Chinese and Japanese set no spaces between words: a line may break before any ideograph or
// kana, except before the marks that close a phrase.
bool BreaksBefore(std::uint32_t c) {
    const bool cjk = (c >= 0x3040 && c <= 0x30FF) || (c >= 0x3400 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) ||
                     (c >= 0x3000 && c <= 0x303F) || (c >= 0xFF00 && c <= 0xFFEF);
    if (!cjk) return false;
    switch (c) {
        // Closing punctuation, the middle dot, the long-vowel mark and small kana, which should
        // not begin a line.
        case 0x3001:
        case 0x3002:
        case 0x300D:
        case 0x300F:
        case 0x3011:
        case 0x30FC:
        case 0x30FB:
        case 0xFF01:
        case 0xFF09:
        case 0xFF0C:
        case 0xFF0E:
        case 0xFF1A:
        case 0xFF1B:
        case 0xFF1F:
        case 0x3041:
        case 0x3043:
        case 0x3045:
        case 0x3047:
        case 0x3049:
        case 0x3063:
        case 0x3083:
        case 0x3085:
        case 0x3087:
        case 0x30A1:
        case 0x30A3:
        case 0x30A5:
        case 0x30A7:
        case 0x30A9:
        case 0x30C3:
        case 0x30E3:
        case 0x30E5:
        case 0x30E7: return false;
        default: return true;
    }
}

float Advance(AtlasCache& cache, const Char& c, float scale) {
    if (c.codepoint == '\n') return 0.0f;
    const AtlasCache::GlyphEntry* g = cache.Glyph(c.codepoint, c.bold);
    // A character without a glyph still takes half its size, so the text after it keeps its place:
    // size 40 at scale 0.5 leaves 10.
    return g ? g->advance * c.size * scale / Font::kBaseSize : c.size * scale * 0.5f;
}

// Breaks the chars into lines for one size factor.
std::vector<Line> BreakLines(std::vector<Char>& chars, float scale, float maxWidth, bool wrap, AtlasCache& cache,
                             float defaultSize) {
    for (std::size_t i = 0; i < chars.size(); ++i) {
        Char& c = chars[i];
        c.advance = Advance(cache, c, scale);
        // Kerning is added to the left character, and only when both share weight and size, since
        // the pair value is looked up for one weight and scaled by one size.
        if (i + 1 < chars.size() && chars[i + 1].bold == c.bold && chars[i + 1].size == c.size) {
            c.advance += cache.Kerning(c.codepoint, chars[i + 1].codepoint, c.bold) * c.size * scale / Font::kBaseSize;
        }
    }
    std::vector<Line> lines;
    std::size_t start = 0;
    // The <= lets text that ends in '\n' produce a last empty line: "a\n" gives the lines [0, 1)
    // and [2, 2).
    while (start <= chars.size()) {
        Line line;
        line.begin = start;
        float width = 0.0f;
        std::size_t i = start;
        std::size_t lastBreak = std::string::npos;   // index of a space that may end the line
        std::size_t glyphBreak = std::string::npos;  // index of a glyph the next line may start with
        bool forced = false;
        bool beforeGlyph = false;
        for (; i < chars.size(); ++i) {
            const Char& c = chars[i];
            if (c.codepoint == '\n') {
                forced = true;
                break;
            }
            if (IsSpace(c.codepoint)) lastBreak = i;
            if (i > start && BreaksBefore(c.codepoint) && !OpensPhrase(chars[i - 1].codepoint)) glyphBreak = i;
            const float next = width + c.advance;
            // Spaces do not trigger a wrap and may hang past the edge. The 0.01 keeps rounding
            // from wrapping text that exactly fits.
            if (wrap && !IsSpace(c.codepoint) && next > maxWidth + 0.01f) {
                // A space at the very start of the line is no use as a break, as it would leave an
                // empty line.
                const bool atSpace = lastBreak != std::string::npos && lastBreak > start;
                const bool atGlyph = glyphBreak != std::string::npos;
                // The later of the two places wins, so the line holds as much as it can. With
                // neither, the loop goes on and the word overflows whole.
                if (atGlyph && (!atSpace || glyphBreak > lastBreak)) {
                    // Steps back to the break; the characters after it are scanned again for the
                    // next line.
                    i = glyphBreak;
                    beforeGlyph = true;
                    break;
                }
                if (atSpace) {
                    i = lastBreak;
                    break;
                }
            }
            width = next;
        }
        line.end = i;
        // Spaces at a wrap point belong to neither line.
        std::size_t trimmed = line.end;
        while (trimmed > line.begin && IsSpace(chars[trimmed - 1].codepoint)) --trimmed;
        line.end = trimmed;
        // Summed afresh, because width may include characters handed to the next line and trailing
        // spaces that were trimmed.
        line.width = 0.0f;
        line.size = 0.0f;
        for (std::size_t k = line.begin; k < line.end; ++k) {
            line.width += chars[k].advance;
            line.size = std::max(line.size, chars[k].size * scale);
        }
        // An empty line has no character to take a size from, so it gets the default and still has
        // height.
        if (line.size == 0.0f) line.size = defaultSize * scale;
        lines.push_back(line);
        if (i >= chars.size()) break;
        // A space or '\n' is consumed by the break, while a glyph break has to keep its glyph for
        // the next line.
        start = beforeGlyph ? i : i + 1;
        // Spaces after an explicit '\n' stay as indentation; those after a wrap are dropped.
        if (!forced) {
            while (start < chars.size() && IsSpace(chars[start].codepoint)) ++start;
        }
        if (start == chars.size() && !forced) break;
    }
    return lines;
}

}  // namespace

// pos must be inside the text. A broken sequence consumes one byte, so decoding resumes at the
// next byte and a caller's loop still moves forward.
std::uint32_t TextLayout::NextCodepoint(std::string_view text, std::size_t& pos) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char b0 = byte(pos);
    int length = 1;
    std::uint32_t cp = b0;
    if (b0 >= 0xF0 && b0 < 0xF8) {
        length = 4;
        cp = b0 & 0x07;
    } else if (b0 >= 0xE0) {
        length = 3;
        cp = b0 & 0x0F;
    } else if (b0 >= 0xC2 && b0 < 0xE0) {
        length = 2;
        cp = b0 & 0x1F;
    } else if (b0 >= 0x80) {
        ++pos;
        return 0xFFFD;
    }
    if (length > 1) {
        // The text ends before the sequence does.
        if (pos + length > text.size()) {
            ++pos;
            return 0xFFFD;
        }
        for (int k = 1; k < length; ++k) {
            const unsigned char b = byte(pos + k);
            if ((b & 0xC0) != 0x80) {
                ++pos;
                return 0xFFFD;
            }
            // Each following byte adds six bits: E4 B8 AD starts with 4, grows to 0x138 and ends
            // as U+4E2D.
            cp = (cp << 6) | (b & 0x3F);
        }
    }
    pos += length;
    return cp;
}

// Resolves the label's settings and hands over to the general overload. wrap is left at the Style
// default, so labels wrap.
TextLayoutResult TextLayout::Layout(const Label& label, const UIRect& rect, AtlasCache& cache) {
    const std::vector<TextRun>& runs = label.runs();
    std::vector<Color> colors;
    colors.reserve(runs.size());
    for (const TextRun& run : runs) colors.push_back(label.RunColor(run));
    Style style;
    style.fontSize = static_cast<float>(label.fontSize());
    style.alignment = label.alignment();
    style.bold = label.bold();
    style.italic = label.italic();
    style.bestFit = label.bestFit();
    style.bestFitMin = static_cast<float>(label.bestFitMinSize());
    style.bestFitMax = static_cast<float>(label.bestFitMaxSize());
    return Layout(runs, colors, style, rect, cache);
}

TextLayoutResult TextLayout::Layout(const std::vector<TextRun>& runs, const std::vector<Color>& colors,
                                    const Style& style, const UIRect& rect, AtlasCache& cache) {
    TextLayoutResult result;
    result.fontSize = style.fontSize;
    // Without a font there are no metrics, so the result has no quads, zero lines and the
    // requested font size.
    if (!cache.hasFont()) return result;

    std::vector<Char> chars;
    for (std::size_t r = 0; r < runs.size(); ++r) {
        const TextRun& run = runs[r];
        // A run without a size of its own takes the style's.
        const float size = run.size > 0.0f ? run.size : style.fontSize;
        std::size_t pos = 0;
        while (pos < run.text.size()) {
            Char c;
            c.codepoint = NextCodepoint(run.text, pos);
            // Dropping '\r' makes "\r\n" a single line break.
            if (c.codepoint == '\r') continue;
            c.run = static_cast<int>(r);
            c.size = size;
            c.bold = style.bold || run.bold;
            c.italic = style.italic || run.italic;
            chars.push_back(c);
        }
    }
    if (chars.empty()) return result;

    // Line height per unit of font size. The descent is negative, so subtracting it adds the part
    // below the baseline.
    const float lineFactor = (cache.ascent() - cache.descent() + cache.lineGap()) / Font::kBaseSize;
    // Also overwrites the advances in chars, through BreakLines.
    auto measure = [&](float scale, std::vector<Line>& lines) {
        lines = BreakLines(chars, scale, rect.width, style.wrap, cache, style.fontSize);
        float height = 0.0f, width = 0.0f;
        for (const Line& l : lines) {
            height += l.size * lineFactor;
            width = std::max(width, l.width);
        }
        return Vec2(width, height);
    };

    float scale = 1.0f;
    std::vector<Line> lines;
    Vec2 extent;
    if (style.bestFit && style.fontSize > 0.0f) {
        // The largest whole size in [min, max] that fits, by bisection.
        int lo = std::max(1, static_cast<int>(style.bestFitMin));
        int hi = std::max(lo, static_cast<int>(style.bestFitMax));
        auto fits = [&](int size) {
            std::vector<Line> trial;
            const Vec2 e = measure(size / style.fontSize, trial);
            return e.x <= rect.width + 0.01f && e.y <= rect.height + 0.01f;
        };
        int best = lo;
        // The upper limit is tried first; the bisection runs only when it does not fit, and ends
        // at the minimum if nothing does.
        if (fits(hi)) {
            best = hi;
        } else {
            while (lo < hi) {
                // Rounding up matters: for lo 10 and hi 11, rounding down would give 10 again and
                // lo = mid would loop forever.
                const int mid = (lo + hi + 1) / 2;
                if (fits(mid)) lo = mid;
                else hi = mid - 1;
            }
            best = lo;
        }
        // Relative to the style's size, so runs with their own size change in proportion: 40
        // fitted to 20 gives 0.5, and a run of 60 becomes 30.
        scale = best / style.fontSize;
        result.fontSize = static_cast<float>(best);
    }
    // Has to follow the trials, which leave the advances of the last size tried in chars.
    extent = measure(scale, lines);
    result.lineCount = static_cast<int>(lines.size());
    result.extent = extent;

    // Relies on the enum listing its values row by row, three to a row: 5 gives column 2 and row
    // 1, right and middle.
    const int a = static_cast<int>(style.alignment);
    const int column = a % 3;  // 0 left, 1 centre, 2 right
    const int row = a / 3;     // 0 upper, 1 middle, 2 lower
    float top = rect.yMax();
    // y grows upward. A block 40 high in a rectangle from 0 to 100 starts at 70 and ends at 30.
    if (row == 1) top = rect.y + (rect.height + extent.y) * 0.5f;
    if (row == 2) top = rect.y + extent.y;

    const float ascentFactor = cache.ascent() / Font::kBaseSize;
    const float descentFactor = -cache.descent() / Font::kBaseSize;
    float y = top;
    for (const Line& line : lines) {
        const float lineHeight = line.size * lineFactor;
        // Keep the leading below the glyphs, so the block's top is the tallest ascent.
        const float baseline = y - line.size * ascentFactor -
                               (lineHeight - line.size * (ascentFactor + descentFactor)) * 0.5f;
        float x = rect.x;
        if (column == 1) x = rect.x + (rect.width - line.width) * 0.5f;
        if (column == 2) x = rect.xMax() - line.width;
        for (std::size_t k = line.begin; k < line.end; ++k) {
            const Char& c = chars[k];
            const AtlasCache::GlyphEntry* g = cache.Glyph(c.codepoint, c.bold);
            const float s = c.size * scale / Font::kBaseSize;
            // Characters without a visible glyph, such as spaces, add no quad but still move x
            // below.
            if (g != nullptr && g->size.x > 0.0f) {
                TextQuad q;
                const Vec2 lo(x + g->offset.x * s, baseline + g->offset.y * s);
                const Vec2 hi = lo + g->size * s;
                const float slant = c.italic ? kItalicSlant : 0.0f;
                // Measured from the baseline, which stays fixed: a glyph reaching 5 below it moves
                // 1 to the left at its lower edge.
                const float shearLo = (lo.y - baseline) * slant;
                const float shearHi = (hi.y - baseline) * slant;
                q.corners = {Vec2(lo.x + shearLo, lo.y), Vec2(lo.x + shearHi, hi.y), Vec2(hi.x + shearHi, hi.y),
                             Vec2(hi.x + shearLo, lo.y)};
                q.uv = g->uv;
                q.color = c.run < static_cast<int>(colors.size()) ? colors[c.run] : Colors::White;
                result.quads.push_back(q);
            }
            // Already scaled and kerned by the last measure call, so no factor is applied here.
            x += c.advance;
        }
        y -= lineHeight;
    }
    return result;
}

}  // namespace kestrel
