/*
 * Turns numbers into text by a pattern and a culture's separators, and rounds doubles with ties to
 * even. Each number to be printed first becomes a Decimal, a digit string with a power-of-ten
 * scale, so rounding and layout work on decimal digits. An empty pattern goes to General; any
 * other goes to FormatDecimal, which picks a section, measures its placeholders, rounds to them
 * and walks the section again to write. NaN and infinities are caught before a Decimal is made.
 * Culture::ForName takes separators from a fixed table, and the rounding functions at the end
 * share nothing with the formatter.
 */
#include "engine/platform/Format.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <vector>

namespace kestrel {

namespace {

// A decimal number as the formatter sees it: value = 0.d1d2d3... x 10^scale, with no
// leading or trailing zero digits (zero has no digits).
struct Decimal {
    // 1200 is held as digits "12" with scale 4, and 0.05 as "5" with scale -1.
    std::string digits;
    int scale = 0;
    bool negative = false;
};

// Needs a finite value: the loop looks for the 'e' of the exponent, which NaN and infinity print
// without. 1234.5 at 15 digits prints as 1.23450000000000e+03, giving digits "12345" and scale 4.
Decimal FromDouble(double v, int significant) {
    Decimal d;
    d.negative = std::signbit(v);
    // -0.0 leaves here with the negative flag set; General tests for zero before the sign, and
    // FormatDecimal clears the flag.
    if (v == 0.0) return d;
    char buf[64];
    // %e rounds the exact binary value to `significant` digits.
    std::snprintf(buf, sizeof buf, "%.*e", significant - 1, std::fabs(v));
    const char* p = buf;
    for (; *p != 'e'; ++p) {
        if (*p >= '0' && *p <= '9') d.digits.push_back(*p);
    }
    d.scale = std::atoi(p + 1) + 1;
    while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
    return d;
}

Decimal FromInteger(std::int64_t v) {
    Decimal d;
    d.negative = v < 0;
    // Negating in unsigned arithmetic also works for INT64_MIN, whose magnitude does not fit an
    // int64_t.
    std::uint64_t u = d.negative ? 0 - static_cast<std::uint64_t>(v) : static_cast<std::uint64_t>(v);
    d.digits = u == 0 ? std::string() : std::to_string(u);
    d.scale = static_cast<int>(d.digits.size());
    while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
    return d;
}

// Keeps `pos` digits, rounding half away from zero on the decimal digits.
void RoundDecimal(Decimal& n, int pos) {
    std::string& dig = n.digits;
    int i = 0;
    const int size = static_cast<int>(dig.size());
    while (i < pos && i < size) ++i;
    // pos may be 0 or negative. At 0 the first digit decides alone, so 0.5 becomes "1" with scale
    // 1. Below 0, i never equals pos and the number becomes zero.
    if (i == pos && i < size && dig[i] >= '5') {
        while (i > 0 && dig[i - 1] == '9') --i;
        if (i > 0) {
            ++dig[i - 1];
        } else {
            // All kept digits were nines, so the carry makes a new leading 1: 0.996 cut to two
            // digits becomes "1" with scale 1.
            ++n.scale;
            dig[0] = '1';
            i = 1;
        }
    } else {
        while (i > 0 && dig[i - 1] == '0') --i;
    }
    dig.resize(std::max(i, 0));
    // Zero has a single form, which FormatDecimal relies on to see that rounding left nothing.
    if (dig.empty()) {
        n.scale = 0;
        n.negative = false;
    }
}

// Start of section `section` (0 positive, 1 negative, 2 zero), or 0 when it is missing or
// empty.
std::size_t FindSection(std::string_view f, int section) {
    if (section == 0) return 0;
    // In "0.0;(0.0);-" section 1 starts at 4 and section 2 at 10. Quoted and escaped characters
    // are stepped over, so a ';' among them does not split the pattern.
    std::size_t src = 0;
    while (src < f.size()) {
        const char ch = f[src++];
        if (ch == '\'' || ch == '"') {
            while (src < f.size() && f[src++] != ch) {}
        } else if (ch == '\\') {
            if (src < f.size()) ++src;
        } else if (ch == ';') {
            if (--section != 0) continue;
            if (src < f.size() && f[src] != ';') return src;
            return 0;
        }
    }
    return 0;
}

// Fixed notation for exponents from -5 to significant - 1, otherwise scientific: at 15 digits
// 0.00001 stays as it is, 0.000001 gives 1E-06 and 1e15 gives 1E+15.
std::string General(const Decimal& n, const Culture& culture, int significant) {
    if (n.digits.empty()) return "0";
    std::string out = n.negative ? culture.negativeSign : std::string();
    const int len = static_cast<int>(n.digits.size());
    const int exponent = n.scale - 1;
    if (exponent >= -5 && exponent < significant) {
        if (n.scale <= 0) {
            out += "0" + culture.decimalSeparator + std::string(-n.scale, '0') + n.digits;
        } else if (n.scale >= len) {
            out += n.digits + std::string(n.scale - len, '0');
        } else {
            out += n.digits.substr(0, n.scale) + culture.decimalSeparator + n.digits.substr(n.scale);
        }
        return out;
    }
    out += n.digits.substr(0, 1);
    if (len > 1) out += culture.decimalSeparator + n.digits.substr(1);
    char buf[16];
    std::snprintf(buf, sizeof buf, "E%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
    return out + buf;
}

// Goes over the section twice, first to count placeholders, then to write. Both passes must skip
// quotes and escapes alike, or the counts would not fit what is written.
std::string FormatDecimal(Decimal number, std::string_view format, const Culture& culture) {
    std::size_t section = FindSection(format, number.digits.empty() ? 2 : number.negative ? 1 : 0);

    int digitCount = 0, decimalPos = -1, firstDigit = std::numeric_limits<int>::max(), lastDigit = 0;
    int scaleAdjust = 0;
    bool thousandSeps = false;
    // Repeats only when rounding leaves zero and the zero section starts elsewhere: -0.04 with
    // "0.0;(0.0);-" begins in the negative section, rounds to nothing and is laid out again by
    // "-". The counts belong to one section, so they are all reset.
    while (true) {
        digitCount = 0;
        decimalPos = -1;
        firstDigit = std::numeric_limits<int>::max();
        lastDigit = 0;
        scaleAdjust = 0;
        thousandSeps = false;
        int thousandPos = -1, thousandCount = 0;
        for (std::size_t src = section; src < format.size() && format[src] != ';'; ++src) {
            const char ch = format[src];
            switch (ch) {
                case '#': ++digitCount; break;
                case '0':
                    // firstDigit is the index of the first '0' and lastDigit one past the last; a
                    // '#' between them pads with zeros too.
                    if (firstDigit == std::numeric_limits<int>::max()) firstDigit = digitCount;
                    ++digitCount;
                    lastDigit = digitCount;
                    break;
                case '.':
                    if (decimalPos < 0) decimalPos = digitCount;
                    break;
                case ',':
                    // Commas before the first placeholder or after the point mean nothing. In
                    // "#,0,," the first comma turns on grouping and the last two divide by 10^6,
                    // so 1234567890 prints as 1,235.
                    if (digitCount > 0 && decimalPos < 0) {
                        if (thousandPos >= 0) {
                            if (thousandPos == digitCount) {
                                ++thousandCount;
                                break;
                            }
                            thousandSeps = true;
                        }
                        thousandPos = digitCount;
                        thousandCount = 1;
                    }
                    break;
                case '%': scaleAdjust += 2; break;
                case '\'':
                case '"':
                    while (src + 1 < format.size() && format[++src] != ch) {}
                    break;
                case '\\':
                    if (src + 1 < format.size()) ++src;
                    break;
                default: break;
            }
        }
        if (decimalPos < 0) decimalPos = digitCount;
        if (thousandPos >= 0) {
            // Commas right before the point scale; any other comma groups.
            if (thousandPos == decimalPos) {
                scaleAdjust -= thousandCount * 3;
            } else {
                thousandSeps = true;
            }
        }
        if (!number.digits.empty()) {
            // A scale far outside any double's reach only means "all digits are gone".
            number.scale = std::clamp(number.scale + scaleAdjust, -100000, 100000);
            // Keeps the number's integer digits plus the pattern's decimal places: 1234.56 with
            // "0.0" keeps 4 + 2 - 1 = 5 digits and becomes 1234.6. Scaling comes first, so 0.256
            // with "0%" is rounded as 25.6.
            RoundDecimal(number, number.scale + digitCount - decimalPos);
            if (number.digits.empty()) {
                const std::size_t zero = FindSection(format, 2);
                if (zero != section) {
                    section = zero;
                    continue;
                }
            }
        } else {
            number.negative = false;
            number.scale = 0;
        }
        break;
    }

    // From here positions count from the decimal point: firstDigit is the least number of integer
    // digits, lastDigit minus the least number of decimals. "000.0##" gives 3 and -1.
    firstDigit = firstDigit < decimalPos ? decimalPos - firstDigit : 0;
    lastDigit = lastDigit > decimalPos ? decimalPos - lastDigit : 0;
    // digPos is the number of integer places still to fill and drops below zero in the decimals.
    // adjust is how many integer digits exceed the placeholders or, if negative, how many
    // placeholders come before the first stored digit.
    int digPos = std::max(number.scale, decimalPos);
    int adjust = number.scale - decimalPos;

    // Listed from the right but used from the left, so groupIndex starts at the last entry:
    // 1234567 gives 3 and 6, and the separator for 6 follows the first digit.
    std::vector<int> groupPos;
    if (thousandSeps) {
        const int totalDigits = digPos + (adjust < 0 ? adjust : 0);
        const int numDigits = std::max(firstDigit, totalDigits);
        for (int at = 3; at < numDigits; at += 3) groupPos.push_back(at);
    }
    int groupIndex = static_cast<int>(groupPos.size()) - 1;

    std::string out;
    // A negative section of its own supplies its own sign, so the minus is added only in the first
    // section.
    if (number.negative && section == 0) out += culture.negativeSign;

    std::size_t di = 0;
    auto nextDigit = [&]() -> char { return di < number.digits.size() ? number.digits[di++] : '\0'; };
    auto peekDigit = [&]() -> char { return di < number.digits.size() ? number.digits[di] : '\0'; };
    auto appendDigit = [&](char c) {
        out.push_back(c);
        if (groupIndex >= 0 && digPos > 1 && groupPos[groupIndex] == digPos - 1) {
            out += culture.groupSeparator;
            --groupIndex;
        }
    };

    bool decimalWritten = false;
    for (std::size_t src = section; src < format.size() && format[src] != ';'; ++src) {
        char ch = format[src];
        // 12345 with "#,0" has adjust 3: the '#' first lets out 1, 2 and 3, then the two
        // placeholders take 4 and 5.
        if (adjust > 0 && (ch == '#' || ch == '0' || ch == '.')) {
            // The number has more integer digits than the pattern: they all go first.
            while (adjust > 0) {
                const char d = nextDigit();
                appendDigit(d != '\0' ? d : '0');
                --digPos;
                --adjust;
            }
        }
        switch (ch) {
            case '#':
            case '0': {
                char c;
                // 5 with "000" has adjust -2, so two placeholders pad with zeros before the 5;
                // with "##0" they write nothing.
                if (adjust < 0) {
                    ++adjust;
                    c = digPos <= firstDigit ? '0' : '\0';
                } else {
                    c = nextDigit();
                    // Once the stored digits run out, zeros go only as far as lastDigit: 2 with
                    // "0.0#" prints 2.0.
                    if (c == '\0' && digPos > lastDigit) c = '0';
                }
                if (c != '\0') appendDigit(c);
                --digPos;
                break;
            }
            case '.':
                if (digPos != 0 || decimalWritten) break;
                // The separator is written only if a decimal follows, so 3 with "0.#" prints as 3
                // without a bare point.
                if (lastDigit < 0 || (decimalPos < digitCount && peekDigit() != '\0')) {
                    out += culture.decimalSeparator;
                    decimalWritten = true;
                }
                break;
            case ',': break;
            case '%': out.push_back('%'); break;
            case '\'':
            case '"':
                while (src + 1 < format.size() && format[++src] != ch) out.push_back(format[src]);
                break;
            case '\\':
                if (src + 1 < format.size()) out.push_back(format[++src]);
                break;
            default: out.push_back(ch); break;
        }
    }
    return out;
}

std::string NonFinite(double value, const Culture& culture) {
    if (std::isnan(value)) return "NaN";
    return value > 0 ? std::string("Infinity") : culture.negativeSign + "Infinity";
}

std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return out;
}

// Names are lower case with hyphens, because FindCulture compares them exactly.
struct CultureRow {
    const char* name;
    const char* group;
    const char* decimal;
};

constexpr const char* kNbsp = "\u00A0";

// Separators as the game's runtime prints them (group sizes are 3 everywhere here).
const CultureRow kCultures[] = {
    {"en", ",", "."},      {"en-us", ",", "."},      {"en-gb", ",", "."},      {"de", ".", ","},
    {"de-de", ".", ","},   {"de-at", ".", ","},      {"de-ch", "\u2019", "."}, {"fr", kNbsp, ","},
    {"fr-fr", kNbsp, ","}, {"fr-ca", kNbsp, ","},    {"fr-ch", kNbsp, "."},    {"es", ".", ","},
    {"es-es", ".", ","},   {"es-mx", ",", "."},      {"es-us", ",", "."},      {"es-419", ",", "."},
    {"pt", ".", ","},      {"pt-br", ".", ","},      {"pt-pt", kNbsp, ","},    {"ru", kNbsp, ","},
    {"ru-ru", kNbsp, ","}, {"ja", ",", "."},         {"ja-jp", ",", "."},      {"it", ".", ","},
    {"it-it", ".", ","},   {"it-ch", "\u2019", "."}, {"nl", ".", ","},         {"nl-nl", ".", ","},
    {"nl-be", ".", ","},   {"pl", kNbsp, ","},       {"pl-pl", kNbsp, ","},    {"tr", ".", ","},
    {"tr-tr", ".", ","},   {"zh", ",", "."},         {"zh-cn", ",", "."},      {"zh-tw", ",", "."},
    {"zh-hans", ",", "."}, {"zh-hant", ",", "."},    {"ko", ",", "."},         {"ko-kr", ",", "."},
    {"sv", kNbsp, ","},    {"da", ".", ","},         {"nb", kNbsp, ","},       {"no", kNbsp, ","},
    {"fi", kNbsp, ","},    {"cs", kNbsp, ","},       {"uk", kNbsp, ","},       {"hu", kNbsp, ","},
    {"el", ".", ","},      {"ro", ".", ","},         {"id", ".", ","},         {"vi", ".", ","},
    {"th", ",", "."},      {"hi", ",", "."},
};

const CultureRow* FindCulture(std::string_view lowerName) {
    for (const CultureRow& row : kCultures) {
        if (lowerName == row.name) return &row;
    }
    return nullptr;
}

}  // namespace

const Culture& Culture::Invariant() {
    static const Culture invariant{};
    return invariant;
}

Culture Culture::ForName(std::string_view name) {
    // POSIX locale names: "de_DE.UTF-8@euro".
    const std::size_t cut = name.find_first_of(".@");
    if (cut != std::string_view::npos) name = name.substr(0, cut);
    std::string key = Lower(name);
    std::replace(key.begin(), key.end(), '_', '-');
    const CultureRow* row = FindCulture(key);
    // Only the part before the first hyphen is tried next: "en-AU" ends at "en", and "zh-Hant-HK"
    // at "zh", not at "zh-hant".
    if (row == nullptr) {
        const std::size_t dash = key.find('-');
        if (dash != std::string::npos) row = FindCulture(std::string_view(key).substr(0, dash));
    }
    if (row == nullptr) return Invariant();
    Culture c;
    // Keeps the caller's spelling and region even when the separators came from the language row.
    c.name = std::string(name);
    std::replace(c.name.begin(), c.name.end(), '_', '-');
    c.groupSeparator = row->group;
    c.decimalSeparator = row->decimal;
    return c;
}

std::string Format::Custom(double value, std::string_view pattern, const Culture& culture) {
    if (!std::isfinite(value)) return NonFinite(value, culture);
    if (pattern.empty()) return General(FromDouble(value, 15), culture, 15);
    return FormatDecimal(FromDouble(value, 15), pattern, culture);
}

// Seven digits hide the binary tail of a float: 0.1f is 0.100000001490116 as a double but prints
// as 0.1.
std::string Format::Custom(float value, std::string_view pattern, const Culture& culture) {
    if (!std::isfinite(value)) return NonFinite(value, culture);
    if (pattern.empty()) return General(FromDouble(value, 7), culture, 7);
    return FormatDecimal(FromDouble(value, 7), pattern, culture);
}

// Goes from the integer straight to digits, so values above 2^53 stay exact. An int64_t has at
// most 19 digits, so General never uses the exponent form here.
std::string Format::CustomInteger(std::int64_t value, std::string_view pattern, const Culture& culture) {
    if (pattern.empty()) return General(FromInteger(value), culture, 19);
    return FormatDecimal(FromInteger(value), pattern, culture);
}

// Relies on the default floating-point rounding mode, to nearest with ties to even.
double RoundHalfToEven(double value) { return std::nearbyint(value); }

double RoundHalfToEven(double value, int decimals) {
    decimals = std::clamp(decimals, 0, 15);
    // Past 1e16 a double has no fractional digits left to round.
    if (!std::isfinite(value) || std::fabs(value) >= 1e16) return value;
    static constexpr double kPow10[16] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                          1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    const double p = kPow10[decimals];
    // 0.125 to 2 places: 12.5 goes to the even 12, giving 0.12.
    return std::nearbyint(value * p) / p;
}

int RoundToIntHalfEven(double value) {
    if (std::isnan(value)) return 0;
    const double r = std::nearbyint(value);
    // Compared before the cast, because converting a double outside the int range is undefined.
    // Infinities end here too.
    if (r >= 2147483647.0) return std::numeric_limits<int>::max();
    if (r <= -2147483648.0) return std::numeric_limits<int>::min();
    return static_cast<int>(r);
}

}  // namespace kestrel
