/*
 * Keeps a canvas registered while it is enabled and fits a root overlay canvas to the screen.
 * Setters store a value and either tell the registry that the sorting changed or clear applied_,
 * which makes the next ApplyScreen place the canvas again. ApplyScreen derives the scale factor,
 * writes the rect and transform, and raises layoutPending_ for the layout pass. Nested canvases
 * take their factor from the topmost canvas above them.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIRegistry.h"

namespace kestrel {

Canvas::Canvas() { RectTransform::StructureChanged(); }

Canvas::~Canvas() { RectTransform::StructureChanged(); }

namespace {
void SortingChanged() {
    if (Engine* e = Engine::Current()) {
        if (UIRegistry* r = e->FindModule<UIRegistry>()) r->SortingChanged();
    }
}
}  // namespace

void Canvas::SetSortOrder(int order) {
    // Setting the same value again stops here, so the registry is not told of a change that did
    // not happen.
    if (order == sortOrder_) return;
    sortOrder_ = order;
    SortingChanged();
}

void Canvas::SetOverrideSorting(bool value) {
    if (value == overrideSorting_) return;
    overrideSorting_ = value;
    SortingChanged();
}

void Canvas::SetRenderMode(RenderMode mode) {
    renderMode_ = mode;
    // Clearing applied_ first gets past the early return in ApplyScreen; the new mode then takes
    // effect at once rather than at the next call.
    applied_ = false;
    ApplyScreen();
}

void Canvas::SetReferenceResolution(const Vec2& resolution) {
    // The negated comparisons also reject NaN. Both components are divisors inside the logarithms
    // of scaleFactor, so zero or negative values must not get in.
    if (!(resolution.x > 0.0f) || !(resolution.y > 0.0f) || !std::isfinite(resolution.x) ||
        !std::isfinite(resolution.y))
        return;
    referenceResolution_ = resolution;
    applied_ = false;
}

void Canvas::SetMatchWidthOrHeight(float match) {
    if (!std::isfinite(match)) return;
    match_ = Mathf::Clamp01(match);
    applied_ = false;
}

float Canvas::scaleFactor() const {
    if (renderMode_ == RenderMode::WorldSpace) return 1.0f;
    // A nested canvas asks its root, which answers from its own settings; the test against this
    // keeps the call from recursing into itself.
    if (!isRootCanvas()) {
        Canvas* root = rootCanvas();
        return root && root != this ? root->scaleFactor() : 1.0f;
    }
    // Blending the logarithms blends ratios evenly. A 2160 x 1920 screen on the 1080 x 1920
    // reference gives w = 1 and h = 0: match 0 yields 2, match 0.5 yields 2^0.5 = 1.41, and expand
    // yields 2^0 = 1.
    const float w = std::log2(static_cast<float>(Screen::width()) / referenceResolution_.x);
    const float h = std::log2(static_cast<float>(Screen::height()) / referenceResolution_.y);
    if (expand_) return std::exp2(std::min(w, h));
    return std::exp2(Mathf::LerpUnclamped(w, h, match_));
}

bool Canvas::isRootCanvas() const {
    GameObject* go = gameObject();
    GameObject* parent = go ? go->parent() : nullptr;
    return parent == nullptr || parent->GetComponentInParent<Canvas>(true) == nullptr;
}

Canvas* Canvas::rootCanvas() const {
    Canvas* root = const_cast<Canvas*>(this);
    // The walk goes on past the first canvas found, so the topmost one wins. Without a game object
    // the canvas is its own root.
    for (GameObject* go = gameObject(); go != nullptr; go = go->parent()) {
        if (auto* c = go->GetComponent<Canvas>()) root = c;
    }
    return root;
}

RectTransform* Canvas::rectTransform() const {
    return gameObject() ? gameObject()->GetComponent<RectTransform>() : nullptr;
}

UIRect Canvas::pixelRect() const {
    // A root overlay canvas answers from the screen directly, so the result is right even before
    // ApplyScreen has run.
    if (renderMode_ == RenderMode::ScreenSpaceOverlay && isRootCanvas())
        return {0.0f, 0.0f, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
    RectTransform* rt = rectTransform();
    return rt ? rt->screenRect() : UIRect{};
}

void Canvas::Awake() { RectTransform::Ensure(gameObject()); }

void Canvas::OnEnable() {
    if (Engine* e = Engine::Current()) e->Module<UIRegistry>().Register(this);
    applied_ = false;
    ApplyScreen();
}

void Canvas::OnDisable() {
    if (Engine* e = Engine::Current()) {
        if (UIRegistry* r = e->FindModule<UIRegistry>()) r->Unregister(this);
    }
}

void Canvas::ApplyScreen() {
    GameObject* go = gameObject();
    if (go == nullptr) return;
    RectTransform* rt = RectTransform::Ensure(go);
    if (renderMode_ != RenderMode::ScreenSpaceOverlay || !isRootCanvas()) {
        // Hands the rect back once the canvas is nested or in world space. The test on driver_
        // makes this happen once, so repeated calls do not keep asking for a new layout.
        if (rt->driver_) {
            rt->driver_ = nullptr;
            rt->synced_ = false;
            layoutPending_ = true;
        }
        applied_ = false;
        return;
    }
    Transform* t = transform();
    Transform* parent = t->parent();
    const Vec3 parentScale = parent ? parent->lossyScale() : Vec3(1.0f);
    const int w = Screen::width();
    const int h = Screen::height();
    // The factor follows from the screen and the settings, which reset applied_ when they change.
    if (applied_ && rt->driver_ && w == appliedWidth_ && h == appliedHeight_ && parentScale == appliedParentScale_)
        return;
    const float s = scaleFactor();
    applied_ = true;
    layoutPending_ = true;
    appliedWidth_ = w;
    appliedHeight_ = h;
    appliedScale_ = s;
    appliedParentScale_ = parentScale;
    rt->driver_ = this;
    rt->synced_ = true;
    rt->anchorMin_ = rt->anchorMax_ = Vec2(0.0f);
    rt->pivot_ = Vec2(0.5f);
    rt->sizeDelta_ = Vec2(static_cast<float>(w), static_cast<float>(h)) / s;
    // With a factor of 2 on a 2160 x 3840 screen the rect is 1080 x 1920 units and its centre sits
    // at (1080, 1920) pixels.
    t->SetPosition(Vec3(w * 0.5f, h * 0.5f, 0.0f));
    t->SetRotation(Quat(1, 0, 0, 0));
    // Dividing by the parent's scale cancels it, so the world scale comes out as the factor: 2
    // under a parent scaled by 4 becomes 0.5. A parent axis scaled to nearly zero is left
    // undivided to avoid infinities.
    auto safeDiv = [](float a, float b) { return std::fabs(b) > 1e-12f ? a / b : a; };
    t->SetLocalScale(Vec3(safeDiv(s, parentScale.x), safeDiv(s, parentScale.y), safeDiv(s, parentScale.z)));
}

}  // namespace kestrel
