/*
 * Sizes the plates once and then arranges them on the screen every frame. SetFighters records the
 * fighters and the HUD rectangles to avoid. LateUpdate then runs Layout, which projects each plate
 * to pixels, sorts the plates by depth and settles them one by one against the HUD and the plates
 * already settled. The result is turned back into world positions, and the rectangles stay in
 * _placed until the next layout.
 */
#include "game/behaviours/game/pvp/NamePlatesBehaviour.h"

#include <algorithm>
#include <cmath>

#include "engine/core/FindObjects.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Utf8.h"
#include "game/behaviours/game/CharacterBehaviour.h"
#include "game/behaviours/ui/TopUIBehaviour.h"

namespace kestrel {
namespace {

// The display face averages a little over half an em a character.
constexpr float kCharEm = 0.56f;
// At 34 * 0.56 = 19.04 units a character, names of up to three characters get the minimum and
// names of eleven or more the maximum.
constexpr float kMinNameWidth = 70.0f;
constexpr float kMaxNameWidth = 200.0f;

// Rectangles that merely touch do not overlap, because the comparisons are strict.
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

// Positions are measured from the plate's centre, so the left edge is at minus half the width. A
// part that is not found is skipped.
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
        // Only half the padding is kept on the right, which gives the label 8 units more than the
        // estimated text width.
        const float to = width * 0.5f - kPadding * 0.5f;
        label->SetSizeDelta(Vec2(to - from, kBackHeight));
        label->SetAnchoredPosition(Vec2((from + to) * 0.5f, 0.0f));
    }
}

// Replaces both the fighters and the HUD list. The HUD is looked up only here, so a top bar
// created later is not avoided until the next call, and a name changed later does not resize its
// plate.
void NamePlatesBehaviour::SetFighters(const std::vector<CharacterBehaviour*>& fighters) {
    _hud.clear();
    if (const TopUIBehaviour* top = FindObjectOfType<TopUIBehaviour>()) {
        // Each bar is the parent of its amount label.
        for (const Ref<Label>& label :
             {top->coinsLabelHorizontal, top->gemsLabelHorizontal, top->ticketsLabelHorizontal, top->coinsLabelVertical,
              top->gemsLabelVertical, top->ticketsLabelVertical}) {
            const Transform* bar = label != nullptr ? label->transform()->parent() : nullptr;
            if (bar != nullptr) _hud.emplace_back(bar->gameObject()->GetComponent<RectTransform>());
        }
        if (const Button* settings = top->settingsButton.Get())
            _hud.emplace_back(settings->gameObject()->GetComponent<RectTransform>());
    }
    // Reserved up front so that the per-frame refill need not allocate.
    _obstacles.reserve(_hud.size());
    _fighters.clear();
    for (CharacterBehaviour* fighter : fighters) {
        if (fighter == nullptr) continue;
        GameObject* plate = fighter->hudContainer.Get();
        const Label* name = fighter->playerNameLabel.Get();
        if (plate != nullptr) SizePlate(plate, name != nullptr ? name->plainText() : std::string());
        _fighters.push_back({Ref<CharacterBehaviour>(fighter),
                             Ref<RectTransform>(plate != nullptr ? Part(plate, "PlateBack") : nullptr)});
    }
    _placed.reserve(_fighters.size());
}

void NamePlatesBehaviour::LateUpdate() {
    if (const Camera* camera = Camera::main()) Layout(*camera);
}

void NamePlatesBehaviour::CollectObstacles() {
    _obstacles.clear();
    for (const Ref<RectTransform>& ref : _hud) {
        const RectTransform* rect = ref.Get();
        if (rect == nullptr || !rect->gameObject()->activeInHierarchy()) continue;
        // The bars fade out rather than switch off.
        if (const Graphic* g = rect->GetComponent<Graphic>(); g != nullptr && g->color().a < 0.05f) continue;
        const UIRect r = rect->screenRect();
        Placed p;
        p.centre = Vec2(r.x + r.width * 0.5f, r.y + r.height * 0.5f);
        p.half = Vec2(r.width * 0.5f, r.height * 0.5f);
        _obstacles.push_back(p);
    }
}

// Tests a spot against the HUD and the first `before` plates only: those are already settled,
// while the later ones still hold their unadjusted positions.
bool NamePlatesBehaviour::Clear(const Vec2& centre, const Vec2& half, std::size_t before) const {
    for (const Placed& o : _obstacles) {
        if (Overlap(o, centre, half)) return false;
    }
    for (std::size_t j = 0; j < before; ++j) {
        if (Overlap(_placed[j], centre, half)) return false;
    }
    return true;
}

