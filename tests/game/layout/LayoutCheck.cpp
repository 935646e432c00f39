/*
 * Collects layout faults by walking the live scene objects in two passes and returning them as
 * text lines. The first pass cuts each interactive button to its masks and compares it with the
 * safe area. The second numbers objects in drawing order, finds the last near-fullscreen image of
 * each root canvas, and measures the labels not hidden behind it; a label is tested first against
 * its own rectangle, then pairwise against the others of its root canvas. Everything is compared
 * in screen pixels with y growing upward, so the results depend on the screen size and layout at
 * the moment of the call.
 */
#include "LayoutCheck.h"

#include <algorithm>
#include <unordered_map>

#include <fmt/format.h>

#include "backends/gl/AtlasCache.h"
#include "backends/gl/Font.h"
#include "backends/gl/TextLayout.h"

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

namespace kestrel::layouttest {

namespace {

// Tolerance for rounding: an edge may stray this far before it counts, and two text boxes must
// share more than this on both axes.
constexpr float kSlack = 2.0f;  // pixels

std::string PathOf(const GameObject* go) {
    std::string path = go->name();
    for (const GameObject* p = go->parent(); p != nullptr; p = p->parent()) path = p->name() + "/" + path;
    return path;
}

// Accepts null, so callers can pass a button's target graphic unchecked. The walk starts at the
// graphic's own object, because a faded CanvasGroup or a world-space Canvas at any level above
// rules it out.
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
    // Starts far larger than any screen instead of at the screen's size, so an unmasked button
    // that hangs off the edge keeps its full rectangle and can still be reported.
    UIRect clip{-1.0e9f, -1.0e9f, 2.0e9f, 2.0e9f};
    for (const GameObject* p = go->parent(); p != nullptr; p = p->parent()) {
        if (p->GetComponent<RectMask>() == nullptr) continue;
        if (const auto* rt = p->GetComponent<RectTransform>()) clip = clip.Intersect(rt->screenRect());
    }
    return clip;
}

// Half a pixel or less counts as nothing, which also covers zero or negative sizes.
bool IsEmpty(const UIRect& r) { return r.width <= 0.5f || r.height <= 0.5f; }

// Pixels per reference unit, used to turn kTopInset into pixels; 1 when there is no canvas above.
float ScaleOf(const Graphic* g) {
    const Canvas* canvas = g->gameObject()->GetComponentInParent<Canvas>();
    return canvas != nullptr ? canvas->scaleFactor() : 1.0f;
}

struct TextBox {
    const Label* label;
    UIRect box;  // the drawn glyphs, in screen pixels
    bool fits;   // every glyph inside the label's rectangle
    float size;  // the size it is drawn at, in screen pixels
};

// The fonts and glyph metrics the renderer draws with, loaded once.
AtlasCache& Fonts() {
    static AtlasCache cache;
    return cache;
}

// Lays the label out as the renderer does (wrapping, best fit, alignment) and takes the box of
// the glyphs it draws: each glyph's quad less the distance field's margin around the outline.
TextBox Measure(const Label* label) {
    const RectTransform* rt = label->rectTransform();
    const UIRect local = rt->rect();
    const UIRect screen = rt->screenRect();
    const TextLayoutResult text = TextLayout::Layout(*label, local, Fonts());
    // Factors from the label's local units to pixels: a local width of 400 shown 800 pixels wide
    // gives 2. A side of zero length falls back to 1 to avoid dividing by zero.
    const float toScreenX = local.width > 0.0f ? screen.width / local.width : 1.0f;
    const float toScreenY = local.height > 0.0f ? screen.height / local.height : 1.0f;
    // The padding is given at the font's base size, so it shrinks or grows with the drawn size:
    // half the base size has half the margin.
    const float margin = Font::kSdfPadding * text.fontSize / Font::kBaseSize;
    // The bounds start inside out, so the first corner replaces both.
    Vec2 lo(1.0e9f), hi(-1.0e9f);
    for (const TextQuad& q : text.quads) {
        for (const Vec2& c : q.corners) {
            // Each corner is moved both ways, but only the outermost ones win. A quad from 0 to 20
            // with a margin of 3 gives lo 3 and hi 17.
            lo = glm::min(lo, c + Vec2(margin));
            hi = glm::max(hi, c - Vec2(margin));
        }
    }
    // Without glyphs the box shrinks to a point, which LayoutFaults then drops as empty.
    if (text.quads.empty()) lo = hi = local.center();
    // A quad narrower than two margins would leave hi below lo; this makes it zero wide instead of
    // negative.
    hi = glm::max(lo, hi);
    const auto toScreen = [&](const Vec2& p) {
        return Vec2(screen.x + (p.x - local.x) * toScreenX, screen.y + (p.y - local.y) * toScreenY);
    };
    const UIRect box = UIRect::MinMax(toScreen(lo), toScreen(hi));
    const bool fits = box.x >= screen.x - kSlack && box.xMax() <= screen.xMax() + kSlack &&
                      box.y >= screen.y - kSlack && box.yMax() <= screen.yMax() + kSlack;
    return {label, box, fits, text.fontSize * toScreenY};
}

// Depth-first drawing order of everything below `t`.
void Number(const Transform* t, std::unordered_map<const GameObject*, int>& order) {
    // The right side is evaluated before the left inserts its entry, so numbering starts at 0 and
    // a parent always comes before its children.
    order[t->gameObject()] = static_cast<int>(order.size());
    for (std::size_t i = 0; i < t->childCount(); ++i) Number(t->GetChild(i), order);
}

// Boxes that merely touch don't overlap: with one ending at x 100, another starting at 98 passes,
// while one starting at 97 overlaps if the rows meet too.
bool Overlap(const UIRect& a, const UIRect& b) {
    return a.x + kSlack < b.xMax() && b.x + kSlack < a.xMax() && a.y + kSlack < b.yMax() && b.y + kSlack < a.yMax();
}

}  // namespace

