/*
 * Turns label markup into styled runs in one forward pass. At each '<' the parser looks for a
 * complete tag; an accepted one closes off the text gathered so far and then changes the current
 * style, and anything else is gathered as plain text. Colours and sizes are kept on stacks, bold
 * and italic as depth counters, so tags of different kinds may overlap without nesting properly.
 * Stripping and counting go through the same parse, so they agree with the runs on what is a tag.
 */
#include "engine/ui/RichText.h"

#include <array>
#include <cmath>
#include <utility>

#include "engine/core/NumberText.h"
#include "engine/ui/Utf8.h"

namespace kestrel {

namespace {

// Longer than any tag we accept, short enough to keep a text full of stray '<' linear.
constexpr std::size_t kMaxTagLength = 64;

enum class TagKind { Color, Bold, Italic, Size };

// `color` and `size` are filled for opening tags of their kind only; a closing tag needs just
// `kind` and `closing`.
struct Tag {
    TagKind kind = TagKind::Bold;
    bool closing = false;
    Color color{1.0f};
    float size = 0.0f;
};

// Changes ASCII letters only, so the bytes of UTF-8 characters pass through untouched, whatever
// the locale.
std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return out;
}

std::string_view Unquote(std::string_view v) {
    // The length check keeps a lone quote from matching itself as both ends.
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        return v.substr(1, v.size() - 2);
    return v;
}

bool ParseColorValue(std::string_view value, Color& out) {
    value = Unquote(value);
    if (value.empty()) return false;
    if (value.front() != '#') return RichText::NamedColor(Lower(value), out);
    std::string_view hex = value.substr(1);
    if (hex.size() == 3 || hex.size() == 4) {
        // Short form: each digit doubled.
        std::string wide;
        // "F80" becomes "FF8800", and with four digits "F80C" becomes "FF8800CC".
        for (char c : hex) wide.append(2, c);
        return ParseHexColor(wide.data(), wide.size(), out);
    }
    return ParseHexColor(hex.data(), hex.size(), out);
}

// Accepts "24", "24px" and quoted forms. The value must be above 0 and at most 1000; zero has to
// be refused because a run uses it to mean the label's own size. `out` is written on success only.
bool ParseSizeValue(std::string_view value, float& out) {
    value = Unquote(value);
    if (value.size() > 2 && Lower(value.substr(value.size() - 2)) == "px") value.remove_suffix(2);
    if (value.empty()) return false;
    float v = 0.0f;
    if (!ParseFloatText(value, v)) return false;
    if (!std::isfinite(v) || v <= 0.0f || v > 1000.0f) return false;
    out = v;
    return true;
}

// Takes the text between the brackets. Names ignore case but spaces are not trimmed, so "< b>"
// stays plain text. Without '=' only b, i and the closing tags pass; with '=' only color and size
// do, so "<color>" and "<b=1>" are refused. On false `tag` may be partly filled and must be
// ignored.
bool ParseTag(std::string_view body, Tag& tag) {
    const std::size_t eq = body.find('=');
    const std::string name = Lower(body.substr(0, eq));
    if (eq == std::string_view::npos) {
        tag.closing = !name.empty() && name.front() == '/';
        // `bare` points into `name`, which has to outlive it.
        const std::string_view bare = tag.closing ? std::string_view(name).substr(1) : std::string_view(name);
        if (bare == "b") {
            tag.kind = TagKind::Bold;
        } else if (bare == "i") {
            tag.kind = TagKind::Italic;
        } else if (tag.closing && bare == "color") {
            tag.kind = TagKind::Color;
        } else if (tag.closing && bare == "size") {
            tag.kind = TagKind::Size;
        } else {
            return false;
        }
        return true;
    }
    const std::string_view value = body.substr(eq + 1);
    if (name == "color") {
        tag.kind = TagKind::Color;
        return ParseColorValue(value, tag.color);
    }
    if (name == "size") {
        tag.kind = TagKind::Size;
        return ParseSizeValue(value, tag.size);
    }
    return false;
}

class Parser {
public:
    std::vector<TextRun> Run(std::string_view text) {
        std::size_t i = 0;
        while (i < text.size()) {
            if (text[i] == '<') {
                // The '>' must be among the 64 characters after the '<', so a tag's body has at
                // most 63.
                const std::size_t limit = std::min(text.size(), i + 1 + kMaxTagLength);
                std::size_t close = std::string_view::npos;
                for (std::size_t j = i + 1; j < limit; ++j) {
                    // A second '<' gives up the first one: in "<<b>" the first is shown as text
                    // and the second opens the tag.
                    if (text[j] == '<') break;
                    if (text[j] == '>') {
                        close = j;
                        break;
                    }
                }
                Tag tag;
                if (close != std::string_view::npos && ParseTag(text.substr(i + 1, close - i - 1), tag) &&
                    CanApply(tag)) {
                    // Must come before `Apply`: the gathered text belongs to the style in force
                    // before this tag.
                    Flush();
                    Apply(tag);
                    i = close + 1;
                    continue;
                }
            }
            // A refused tag loses only its '<' here; the rest is scanned again as ordinary text,
            // so a later '<' gets its own chance.
            pending_.push_back(text[i]);
            ++i;
        }
        Flush();
        return std::move(runs_);
    }

private:
    // Refuses a closing tag with nothing open. `Apply` relies on this check: it pops without
    // looking, and the counters would otherwise fall below zero.
    bool CanApply(const Tag& tag) const {
        if (!tag.closing) return true;
        switch (tag.kind) {
            case TagKind::Color: return !colors_.empty();
            case TagKind::Size: return !sizes_.empty();
            case TagKind::Bold: return bold_ > 0;
            case TagKind::Italic: return italic_ > 0;
        }
        return false;
    }

