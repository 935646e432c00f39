#pragma once

#include <string>
#include <string_view>

namespace kestrel {

// Decimal text and floating-point numbers, the same on every standard library (some have no
// floating-point std::from_chars / std::to_chars). The syntax is std::from_chars's general
// format: no leading space or '+', no hexadecimal; "inf" and "nan" are numbers.

// The whole of `text` as a number; false (and `out` untouched) when it is not one or is out of
// the type's range.
bool ParseFloatText(std::string_view text, float& out);
bool ParseDoubleText(std::string_view text, double& out);

// The shortest decimal text that reads back as `value` (0.01f is "0.01", not "0.0099999998").
std::string ShortestFloatText(float value);

// The same readings through strtof / strtod, which ParseFloatText and ParseDoubleText use
// where the library has no floating-point from_chars; here so tests hold both to one table.
bool ParseFloatTextWithStrtod(std::string_view text, float& out);
bool ParseDoubleTextWithStrtod(std::string_view text, double& out);

}  // namespace kestrel
