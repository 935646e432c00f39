#pragma once

#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>

namespace kestrel {

// The separators numbers are printed with. Separators are UTF-8 strings since some cultures
// group with a no-break space.
struct Culture {
    std::string name;
    std::string groupSeparator = ",";
    std::string decimalSeparator = ".";
    std::string negativeSign = "-";

    static const Culture& Invariant();
    // "de-DE", "de_DE.UTF-8", "pt-BR", "fr"... (case-insensitive; a region the table lacks
    // falls back to its language). Unknown names give the invariant culture.
    static Culture ForName(std::string_view name);
};

// Custom numeric format patterns ("0.0", "0.#", "0.##", "#,0", "00", ".0", "#", ...): `0`
// prints a digit or pads with zero, `#` prints a digit only when significant, `.` places the
// decimal separator, `,` between integer placeholders turns on grouping. The value is first
// cut to 15 significant digits (7 for a float), then rounded half away from zero at the
// last shown digit, so 0.15 with "0.0" prints "0.2". A negative value that rounds to zero
// prints without its sign ("0.0"), as the game's runtime does. Also: `%` (x100), commas
// right before the point (/1000 each), quoted text and `\` escapes, other characters copied,
// and "positive;negative;zero" sections. There is no exponent notation. An empty pattern
// prints the general form with 15 (7) significant digits.
class Format {
public:
    static std::string Custom(double value, std::string_view pattern, const Culture& culture = Culture::Invariant());
    static std::string Custom(float value, std::string_view pattern, const Culture& culture = Culture::Invariant());
    template <std::integral T>
    static std::string Custom(T value, std::string_view pattern, const Culture& culture = Culture::Invariant()) {
        if constexpr (std::unsigned_integral<T> && sizeof(T) >= sizeof(std::int64_t)) {
            if (value > static_cast<T>(INT64_MAX)) return Custom(static_cast<double>(value), pattern, culture);
        }
        return CustomInteger(static_cast<std::int64_t>(value), pattern, culture);
    }

private:
    static std::string CustomInteger(std::int64_t value, std::string_view pattern, const Culture& culture);
};

// Round half to even (banker's rounding): 0.5 -> 0, 1.5 -> 2, -2.5 -> -2.
double RoundHalfToEven(double value);
// To `decimals` places (clamped to 0-15): scales by 10^decimals, rounds ties to even and
// scales back, so a tie is judged on the scaled double as the game's runtime does.
double RoundHalfToEven(double value, int decimals);
// Saturates at the int range; NaN gives 0.
int RoundToIntHalfEven(double value);

}  // namespace kestrel
