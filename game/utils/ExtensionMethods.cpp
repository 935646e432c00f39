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

std::string ExtensionMethods::FormatNumber(std::int32_t n, const Culture& culture) {
    if (n < 10000) return Format::Custom(n, "#,0", culture);
    if (n <= 99999) return Format::Custom(n / 1000.0, "0.##k", culture);
    if (n <= 999999) return Format::Custom(n / 1000.0, "0.#k", culture);
    if (n <= 99999999) return Format::Custom(n / 1000000.0, "0.##M", culture);
    return Format::Custom(n / 1000000.0, "0.#M", culture);
}

}  // namespace kestrel
