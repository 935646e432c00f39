#include "game/utils/ExtensionMethods.h"

#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/EngineModule.h"

namespace kestrel {

namespace {

// The helpers' process-wide state, kept with the engine so that it starts afresh with it.
struct ExtensionState : EngineModule {
    ExtensionState() {
        // A copy keeps the engine's own sequence untouched while still following its seed.
        Rng source = Engine::Current() != nullptr ? Engine::Current()->random() : Rng();
        random.InitState(source.NextUInt() ^ 0x9E3779B9u);
    }
    Rng random;
    Culture culture = Culture::Invariant();
};

ExtensionState& State() {
    if (Engine* engine = Engine::Current()) return engine->Module<ExtensionState>();
    static ExtensionState detached;
    return detached;
}

}  // namespace

Rng& ExtensionMethods::ShuffleRandom() { return State().random; }

void ExtensionMethods::SeedShuffleRandom(std::uint32_t seed) { State().random.InitState(seed); }

const Culture& ExtensionMethods::CurrentCulture() { return State().culture; }

void ExtensionMethods::SetCurrentCulture(Culture culture) { State().culture = std::move(culture); }

std::string ExtensionMethods::FormatNumber(std::int32_t n) { return FormatNumber(n, CurrentCulture()); }

namespace {

// `scaled` / 10^decimals with up to `decimals` places, trailing zeros dropped, then `suffix`:
// the compact formats below in integers only. The result stays short enough to live inside the
// string itself, so a counter rolling every frame never touches the heap.
std::string Compact(std::int32_t scaled, int decimals, const char* suffix, const Culture& culture) {
    char digits[16];
    int count = 0;
    for (std::int32_t v = scaled; v > 0 || count <= decimals; v /= 10)
        digits[count++] = static_cast<char>('0' + v % 10);
    std::string out;
    int firstKept = 0;
    while (firstKept < decimals && digits[firstKept] == '0') ++firstKept;
    for (int i = count - 1; i >= decimals; --i) out.push_back(digits[i]);
    if (firstKept < decimals) {
        out += culture.decimalSeparator;
        for (int i = decimals - 1; i >= firstKept; --i) out.push_back(digits[i]);
    }
    out += suffix;
    return out;
}

}  // namespace

std::string ExtensionMethods::FormatNumber(std::int32_t n, const Culture& culture) {
    // Counts and balances are never negative; anything else goes through the general formatter.
    if (n >= 0) {
        if (n < 1000) return Compact(n, 0, "", culture);
        if (n < 10000) {
            std::string out(1, static_cast<char>('0' + n / 1000));
            out += culture.groupSeparator;
            for (int unit : {100, 10, 1}) out.push_back(static_cast<char>('0' + n / unit % 10));
            return out;
        }
        // Rounded half away from zero at the last shown place.
        if (n <= 99999) return Compact((n + 5) / 10, 2, "k", culture);
        if (n <= 999999) return Compact((n + 50) / 100, 1, "k", culture);
        if (n <= 99999999) return Compact((n + 5000) / 10000, 2, "M", culture);
        return Compact(static_cast<std::int32_t>((static_cast<std::int64_t>(n) + 50000) / 100000), 1, "M", culture);
    }
    if (n < 10000) return Format::Custom(n, "#,0", culture);
    if (n <= 99999) return Format::Custom(n / 1000.0, "0.##k", culture);
    if (n <= 999999) return Format::Custom(n / 1000.0, "0.#k", culture);
    if (n <= 99999999) return Format::Custom(n / 1000000.0, "0.##M", culture);
    return Format::Custom(n / 1000000.0, "0.#M", culture);
}

}  // namespace kestrel
