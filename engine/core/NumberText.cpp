#include "engine/core/NumberText.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <type_traits>

#include <fmt/format.h>

namespace kestrel {

namespace {

#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
constexpr bool kHasFloatFromChars = true;
#else
constexpr bool kHasFloatFromChars = false;
#endif

template <class T>
bool ParseWithFromChars(std::string_view text, T& out) {
#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
    T value{};
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) return false;
    out = value;
    return true;
#else
    (void)text;
    (void)out;
    return false;
#endif
}

// strtod and strtof read more than from_chars does (leading space, '+', hexadecimal), so those
// are refused first. Like from_chars, a number too large or too small for the type is refused,
// while one that is only subnormal is taken.
template <class T>
bool ParseWithStrtod(std::string_view text, T& out) {
    if (text.empty() || text.front() == '+' || static_cast<unsigned char>(text.front()) <= ' ') return false;
    if (text.find_first_of("xX") != std::string_view::npos) return false;
    const std::string copy(text);
    char* end = nullptr;
    errno = 0;
    T value{};
    if constexpr (std::is_same_v<T, float>) {
        value = std::strtof(copy.c_str(), &end);
    } else {
        value = std::strtod(copy.c_str(), &end);
    }
    if (end != copy.c_str() + copy.size()) return false;
    if (errno == ERANGE && (std::isinf(value) || value == 0)) return false;
    out = value;
    return true;
}

}  // namespace

bool ParseFloatText(std::string_view text, float& out) {
    return kHasFloatFromChars ? ParseWithFromChars(text, out) : ParseWithStrtod(text, out);
}

bool ParseDoubleText(std::string_view text, double& out) {
    return kHasFloatFromChars ? ParseWithFromChars(text, out) : ParseWithStrtod(text, out);
}

bool ParseFloatTextWithStrtod(std::string_view text, float& out) { return ParseWithStrtod(text, out); }
bool ParseDoubleTextWithStrtod(std::string_view text, double& out) { return ParseWithStrtod(text, out); }

// {fmt} prints the shortest round-tripping digits, as std::to_chars does.
std::string ShortestFloatText(float value) { return fmt::format("{}", value); }

}  // namespace kestrel
