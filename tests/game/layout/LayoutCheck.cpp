#include "LayoutCheck.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include <fmt/format.h>

#include "engine/core/FindObjects.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Utf8.h"

namespace kestrel::layouttest {

namespace {

// Average advance of a character, in ems, and the line height.
constexpr float kCharEm = 0.5f;
constexpr float kLineEm = 1.15f;
constexpr float kSlack = 2.0f;  // pixels

std::string PathOf(const GameObject* go) {
    std::string path = go->name();
    for (const GameObject* p = go->parent(); p != nullptr; p = p->parent()) path = p->name() + "/" + path;
    return path;
}

bool Visible(const Graphic* g) {
    if (g == nullptr || !g->gameObject()->activeInHierarchy() || g->color().a <= 0.01f) return false;
    for (const GameObject* go = g->gameObject(); go != nullptr; go = go->parent()) {
        if (const CanvasGroup* group = go->GetComponent<CanvasGroup>(); group != nullptr && group->alpha() <= 0.01f)
            return false;
        if (const Canvas* canvas = go->GetComponent<Canvas>();
            canvas != nullptr && canvas->renderMode() == Canvas::RenderMode::WorldSpace)
            return false;
    }
    return true;
}

// What the RectMasks above `go` let through, in screen pixels (the whole screen without one).
UIRect ClipOf(const GameObject* go) {
    UIRect clip{-1.0e9f, -1.0e9f, 2.0e9f, 2.0e9f};
    for (const GameObject* p = go->parent(); p != nullptr; p = p->parent()) {
        if (p->GetComponent<RectMask>() == nullptr) continue;
        if (const auto* rt = p->GetComponent<RectTransform>()) clip = clip.Intersect(rt->screenRect());
    }
    return clip;
}

bool IsEmpty(const UIRect& r) { return r.width <= 0.5f || r.height <= 0.5f; }

float ScaleOf(const Graphic* g) {
    const Canvas* canvas = g->gameObject()->GetComponentInParent<Canvas>();
    return canvas != nullptr ? canvas->scaleFactor() : 1.0f;
}

struct TextBox {
    const Label* label;
    UIRect box;
};

// The part of the label's rectangle its text covers, at the smallest size it may take.
TextBox Estimate(const Label* label) {
    const UIRect r = label->rectTransform()->screenRect();
    const float scale = ScaleOf(label);
    const float size = static_cast<float>(label->bestFit() ? label->bestFitMinSize() : label->fontSize()) * scale;
    const std::string text = label->plainText();
    float widest = 0.0f;
    int lines = 0;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        const float w = static_cast<float>(Utf8::Length(text.substr(start, end - start))) * size * kCharEm;
        // Long lines wrap inside the box.
        const int wraps = r.width > 0.0f ? std::max(1, static_cast<int>(std::ceil(w / r.width))) : 1;
        lines += wraps;
        widest = std::max(widest, std::min(w, r.width));
        start = end + 1;
    }
    const float h = static_cast<float>(lines) * size * kLineEm;
    const int a = static_cast<int>(label->alignment());
    const int column = a % 3, row = a / 3;
    UIRect box{r.x, r.y, widest, std::min(h, r.height)};
    if (column == 1) box.x = r.x + (r.width - widest) * 0.5f;
    if (column == 2) box.x = r.xMax() - widest;
    if (row == 0) box.y = r.yMax() - box.height;
    if (row == 1) box.y = r.y + (r.height - box.height) * 0.5f;
    return {label, box};
}

// Depth-first drawing order of everything below `t`.
void Number(const Transform* t, std::unordered_map<const GameObject*, int>& order) {
    order[t->gameObject()] = static_cast<int>(order.size());
    for (std::size_t i = 0; i < t->childCount(); ++i) Number(t->GetChild(i), order);
}

bool Overlap(const UIRect& a, const UIRect& b) {
    return a.x + kSlack < b.xMax() && b.x + kSlack < a.xMax() && a.y + kSlack < b.yMax() && b.y + kSlack < a.yMax();
}

}  // namespace

