/*
 * Keeps suit items in a list searched by id and effects in two arrays indexed by element value.
 * The public effect functions are thin wrappers: lookups go through At and registrations through
 * Put, so both arrays follow the same rules. Registration checks its input, logs a warning and
 * returns false without changing the arrays when it refuses; lookups return null for a miss.
 */
#include "game/managers/WarehouseManager.h"

#include <utility>

#include "engine/core/Log.h"

namespace kestrel {

const WarehouseManager::SuitItemTemplate* WarehouseManager::FindSuitItemTemplate(std::string_view itemId) const {
    for (const SuitItemTemplate& itemTemplate : suitItemTemplates) {
        if (ItemId(itemTemplate) == itemId) return &itemTemplate;
    }
    return nullptr;
}

const WarehouseManager::EffectTemplate* WarehouseManager::AttackEffectTemplate(ElementType element) const {
    return At(attackEffectTemplates, element);
}

const WarehouseManager::EffectTemplate* WarehouseManager::TrailEffectTemplate(ElementType element) const {
    return At(trailEffectTemplates, element);
}

bool WarehouseManager::RegisterSuitItemTemplate(SuitItemTemplate itemTemplate) {
    // This reference comes from itemTemplate itself, so it must not be used after the move into
    // the vector below.
    const std::string& id = ItemId(itemTemplate);
    if (!itemTemplate || id.empty()) {
        // When both the builder and the id are missing, the warning names the builder.
        Log::Warning("warehouse: the suit item template '{}' has no {}; it is not registered", itemTemplate.name,
                     itemTemplate ? "item id" : "builder");
        return false;
    }
    if (FindSuitItemTemplate(id) != nullptr) {
        Log::Warning("warehouse: a suit item template for '{}' is already registered; the first one is kept", id);
        return false;
    }
    suitItemTemplates.push_back(std::move(itemTemplate));
    return true;
}

bool WarehouseManager::RegisterAttackEffectTemplate(ElementType element, EffectTemplate effectTemplate) {
    return Put(attackEffectTemplates, element, std::move(effectTemplate), "attack");
}

bool WarehouseManager::RegisterTrailEffectTemplate(ElementType element, EffectTemplate effectTemplate) {
    return Put(trailEffectTemplates, element, std::move(effectTemplate), "trail");
}

const WarehouseManager::EffectTemplate* WarehouseManager::At(const std::vector<EffectTemplate>& effects,
                                                             ElementType element) {
    // The signed 64-bit form lets a negative or oversized enum value fail the range test instead
    // of wrapping round to a large index.
    const auto index = static_cast<long long>(element);
    if (index < 0 || index >= static_cast<long long>(effects.size())) return nullptr;
    const EffectTemplate& effect = effects[static_cast<std::size_t>(index)];
    // A slot inside the array can still be empty because Put fills gaps when it grows the array.
    return effect ? &effect : nullptr;
}

bool WarehouseManager::Put(std::vector<EffectTemplate>& effects, ElementType element, EffectTemplate effectTemplate,
                           const char* kind) {
    // This must come before the resize: a negative or huge value cast to size_t would otherwise
    // ask for an enormous array.
    if (EnumName(element).empty()) {
        Log::Warning("warehouse: {} effect '{}' for the unknown element {} is not registered", kind,
                     effectTemplate.name, static_cast<int>(element));
        return false;
    }
    if (!effectTemplate) {
        Log::Warning("warehouse: {} effect '{}' has no builder; it is not registered", kind, effectTemplate.name);
        return false;
    }
    const auto index = static_cast<std::size_t>(element);
    // Registering value 3 in an empty array makes four slots, with 0 to 2 left as empty templates.
    if (effects.size() <= index) effects.resize(index + 1);
    effects[index] = std::move(effectTemplate);
    return true;
}

}  // namespace kestrel