    void Apply(const Tag& tag) {
        switch (tag.kind) {
            case TagKind::Color:
                if (tag.closing) colors_.pop_back();
                else colors_.push_back(tag.color);
                break;
            case TagKind::Size:
                if (tag.closing) sizes_.pop_back();
                else sizes_.push_back(tag.size);
                break;
            // Counted rather than switched, so in "<b><b>x</b>y" the y is still bold.
            case TagKind::Bold: bold_ += tag.closing ? -1 : 1; break;
            case TagKind::Italic: italic_ += tag.closing ? -1 : 1; break;
        }
    }

    // Adds the gathered text to the last run if the style is the same, so "a<b></b>b" gives the
    // single run "ab". With nothing gathered no run is made, so tags side by side leave no empty
    // runs.
    void Flush() {
        if (pending_.empty()) return;
        TextRun run;
        run.hasColor = !colors_.empty();
        if (run.hasColor) run.color = colors_.back();
        run.bold = bold_ > 0;
        run.italic = italic_ > 0;
        run.size = sizes_.empty() ? 0.0f : sizes_.back();
        if (!runs_.empty() && SameStyle(runs_.back(), run)) {
            runs_.back().text += pending_;
        } else {
            run.text = std::move(pending_);
            runs_.push_back(std::move(run));
        }
        // A moved-from string has unspecified content, so it is emptied explicitly before more
        // text is gathered.
        pending_.clear();
    }

    // Colours count only when both runs have one. Text tagged white never joins untagged text,
    // since the latter follows the label's colour.
    static bool SameStyle(const TextRun& a, const TextRun& b) {
        return a.hasColor == b.hasColor && (!a.hasColor || a.color == b.color) && a.bold == b.bold &&
               a.italic == b.italic && a.size == b.size;
    }

    std::vector<TextRun> runs_;
    std::string pending_;
    std::vector<Color> colors_;
    std::vector<float> sizes_;
    int bold_ = 0;
    int italic_ = 0;
};

// Unpacks 0xRRGGBB into channels from 0 to 1 with full alpha: 0xFFA500 gives 1, 165 / 255 (about
// 0.647) and 0.
Color Rgb(unsigned hex) {
    return Color(((hex >> 16) & 0xFF) / 255.0f, ((hex >> 8) & 0xFF) / 255.0f, (hex & 0xFF) / 255.0f, 1.0f);
}

}  // namespace

// Matches exactly against lower-case names. `ParseColorValue` lowers the name first; other callers
// must do the same. `out` is untouched when the name is unknown.
bool RichText::NamedColor(std::string_view name, Color& out) {
    // The count must match the entries: a smaller one does not compile, a larger one pads the
    // table with blank names.
    static const std::array<std::pair<std::string_view, unsigned>, 23> kNames{{
        {"aqua", 0x00FFFF},    {"black", 0x000000},    {"blue", 0x0000FF},      {"brown", 0xA52A2A},
        {"cyan", 0x00FFFF},    {"darkblue", 0x0000A0}, {"fuchsia", 0xFF00FF},   {"green", 0x008000},
        {"grey", 0x808080},    {"gray", 0x808080},     {"lightblue", 0xADD8E6}, {"lime", 0x00FF00},
        {"magenta", 0xFF00FF}, {"maroon", 0x800000},   {"navy", 0x000080},      {"olive", 0x808000},
        {"orange", 0xFFA500},  {"purple", 0x800080},   {"red", 0xFF0000},       {"silver", 0xC0C0C0},
        {"teal", 0x008080},    {"white", 0xFFFFFF},    {"yellow", 0xFFFF00},
    }};
    for (const auto& [n, hex] : kNames) {
        if (n == name) {
            out = Rgb(hex);
            return true;
        }
    }
    return false;
}

std::vector<TextRun> RichText::Parse(std::string_view text) { return Parser().Run(text); }

// Refused tags stay in the result: "x < y <b>z</b>" gives "x < y z".
std::string RichText::Strip(std::string_view text) {
    std::string out;
    for (const TextRun& run : Parse(text)) out += run.text;
    return out;
}

int RichText::CharacterCount(std::string_view text) { return Utf8::Length(Strip(text)); }

}  // namespace kestrel
