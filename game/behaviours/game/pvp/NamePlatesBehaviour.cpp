#include "game/behaviours/game/pvp/NamePlatesBehaviour.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Utf8.h"
#include "game/behaviours/game/CharacterBehaviour.h"

namespace kestrel {
namespace {

// The display face averages a little over half an em a character.
constexpr float kCharEm = 0.56f;
constexpr float kMinNameWidth = 70.0f;
constexpr float kMaxNameWidth = 200.0f;

bool Overlap(const NamePlatesBehaviour::Placed& a, const Vec2& centre, const Vec2& half) {
    return std::fabs(a.centre.x - centre.x) < a.half.x + half.x && std::fabs(a.centre.y - centre.y) < a.half.y + half.y;
}

RectTransform* Part(GameObject* plate, const char* name) {
    Transform* t = plate->transform()->Find(name);
    return t != nullptr ? t->gameObject()->GetComponent<RectTransform>() : nullptr;
}

}  // namespace

float NamePlatesBehaviour::BackWidthFor(const std::string& name) {
    const float text = std::clamp(static_cast<float>(Utf8::Length(name)) * kNameFontSize * kCharEm, kMinNameWidth,
                                  kMaxNameWidth);
    return kPadding + kFlagWidth + kGap + text + kPadding;
}

void NamePlatesBehaviour::SizePlate(GameObject* plate, const std::string& name) {
    const float width = BackWidthFor(name);
    const float left = -width * 0.5f;
    if (RectTransform* back = Part(plate, "PlateBack")) back->SetSizeDelta(Vec2(width, kBackHeight));
    if (RectTransform* flag = Part(plate, "PlateFlag")) {
        flag->SetSizeDelta(Vec2(kFlagWidth, kFlagHeight));
        flag->SetAnchoredPosition(Vec2(left + kPadding + kFlagWidth * 0.5f, 0.0f));
    }
    if (RectTransform* label = Part(plate, "PlayerName")) {
        const float from = left + kPadding + kFlagWidth + kGap;
        const float to = width * 0.5f - kPadding * 0.5f;
        label->SetSizeDelta(Vec2(to - from, kBackHeight));
        label->SetAnchoredPosition(Vec2((from + to) * 0.5f, 0.0f));
    }
}

void NamePlatesBehaviour::SetFighters(const std::vector<CharacterBehaviour*>& fighters) {
    _fighters.clear();
    for (CharacterBehaviour* fighter : fighters) {
        if (fighter == nullptr) continue;
        _fighters.emplace_back(fighter);
        GameObject* plate = fighter->hudContainer.Get();
        const Label* name = fighter->playerNameLabel.Get();
        if (plate != nullptr) SizePlate(plate, name != nullptr ? name->plainText() : std::string());
    }
    _placed.reserve(_fighters.size());
}

void NamePlatesBehaviour::LateUpdate() {
    if (const Camera* camera = Camera::main()) Layout(*camera);
}

void NamePlatesBehaviour::Layout(const Camera& camera) {
    _placed.clear();
    const Vec3 right = camera.transform()->right();
    const Vec3 up = camera.transform()->up();
    for (const Ref<CharacterBehaviour>& ref : _fighters) {
        CharacterBehaviour* fighter = ref.Get();
        GameObject* plate = fighter != nullptr ? fighter->hudContainer.Get() : nullptr;
        if (plate == nullptr || !plate->activeInHierarchy()) continue;
        const Vec3 anchor = fighter->transform()->position() + Vec3(0.0f, kPlateHeight, 0.0f);
        const Vec3 at = camera.WorldToScreenPoint(anchor);
        if (at.z <= camera.nearClipPlane()) continue;
        const RectTransform* back = Part(plate, "PlateBack");
        const Vec2 size = (back != nullptr ? back->sizeDelta() : Vec2(BackWidthFor(""), kBackHeight)) * kPlateScale;
        const Vec3 side = camera.WorldToScreenPoint(anchor + right * (size.x * 0.5f));
        const Vec3 top = camera.WorldToScreenPoint(anchor + up * (size.y * 0.5f));
        Placed p;
        p.plate = plate;
        p.centre = Vec2(at.x, at.y);
        p.half = Vec2(std::fabs(side.x - at.x), std::fabs(top.y - at.y));
        p.depth = at.z;
        _placed.push_back(p);
    }
    // The nearest fighter keeps its place; farther plates make way for nearer ones.
    std::sort(_placed.begin(), _placed.end(), [](const Placed& a, const Placed& b) { return a.depth < b.depth; });

    const float w = static_cast<float>(Screen::width());
    const float h = static_cast<float>(Screen::height());
    const float inset = kTopInset * std::min(w / 1080.0f, h / 1920.0f);
    for (std::size_t i = 0; i < _placed.size(); ++i) {
        Placed& p = _placed[i];
        const float minX = p.half.x + kEdgeMargin, maxX = w - p.half.x - kEdgeMargin;
        const float minY = p.half.y + kEdgeMargin, maxY = h - inset - p.half.y;
        auto clamp = [&](Vec2 c) {
            c.x = minX <= maxX ? std::clamp(c.x, minX, maxX) : w * 0.5f;
            c.y = minY <= maxY ? std::clamp(c.y, minY, maxY) : h * 0.5f;
            return c;
        };
        Vec2 c = clamp(p.centre);
        // Lift over every nearer plate in the way; then, if the top is reached, try below them.
        for (int direction : {1, -1}) {
            Vec2 tried = c;
            for (std::size_t pass = 0; pass <= i; ++pass) {
                bool moved = false;
                for (std::size_t j = 0; j < i; ++j) {
                    const Placed& q = _placed[j];
                    if (!Overlap(q, tried, p.half)) continue;
                    tried.y = direction > 0 ? q.centre.y + q.half.y + p.half.y + kGapPixels
                                            : q.centre.y - q.half.y - p.half.y - kGapPixels;
                    moved = true;
                }
                if (!moved) break;
            }
            const bool inside = tried.y >= minY - 0.5f && tried.y <= maxY + 0.5f;
            bool clear = inside;
            for (std::size_t j = 0; j < i && clear; ++j) clear = !Overlap(_placed[j], tried, p.half);
            if (clear) {
                c = tried;
                break;
            }
            if (direction < 0) p.covered = true;
        }
        if (p.covered) c = clamp(p.centre);
        p.centre = c;
        if (auto* group = p.plate->GetComponent<CanvasGroup>()) group->SetAlpha(p.covered ? kCoveredAlpha : 1.0f);
        p.plate->transform()->SetPosition(camera.ScreenToWorldPoint(Vec3(c.x, c.y, p.depth)));
    }
}

}  // namespace kestrel
