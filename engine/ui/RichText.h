#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace kestrel {

// A stretch of label text drawn in one style.
struct TextRun {
    std::string text;
    // The colour of the innermost open colour tag; without one the run takes the label's colour.
    bool hasColor = false;
    Color color = Colors::White;
    bool bold = false;
    bool italic = false;
    // In the label's units; 0 means the label's own font size.
    float size = 0.0f;
};

// The label markup: <color=#RRGGBB>, <color=#RRGGBBAA>, <color=#RGB>, <color=red> (the usual
// colour names), <b>, <i>, <size=N>, each closed by </color>, </b>, </i>, </size>, nested
// freely. A closing tag ends the innermost open tag of its kind. A tag that is still open at
// the end of the text runs to the end, so a single opening tag colours the rest of a name.
// Anything that is not a well-formed tag (an unknown name, a bad value, a missing '>', a closing
// tag with nothing open) is shown as plain text.
class RichText {
public:
    static std::vector<TextRun> Parse(std::string_view text);
    // The visible text: the markup removed, everything else kept.
    static std::string Strip(std::string_view text);
    // Visible characters (UTF-8 code points), tags excluded.
    static int CharacterCount(std::string_view text);
    // The colour a name in a colour tag stands for; false for an unknown name.
    static bool NamedColor(std::string_view name, Color& out);
};

}  // namespace kestrel
