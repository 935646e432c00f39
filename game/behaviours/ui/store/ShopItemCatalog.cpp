/*
 * Keeps one process-wide copy of the shop item records, filled on first use by Get or directly by
 * Set, and searched by Find.
 */
#include "game/behaviours/ui/store/ShopItemCatalog.h"

#include <optional>
#include <utility>

#include "engine/core/Log.h"
#include "game/configs/ConfigLoader.h"

namespace kestrel {

namespace {

// A function-local static is built on first call, so it does not depend on the initialisation
// order of other globals.
std::optional<ShopItemConfigs>& Cached() {
    static std::optional<ShopItemConfigs> cached;
    return cached;
}

}  // namespace

const ShopItemConfigs& ShopItemCatalog::Get() {
    std::optional<ShopItemConfigs>& cached = Cached();
    if (!cached) {
        auto loaded = ConfigLoader::Load<ShopItemConfigs>();
        if (loaded) {
            cached = std::move(loaded).value();
        } else {
            Log::Error("{}", loaded.error());
            // Storing an empty list marks the load as done, so later calls neither retry the file
            // nor log again.
            cached.emplace();
        }
    }
    return *cached;
}

// Calling this before the first Get means the file is not read at all.
void ShopItemCatalog::Set(ShopItemConfigs configs) { Cached() = std::move(configs); }

const ShopItemConfig* ShopItemCatalog::Find(std::string_view itemId) { return Get().Find(itemId); }

}  // namespace kestrel