void NamePlatesBehaviour::Layout(const Camera& camera) {
    CollectObstacles();
    _placed.clear();
    const Vec3 right = camera.transform()->right();
    const Vec3 up = camera.transform()->up();
    const float w = static_cast<float>(Screen::width());
    const float h = static_cast<float>(Screen::height());
    // Scale from the 1080 x 1920 reference to this screen, by the tighter side: 540 x 1200 gives
    // min(0.5, 0.625) = 0.5.
    const float reference = std::min(w / 1080.0f, h / 1920.0f);
    for (const Fighter& entry : _fighters) {
        CharacterBehaviour* fighter = entry.character.Get();
        GameObject* plate = fighter != nullptr ? fighter->hudContainer.Get() : nullptr;
        if (plate == nullptr || !plate->activeInHierarchy()) continue;
        // Starts afresh from the fighter's position each frame, so earlier shifts do not add up.
        const Vec3 anchor = fighter->transform()->position() + Vec3(0.0f, kPlateHeight, 0.0f);
        const Vec3 at = camera.WorldToScreenPoint(anchor);
        // A point at or behind the near plane has no usable screen position; such a plate is left
        // out and blocks no other.
        if (at.z <= camera.nearClipPlane()) continue;
        const RectTransform* back = entry.back.Get();
        const Vec2 size = (back != nullptr ? back->sizeDelta() : Vec2(BackWidthFor(""), kBackHeight)) * kPlateScale;
        // Projecting points half a width and half a height away along the camera's axes gives the
        // plate's half size in pixels at this depth.
        const Vec3 side = camera.WorldToScreenPoint(anchor + right * (size.x * 0.5f));
        const Vec3 top = camera.WorldToScreenPoint(anchor + up * (size.y * 0.5f));
        Placed p;
        p.plate = plate;
        p.centre = Vec2(at.x, at.y);
        p.half = Vec2(std::fabs(side.x - at.x), std::fabs(top.y - at.y));
        p.depth = at.z;
        // Near plates do not swell over the fight, far ones stay readable.
        const float height = 2.0f * p.half.y;
        // With reference 1, a plate 80 pixels high is scaled by 54 / 80 = 0.675 and one 19 pixels
        // high by 38 / 19 = 2. A zero height keeps factor 1 and avoids the division.
        const float factor = height > 0.0f
                                 ? std::clamp(height, kMinScreenHeight * reference, kMaxScreenHeight * reference) /
                                       height
                                 : 1.0f;
        p.half *= factor;
        plate->transform()->SetLocalScale(Vec3(kPlateScale * factor));
        _placed.push_back(p);
    }
    // The nearest fighter keeps its place; farther plates make way for nearer ones.
    std::sort(_placed.begin(), _placed.end(), [](const Placed& a, const Placed& b) { return a.depth < b.depth; });

    const float inset = kTopInset * reference;
    for (std::size_t i = 0; i < _placed.size(); ++i) {
        Placed& p = _placed[i];
        const float minX = p.half.x + kEdgeMargin, maxX = w - p.half.x - kEdgeMargin;
        const float minY = p.half.y + kEdgeMargin, maxY = h - inset - p.half.y;
        auto clamp = [&](Vec2 c) {
            // A plate too large for the allowed range is centred, since std::clamp requires its
            // lower bound not to exceed the upper.
            c.x = minX <= maxX ? std::clamp(c.x, minX, maxX) : w * 0.5f;
            c.y = minY <= maxY ? std::clamp(c.y, minY, maxY) : h * 0.5f;
            return c;
        };
        Vec2 c = clamp(p.centre);
        // Lift over whatever is in the way (the HUD, nearer plates); if the top is reached,
        // try below them instead.
        for (int direction : {1, -1}) {
            Vec2 tried = c;
            // A move can push the plate into something already checked, so passes repeat until one
            // moves nothing. Within a direction y only goes one way, so each blocker moves the
            // plate at most once and this many passes are enough.
            for (std::size_t pass = 0; pass <= i + _obstacles.size(); ++pass) {
                bool moved = false;
                auto makeWay = [&](const Placed& q) {
                    if (!Overlap(q, tried, p.half)) return;
                    // Over a plate centred at 500 with half height 27, one with half height 20
                    // goes to 500 + 27 + 20 + 4 = 551.
                    tried.y = direction > 0 ? q.centre.y + q.half.y + p.half.y + kGapPixels
                                            : q.centre.y - q.half.y - p.half.y - kGapPixels;
                    moved = true;
                };
                for (const Placed& o : _obstacles) makeWay(o);
                for (std::size_t j = 0; j < i; ++j) makeWay(_placed[j]);
                if (!moved) break;
            }
            // The spot is not clamped again, as that could push it back onto a blocker; it is
            // taken or refused as it is, with half a pixel of tolerance.
            if (tried.y >= minY - 0.5f && tried.y <= maxY + 0.5f && Clear(tried, p.half, i)) {
                c = tried;
                break;
            }
            // Reached on the downward try only after the upward one has failed too.
            if (direction < 0) p.covered = true;
        }
        // A covered plate stays at its own clamped place, and farther plates still make way for
        // it.
        if (p.covered) c = clamp(p.centre);
        p.centre = c;
        if (auto* group = p.plate->GetComponent<CanvasGroup>()) group->SetAlpha(p.covered ? kCoveredAlpha : 1.0f);
        // Keeping the measured depth keeps the on-screen size that the scale was worked out for.
        p.plate->transform()->SetPosition(camera.ScreenToWorldPoint(Vec3(c.x, c.y, p.depth)));
    }
}

}  // namespace kestrel