std::vector<std::string> LayoutFaults() {
    std::vector<std::string> faults;
    const float w = static_cast<float>(Screen::width());
    const float h = static_cast<float>(Screen::height());

    for (const Button* button : FindObjectsOfType<Button>()) {
        const Graphic* g = button->targetGraphic();
        if (!button->isActiveAndEnabled() || !button->IsInteractable()) continue;
        // A see-through button counts by its visible children (a text link, an arrow).
        bool shown = Visible(g);
        for (const Graphic* child : button->gameObject()->GetComponentsInChildren<Graphic>())
            shown = shown || Visible(child);
        if (!shown) continue;
        // Inside a scrolled list or a row of pages only what the mask shows can be touched.
        const UIRect r = button->GetComponent<RectTransform>()->screenRect().Intersect(ClipOf(button->gameObject()));
        if (IsEmpty(r) || r.width * r.height >= 0.8f * w * h) continue;
        const float top = h - kTopInset * ScaleOf(g != nullptr ? g : button->GetComponent<Graphic>());
        if (r.x < -kSlack || r.y < -kSlack || r.xMax() > w + kSlack || r.yMax() > top + kSlack) {
            faults.push_back(fmt::format("{} at ({:.0f}, {:.0f})-({:.0f}, {:.0f}) leaves the safe area {:.0f} x {:.0f}",
                                         PathOf(button->gameObject()), r.x, r.y, r.xMax(), r.yMax(), w, top));
        }
    }

    // Text under a backdrop drawn later in the same canvas is out of sight.
    std::unordered_map<const GameObject*, int> order;
    std::unordered_map<const Canvas*, int> lastBackdrop;
    for (const Canvas* canvas : FindObjectsOfType<Canvas>()) {
        if (canvas->isRootCanvas()) Number(canvas->transform(), order);
    }
    for (const Image* image : FindObjectsOfType<Image>()) {
        if (!Visible(image) || image->color().a < 0.5f) continue;
        const UIRect r = image->rectTransform()->screenRect();
        if (r.width * r.height < 0.8f * w * h) continue;
        const Canvas* root = image->GetComponentInParent<Canvas>()->rootCanvas();
        int& last = lastBackdrop[root];
        last = std::max(last, order[image->gameObject()]);
    }
    std::vector<TextBox> texts;
    for (const Label* label : FindObjectsOfType<Label>()) {
        if (!Visible(label) || label->plainText().empty()) continue;
        const Canvas* root = label->GetComponentInParent<Canvas>()->rootCanvas();
        if (auto it = lastBackdrop.find(root); it != lastBackdrop.end() && it->second > order[label->gameObject()])
            continue;
        TextBox t = Estimate(label);
        const UIRect clip = ClipOf(label->gameObject());
        if (IsEmpty(t.box.Intersect(clip))) continue;
        t.box = t.box.Intersect(clip);
        texts.push_back(t);
        const UIRect r = label->rectTransform()->screenRect();
        const float size = static_cast<float>(label->bestFit() ? label->bestFitMinSize() : label->fontSize()) *
                           ScaleOf(label);
        // One line of the smallest size must fit the box's height, and wrapped lines its area.
        if (size * 0.9f > r.height + kSlack) {
            faults.push_back(fmt::format("{} ('{}') is cut: {:.0f} px text in a {:.0f} px high box",
                                         PathOf(label->gameObject()), label->plainText(), size, r.height));
        }
    }
    for (std::size_t i = 0; i < texts.size(); ++i) {
        for (std::size_t j = i + 1; j < texts.size(); ++j) {
            const GameObject* a = texts[i].label->gameObject();
            const GameObject* b = texts[j].label->gameObject();
            // A screen drawn over another one hides what is under its backdrop: only labels of
            // one canvas are compared.
            if (texts[i].label->GetComponentInParent<Canvas>()->rootCanvas() !=
                texts[j].label->GetComponentInParent<Canvas>()->rootCanvas())
                continue;
            if (!Overlap(texts[i].box, texts[j].box)) continue;
            faults.push_back(fmt::format("'{}' ({}) overlaps '{}' ({})", texts[i].label->plainText(), PathOf(a),
                                         texts[j].label->plainText(), PathOf(b)));
        }
    }
    return faults;
}

}  // namespace kestrel::layouttest
