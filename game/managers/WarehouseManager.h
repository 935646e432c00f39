#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Template.h"
#include "game/configs/ElementType.h"

namespace kestrel {

class DraggableSuitBehaviour;
class ParticleSystem;

// The templates the game instantiates by id or element: one suit item per shop item, and the
// attack and foot-trail effects of each element type. Content builders fill the arrays before
// the game needs them; lookups of anything missing give null, never a crash.
//
// Pointers handed out stay valid until the next registration.
class WarehouseManager final : public Behaviour {
public:
    using SuitItemTemplate = Template<DraggableSuitBehaviour>;
    using EffectTemplate = Template<ParticleSystem>;

    // The meta entry of a suit item template that holds its item id ("body_3").
    static constexpr const char* kItemIdMeta = "id";

    // One template per suit item, each carrying its item id (ItemId).
    const std::vector<SuitItemTemplate>& SuitItemTemplates() const { return suitItemTemplates; }
    // Indexed by the element type's value; an element without an effect holds an empty template.
    const std::vector<EffectTemplate>& AttackEffectTemplates() const { return attackEffectTemplates; }
    const std::vector<EffectTemplate>& TrailEffectTemplates() const { return trailEffectTemplates; }

    // The first suit item template whose id is `itemId`, or null.
    const SuitItemTemplate* FindSuitItemTemplate(std::string_view itemId) const;
    // The element's effect, or null when it has none.
    const EffectTemplate* AttackEffectTemplate(ElementType element) const;
    const EffectTemplate* TrailEffectTemplate(ElementType element) const;

    // Appends a suit item. A template without a builder or an id, or with an id already present
    // (lookups would never reach it), is refused with a warning.
    bool RegisterSuitItemTemplate(SuitItemTemplate itemTemplate);
    // Puts the element's effect in place, replacing an earlier one and growing the array with
    // empty templates. A template without a builder or an unknown element is refused.
    bool RegisterAttackEffectTemplate(ElementType element, EffectTemplate effectTemplate);
    bool RegisterTrailEffectTemplate(ElementType element, EffectTemplate effectTemplate);

    static const std::string& ItemId(const SuitItemTemplate& itemTemplate) { return itemTemplate.Meta(kItemIdMeta); }

    // Layout fields; prefer the Register functions, which check what they are given.
    std::vector<SuitItemTemplate> suitItemTemplates;
    std::vector<EffectTemplate> attackEffectTemplates;
    std::vector<EffectTemplate> trailEffectTemplates;

private:
    static const EffectTemplate* At(const std::vector<EffectTemplate>& effects, ElementType element);
    static bool Put(std::vector<EffectTemplate>& effects, ElementType element, EffectTemplate effectTemplate,
                    const char* kind);
};

}  // namespace kestrel
