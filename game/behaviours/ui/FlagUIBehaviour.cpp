#include "game/behaviours/ui/FlagUIBehaviour.h"

#include <numeric>
#include <vector>

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Anchors.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace kestrel {
namespace {

constexpr Color kNeutral{0.62f, 0.64f, 0.7f, 1.0f};

}  // namespace

void FlagUIBehaviour::ShowFlag(const std::string& flagSprite, const CountryConfigs& countries) {
    const FlagConfig* flag = nullptr;
    for (const CountryConfig& country : countries.configs) {
        if (country.flagSprite == flagSprite) {
            flag = &country.flag;
            break;
        }
    }
    ShowFlag(flag);
    _flagSprite = flag != nullptr ? flagSprite : std::string();
}

void FlagUIBehaviour::ShowFlag(const FlagConfig* flag) {
    ClearStripes();
    _flagSprite.clear();
    std::vector<Color> stripes;
    std::vector<float> weights;
    if (flag != nullptr && !flag->stripes.empty()) {
        stripes = flag->stripes;
        weights = flag->weights.size() == stripes.size() ? flag->weights : std::vector<float>(stripes.size(), 1.0f);
    }
    _neutral = stripes.empty();
    if (_neutral) {
        stripes = {kNeutral};
        weights = {1.0f};
    }
    const float total = std::accumulate(weights.begin(), weights.end(), 0.0f);
    const bool vertical = flag != nullptr && flag->layout == FlagLayout::Vertical;
    float from = 0.0f;
    for (std::size_t i = 0; i < stripes.size(); ++i) {
        const float to = from + (total > 0.0f ? weights[i] / total : 1.0f / static_cast<float>(stripes.size()));
        GameObject* go = GameObject::Create(fmt::format("{}{}", kStripePrefix, i + 1), transform());
        RectTransform* rect = RectTransform::Ensure(go);
        // Horizontal stripes run from the top down, vertical ones from the left.
        if (vertical) rect->SetAnchors(Anchors{Vec2(from, 0.0f), Vec2(to, 1.0f)});
        else rect->SetAnchors(Anchors{Vec2(0.0f, 1.0f - to), Vec2(1.0f, 1.0f - from)});
        rect->SetSizeDelta(Vec2(0.0f));
        rect->SetAnchoredPosition(Vec2(0.0f));
        Image* image = go->AddComponent<Image>();
        image->SetColor(stripes[i]);
        image->SetRaycastTarget(false);
        from = to;
    }
}

void FlagUIBehaviour::ClearStripes() {
    Transform* root = transform();
    for (std::size_t i = root->childCount(); i-- > 0;) {
        Transform* child = root->GetChild(i);
        if (child->gameObject()->name().rfind(kStripePrefix, 0) == 0) {
            child->SetParent(nullptr);
            Object::Destroy(child->gameObject());
        }
    }
}

}  // namespace kestrel
