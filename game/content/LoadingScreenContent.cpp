/*
 * Builds the loading screen's canvas and returns pointers to the three parts that others drive:
 * the canvas, the name label and the progress bar. Build registers the sprites first, since the
 * images refer to them by name, then lays out the backdrop, rays, glow, name and bar from back to
 * front. The bar starts as the factory's plain progress bar and is then given its own sprites.
 */
#include "game/content/LoadingScreenContent.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/SpriteRegistry.h"
#include "game/utils/UiFactory.h"

namespace kestrel {

namespace {

constexpr const char* kBackdropSprite = "loading_backdrop";
constexpr const char* kRaySprite = "loading_ray";
constexpr const char* kGlowSprite = "loading_glow";
constexpr const char* kTrackSprite = "loading_track";
constexpr const char* kFillSprite = "loading_fill";

// The sky of the first levels, deeper at the top.
const Color kSkyTop{0.09f, 0.27f, 0.62f, 1.0f};
const Color kSkyBottom{0.33f, 0.64f, 0.93f, 1.0f};
// The rays and the glow are opaque blues a small step away from the sky. Their softness comes from
// the choice of colour, not from alpha, which would be lost once the screen is shown.
const Color kRay{0.22f, 0.46f, 0.80f, 1.0f};
const Color kGlow{0.25f, 0.52f, 0.89f, 1.0f};
const Color kGlowCore{0.33f, 0.62f, 0.96f, 1.0f};
const Color kTrack{0.05f, 0.10f, 0.26f, 1.0f};
const Color kFill{1.0f, 0.74f, 0.16f, 1.0f};  // the reward orange, warm against the sky
constexpr int kRays = 8;

void RegisterSprites() {
    SpriteRegistry& sprites = SpriteRegistry::Current();
    // The backdrop stands for the whole set: if it is registered, the others are taken to be so
    // too, and a second Build registers nothing twice.
    if (sprites.Has(kBackdropSprite)) return;
    SpriteDesc sky;
    sky.shape = SpriteShape::Rect;
    sky.gradient = true;
    sky.gradientTop = kSkyTop;
    sky.gradientBottom = kSkyBottom;
    sky.nativeSize = Vec2(64.0f, 256.0f);
    sprites.Register(kBackdropSprite, sky);

    // A long thin wedge from the centre outwards.
    SpriteDesc ray;
    ray.shape = SpriteShape::Polygon;
    // The tip of the wedge is at (0.5, 0), the same point that Build sets as the pivot, so each
    // ray turns about its tip.
    ray.polygon = {Vec2(0.5f, 0.0f), Vec2(0.0f, 1.0f), Vec2(1.0f, 1.0f)};
    ray.nativeSize = Vec2(100.0f, 400.0f);
    sprites.Register(kRaySprite, ray);

    SpriteDesc glow;
    glow.shape = SpriteShape::Circle;
    glow.nativeSize = Vec2(256.0f, 256.0f);
    sprites.Register(kGlowSprite, glow);

    SpriteDesc track;
    track.shape = SpriteShape::RoundedRect;
    track.cornerRadius = 30.0f;
    track.outline = Color(0.0f, 0.02f, 0.1f, 1.0f);
    track.outlineWidth = 5.0f;
    // The border of 32 is wider than the corner radius of 30, so when the sprite is sliced the
    // round corners lie in the parts that are not stretched. The fill below does the same with 24
    // and 22.
    track.border = Vec4(32.0f, 32.0f, 32.0f, 32.0f);
    track.nativeSize = Vec2(200.0f, 68.0f);
    sprites.Register(kTrackSprite, track);

    // Light on top, a darker lip below, as the kit's buttons.
    SpriteDesc fill;
    fill.shape = SpriteShape::RoundedRect;
    fill.cornerRadius = 22.0f;
    fill.gradient = true;
    fill.gradientTop = Color(1.0f, 1.0f, 0.92f, 1.0f);
    fill.gradientBottom = Color(0.78f, 0.6f, 0.45f, 1.0f);
    fill.border = Vec4(24.0f, 24.0f, 24.0f, 24.0f);
    fill.nativeSize = Vec2(120.0f, 48.0f);
    sprites.Register(kFillSprite, fill);
}

// Turns off raycasts as well, so the decoration never catches a tap. Returns the image so that a
// call can wrap its creation.
Image* Sprite(Image* image, const char* sprite, ImageType type = ImageType::Simple) {
    image->SetSprite(sprite);
    image->SetType(type);
    image->SetRaycastTarget(false);
    return image;
}

}  // namespace

LoadingScreenContent::Built LoadingScreenContent::Build(const char* gameName) {
    RegisterSprites();
    UiFactory::RegisterSprites();
    Built out;
    out.screen = UiFactory::CreateCanvas("LoadingScreen", kSortOrder);
    Transform* root = out.screen->transform();
    Sprite(UiFactory::CreateImage("Background", root, Colors::White, Anchors::Stretch(), Vec2(0.0f), Vec2(0.0f)),
           kBackdropSprite);

    // Rays fanning out behind the name, and a glow where they meet.
    RectTransform* rays = UiFactory::CreateElement("Rays", root, Anchors::Center(), Vec2(0.0f, 200.0f), Vec2(0.0f));
    // Eight rays stand 360 / 8 = 45 degrees apart, starting at 22.5: 22.5, 67.5 and so on up to
    // 337.5. The half step keeps a ray from pointing straight up behind the name.
    for (int i = 0; i < kRays; ++i) {
        Image* ray = Sprite(UiFactory::CreateImage(fmt::format("Ray{}", i), rays->transform(), kRay, Anchors::Center(),
                                                   Vec2(0.0f), Vec2(260.0f, 1500.0f)),
                            kRaySprite);
        RectTransform* rt = ray->rectTransform();
        rt->SetPivot(Vec2(0.5f, 0.0f));
        // Set after the pivot, so that the tip and not the middle of the ray rests on the centre
        // of the group.
        rt->SetAnchoredPosition(Vec2(0.0f));
        rt->transform()->SetLocalEulerAngles(Vec3(0.0f, 0.0f, 360.0f / kRays * static_cast<float>(i) + 22.5f));
    }
    Sprite(UiFactory::CreateImage("Glow", root, kGlow, Anchors::Center(), Vec2(0.0f, 200.0f), Vec2(860.0f, 860.0f)),
           kGlowSprite);
    // A smaller, brighter disc on the same centre, so the glow falls off in two steps.
    Sprite(UiFactory::CreateImage("GlowCore", root, kGlowCore, Anchors::Center(), Vec2(0.0f, 200.0f),
                                  Vec2(600.0f, 600.0f)),
           kGlowSprite);

    // The name in the display face with a thick outline and a drop shadow.
    out.name = UiFactory::CreateLabel("GameName", root, gameName, 170, Colors::White, Anchors::Center(),
                                      Vec2(0.0f, 200.0f), Vec2(900.0f, 240.0f));
    UiFactory::StyleTitle(out.name, 8.0f);

    // The bar: a dark rounded track, the fill inset in it with the kit's glossy pill.
    out.bar = UiFactory::CreateProgressBar("ProgressBar", root, kTrack, kFill, Anchors::Center(), Vec2(0.0f, -160.0f),
                                           Vec2(760.0f, 68.0f));
    // The bar's own Image is its track, so the track is restyled in place and not added as a
    // child.
    Image* track = out.bar->GetComponent<Image>();
    Sprite(track, kTrackSprite, ImageType::Sliced);
    if (RectTransform* area = out.bar->transform()->Find("Fill Area")->GetComponent<RectTransform>()) {
        // Takes 20 off the bar in each direction, 10 on each side. That leaves a height of 68 - 20
        // = 48, the native height of the fill sprite.
        area->SetSizeDelta(Vec2(-20.0f, -20.0f));
    }
    // The path depends on the names that the factory gives to the bar's children. If they are not
    // found, the fill keeps its plain look.
    if (Transform* fill = out.bar->transform()->Find("Fill Area/Fill")) {
        Sprite(fill->gameObject()->GetComponent<Image>(), kFillSprite, ImageType::Sliced);
    }
    return out;
}

}  // namespace kestrel
