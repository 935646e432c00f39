/*
 * Steps through UTF-8 text by character: SequenceLength validates and measures one sequence, and
 * the other two methods advance by its result, so they agree on character borders even in broken
 * text.
 */
#include "engine/ui/Utf8.h"

namespace kestrel {

namespace {
bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }
}  // namespace

std::size_t Utf8::SequenceLength(std::string_view text, std::size_t pos) {
    if (pos >= text.size()) return 0;
    const auto c = static_cast<unsigned char>(text[pos]);
    std::size_t need = 0;
    unsigned char lo = 0x80, hi = 0xBF;  // allowed range of the second byte
    if (c < 0x80) return 1;
    // C0 and C1 are excluded because they could begin nothing but overlong forms.
    if (c >= 0xC2 && c <= 0xDF) {
        need = 1;
    } else if (c >= 0xE0 && c <= 0xEF) {
        need = 2;
        if (c == 0xE0) lo = 0xA0;  // no overlong forms
        if (c == 0xED) hi = 0x9F;  // no surrogates
    } else if (c >= 0xF0 && c <= 0xF4) {
        need = 3;
        if (c == 0xF0) lo = 0x90;
        if (c == 0xF4) hi = 0x8F;  // nothing above U+10FFFF
    } else {
        return 1;
    }
    // E2 82 AC gives 3; without the AC, E2 and 82 count as one character apiece.
    if (pos + need >= text.size()) return 1;  // cut short
    const auto second = static_cast<unsigned char>(text[pos + 1]);
    if (second < lo || second > hi) return 1;
    for (std::size_t i = 2; i <= need; ++i) {
        if (!IsContinuation(static_cast<unsigned char>(text[pos + i]))) return 1;
    }
    return need + 1;
}

int Utf8::Length(std::string_view text) {
    int count = 0;
    // Within the text a step is at least 1, so the loop ends.
    for (std::size_t pos = 0; pos < text.size(); pos += SequenceLength(text, pos)) ++count;
    return count;
}

std::size_t Utf8::ByteOffset(std::string_view text, int characterIndex) {
    std::size_t pos = 0;
    // In 61 C3 A9, index 1 gives offset 1 and index 2 or more gives 3; a negative index gives 0.
    for (int i = 0; i < characterIndex && pos < text.size(); ++i) pos += SequenceLength(text, pos);
    return pos;
}

}  // namespace kestrel
