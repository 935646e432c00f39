#pragma once

#include <cstddef>
#include <string_view>

namespace kestrel {

// Character counting on UTF-8 text. A byte that does not start a valid sequence counts as one
// character of its own, so broken text is measured, never rejected.
class Utf8 {
public:
    // Bytes taken by the character starting at `pos` (1 for an invalid byte, 0 at the end).
    static std::size_t SequenceLength(std::string_view text, std::size_t pos);
    // Number of characters (code points).
    static int Length(std::string_view text);
    // Byte offset of the character with this index, clamped to the text.
    static std::size_t ByteOffset(std::string_view text, int characterIndex);
};

}  // namespace kestrel