std::vector<std::string> LayoutFaults() {
    std::vector<std::string> faults;
    // Reported as a fault and not an early return, so a missing font fails the caller while the
    // button pass still runs.
    if (!Fonts().hasFont()) faults.emplace_back("no font to measure the labels with (install fonts-dejavu-core)");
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
        // The area left after masking decides what is a backdrop: at 1080 x 1920 that is 1,658,880
        // square pixels or more.
        if (IsEmpty(r) || r.width * r.height >= 0.8f * w * h) continue;
        // At a scale of 1 on a 1920 pixel high screen the limit is 1830. Only the top has an
        // inset; the other three edges get just the slack.
        const float top = h - kTopInset * ScaleOf(g != nullptr ? g : button->GetComponent<Graphic>());
        if (r.x < -kSlack || r.y < -kSlack || r.xMax() > w + kSlack || r.yMax() > top + kSlack) {
            faults.push_back(fmt::format("{} at ({:.0f}, {:.0f})-({:.0f}, {:.0f}) leaves the safe area {:.0f} x {:.0f}",
                                         PathOf(button->gameObject()), r.x, r.y, r.xMax(), r.yMax(), w, top));
        }
    }

    // Text under a backdrop drawn later in the same canvas is out of sight.
    std::unordered_map<const GameObject*, int> order;
    // Highest drawing number of a near-opaque, near-fullscreen image under each root canvas; a
    // canvas without one has no entry.
    std::unordered_map<const Canvas*, int> lastBackdrop;
    for (const Canvas* canvas : FindObjectsOfType<Canvas>()) {
        // Nested canvases are numbered by the recursion from their root. Numbers run on from one
        // root to the next, so they are compared only within a root.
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
        // Strictly greater, so a label placed inside the backdrop, which is numbered after it, is
        // still checked.
        if (auto it = lastBackdrop.find(root); it != lastBackdrop.end() && it->second > order[label->gameObject()])
            continue;
        TextBox t = Measure(label);
        const UIRect clip = ClipOf(label->gameObject());
        if (IsEmpty(t.box.Intersect(clip))) continue;
        // The fit is judged against the label's own rectangle, not the mask, so a row half
        // scrolled out of view isn't called cut.
        if (!t.fits) {
            const UIRect r = label->rectTransform()->screenRect();
            faults.push_back(
                fmt::format("{} ('{}') is cut: its {:.0f} px text covers ({:.0f}, {:.0f})-({:.0f}, {:.0f}), its box "
                            "({:.0f}, {:.0f})-({:.0f}, {:.0f})",
                            PathOf(label->gameObject()), label->plainText(), t.size, t.box.x, t.box.y, t.box.xMax(),
                            t.box.yMax(), r.x, r.y, r.xMax(), r.yMax()));
        }
        // Overlap concerns only what is seen, so the parts hidden by a mask are removed before the
        // boxes are compared.
        t.box = t.box.Intersect(clip);
        texts.push_back(t);
    }
    for (std::size_t i = 0; i < texts.size(); ++i) {
        // Starting at i + 1 visits each pair once, so an overlap gives one line, naming the label
        // found earlier first.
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
