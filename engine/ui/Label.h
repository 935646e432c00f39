#pragma once

#include <string>
#include <vector>

#include "engine/ui/Graphic.h"
#include "engine/ui/RichText.h"

namespace kestrel {

enum class TextAlignment {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

// A text element. With rich text on (the default) the text's colour, bold, italic and size tags
// are parsed into runs; a renderer draws the runs, a tester reads plainText().
class Label final : public Graphic {
public:
    const std::string& text() const { return text_; }
    void SetText(std::string text);

    // In reference units.
    int fontSize() const { return fontSize_; }
    void SetFontSize(int size) { fontSize_ = size < 1 ? 1 : size; }
    TextAlignment alignment() const { return alignment_; }
    void SetAlignment(TextAlignment a) { alignment_ = a; }
    bool bold() const { return bold_; }
    void SetBold(bool value) { bold_ = value; }
    bool italic() const { return italic_; }
    void SetItalic(bool value) { italic_ = value; }
    // Best fit: the renderer shrinks the text between the two sizes to fit the rectangle.
    bool bestFit() const { return bestFit_; }
    void SetBestFit(bool value) { bestFit_ = value; }
    int bestFitMinSize() const { return bestFitMin_; }
    int bestFitMaxSize() const { return bestFitMax_; }
    void SetBestFitSizes(int minSize, int maxSize);
    bool richText() const { return richText_; }
    void SetRichText(bool value);
    // A dark rim round every glyph, `width` reference units wide (up to about a tenth of the
    // font size); width 0 for none.
    Color outlineColor() const { return outlineColor_; }
    float outlineWidth() const { return outlineWidth_; }
    void SetOutline(const Color& color, float width);
    // A drop shadow behind the text, moved by `offset` reference units (y up); alpha 0 for none.
    Color shadowColor() const { return shadowColor_; }
    Vec2 shadowOffset() const { return shadowOffset_; }
    void SetShadow(const Color& color, const Vec2& offset);

    // The text in styled runs (one plain run when rich text is off).
    const std::vector<TextRun>& runs() const;
    // The visible text, tags removed.
    std::string plainText() const;
    // Visible characters (UTF-8 code points), tags excluded.
    int characterCount() const;
    // The colour a run is drawn in: its tag's colour with the label's alpha applied on top (so
    // fading the label fades coloured words too), else the label's colour.
    Color RunColor(const TextRun& run) const;

private:
    std::string text_;
    int fontSize_ = 40;
    TextAlignment alignment_ = TextAlignment::MiddleCenter;
    bool bold_ = false;
    bool italic_ = false;
    bool bestFit_ = false;
    int bestFitMin_ = 10;
    int bestFitMax_ = 40;
    Color outlineColor_ = Colors::Clear;
    float outlineWidth_ = 0.0f;
    Color shadowColor_ = Colors::Clear;
    Vec2 shadowOffset_{0.0f};
    bool richText_ = true;
    mutable bool runsValid_ = false;
    mutable std::vector<TextRun> runs_;
};

}  // namespace kestrel
