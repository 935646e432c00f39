/*
 * Holds a label's text and drawing settings, and splits the text into runs only when they are
 * asked for. Changing the text or the rich text switch marks the cached runs stale; the next
 * reader rebuilds them.
 */
#include "engine/ui/Label.h"

#include <algorithm>
#include <utility>

#include "engine/ui/Utf8.h"

namespace kestrel {

void Label::SetText(std::string text) {
    if (text == text_) return;
    text_ = std::move(text);
    runsValid_ = false;
}

void Label::SetRichText(bool value) {
    if (richText_ == value) return;
    richText_ = value;
    runsValid_ = false;
}

void Label::SetOutline(const Color& color, float width) {
    outlineColor_ = color;
    outlineWidth_ = width > 0.0f ? width : 0.0f;
}

void Label::SetShadow(const Color& color, const Vec2& offset) {
    shadowColor_ = color;
    shadowOffset_ = offset;
}

void Label::SetBestFitSizes(int minSize, int maxSize) {
    bestFitMin_ = std::max(1, minSize);
    // The minimum wins when the two conflict: (20, 10) gives 20 for both.
    bestFitMax_ = std::max(bestFitMin_, maxSize);
}

const std::vector<TextRun>& Label::runs() const {
    if (!runsValid_) {
        if (richText_) {
            runs_ = RichText::Parse(text_);
        } else {
            runs_.clear();
            // Empty plain text gives no runs, not one empty run.
            if (!text_.empty()) {
                TextRun run;
                run.text = text_;
                runs_.push_back(std::move(run));
            }
        }
        runsValid_ = true;
    }
    return runs_;
}

std::string Label::plainText() const {
    std::string out;
    for (const TextRun& run : runs()) out += run.text;
    return out;
}

int Label::characterCount() const {
    int count = 0;
    for (const TextRun& run : runs()) count += Utf8::Length(run.text);
    return count;
}

Color Label::RunColor(const TextRun& run) const {
    if (!run.hasColor) return color_;
    // The run's colour replaces the label's, but the alphas multiply: 0.5 and 0.5 give 0.25, so
    // fading the label fades coloured runs too.
    return Color(run.color.r, run.color.g, run.color.b, run.color.a * color_.a);
}

}  // namespace kestrel
