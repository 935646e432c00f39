/*
 * Runs scene objects with renderers, lights and animators inside a live engine and checks what the
 * render side reports about them. The fixture gives each test its own engine, and objects are made
 * through GameObject::Create and read back from the component or from RenderWorld. Covered are
 * material sharing, the order and timing of the world's lists, bounds and animator lookup, visual
 * cloning, and the global render settings. Destruction is deferred, so tests that destroy
 * something tick a frame before they look at the result.
 */
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorControllerBuilder.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/CloneVisual.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/SpriteRenderer.h"

namespace kestrel {
namespace {

// GoogleTest builds a new fixture for each test, so the engine is running before the body starts
// and no scene carries over from one test to another.
class RendererTest : public ::testing::Test {
protected:
    MeshRenderer* MakeBox(const char* name, std::shared_ptr<Material> material, Transform* parent = nullptr) {
        return GameObject::Create(name, parent)->AddComponent<MeshRenderer>(Mesh::Box(), std::move(material));
    }
    Engine engine{1};
};

TEST_F(RendererTest, MaterialIsSharedUntilWrittenThroughARenderer) {
    auto paint = Material::Create("Paint", Colors::Red);
    MeshRenderer* a = MakeBox("A", paint);
    MeshRenderer* b = MakeBox("B", paint);

    // Writing through sharedMaterial() changes the object both renderers hold, so B turns blue as
    // well.
    a->sharedMaterial()->SetColor(Colors::Blue);
    EXPECT_EQ(b->sharedMaterial()->color(), Colors::Blue);

    // The first material() call swaps the slot to a private copy of the current state: blue, not
    // the red that Paint was created with. Later calls return that same copy.
    auto own = a->material();
    ASSERT_TRUE(own);
    EXPECT_NE(own, paint);
    EXPECT_EQ(own->name(), "Paint (Instance)");
    EXPECT_EQ(own->color(), Colors::Blue);
    EXPECT_TRUE(a->IsOwnMaterial(0));
    EXPECT_EQ(a->material(), own);  // made once
    own->SetColor(Colors::Green);
    EXPECT_EQ(paint->color(), Colors::Blue);
    EXPECT_EQ(b->sharedMaterial(), paint);

    // Assigning a slot makes it shared again; missing slots read null and grow on assignment.
    a->SetSharedMaterial(paint);
    // The assignment also made the renderer let go of its copy, which leaves the local variable as
    // the sole owner. The weak reference check at the end depends on that.
    EXPECT_FALSE(a->IsOwnMaterial(0));
    EXPECT_EQ(a->material(3), nullptr);
    EXPECT_EQ(a->sharedMaterial(3), nullptr);
    // Writing slot 2 of a renderer with one slot grows it to three and leaves slot 1 null. Asking
    // for a private copy of a null slot gives null too.
    a->SetSharedMaterial(paint, 2);
    EXPECT_EQ(a->materialCount(), 3u);
    EXPECT_EQ(a->sharedMaterial(1), nullptr);
    EXPECT_EQ(a->material(1), nullptr);
    // Slots 0 and 2 both hold Paint, yet each gets a copy of its own; copies are made per slot,
    // not per source material.
    const auto all = a->materials();
    EXPECT_NE(all[0], paint);
    EXPECT_NE(all[2], paint);
    EXPECT_NE(all[0], all[2]);

    // A material is an engine object: a weak reference tells when the last holder let go.
    Ref<Material> weak(own.get());
    EXPECT_TRUE(weak);
    own.reset();
    EXPECT_FALSE(weak);
}

// Second sits under Holder so that it can drop out through its parent, while First drops out
// through its own enabled flag.
TEST_F(RendererTest, WorldListsEnabledRenderersInCreationOrder) {
    auto m = Material::Create();
    MeshRenderer* first = MakeBox("First", m);
    GameObject* holder = GameObject::Create("Holder");
    MeshRenderer* second = MakeBox("Second", m, holder->transform());
    MeshRenderer* third = MakeBox("Third", m);
    auto* sprite = GameObject::Create("Flag")->AddComponent<SpriteRenderer>("flag_de");
    auto* light = GameObject::Create("Sun")->AddComponent<Light>();

    RenderWorld* world = RenderWorld::Find();
    ASSERT_NE(world, nullptr);
    using List = std::vector<MeshRenderer*>;
    EXPECT_EQ(world->meshRenderers(), (List{first, second, third}));
    EXPECT_EQ(world->spriteRenderers().size(), 1u);
    EXPECT_EQ(Light::main(), light);

    first->SetEnabled(false);
    holder->SetActive(false);
    EXPECT_EQ(world->meshRenderers(), (List{third}));
    // They come back in the opposite order, Second before First. A list that merely appended would
    // now read Third, Second, First; the expected result keeps creation order.
    holder->SetActive(true);
    first->SetEnabled(true);
    EXPECT_EQ(world->meshRenderers(), (List{first, second, third}));

    Object::Destroy(second->gameObject());
    // This destroys the sprite component alone, whereas the line before takes a whole game object.
    Object::Destroy(sprite);
    EXPECT_EQ(world->meshRenderers().size(), 3u);  // still there until the end of the frame
    engine.TickFrames(1);
    EXPECT_EQ(world->meshRenderers(), (List{first, third}));
    EXPECT_TRUE(world->spriteRenderers().empty());
}

// The box is scaled to 2 along its local X and then turned 90 degrees about Y, which lays the long
// side along world Z. The world bounds therefore measure 1 in x and 2 in z, centred on the
// position.
TEST_F(RendererTest, BoundsFollowTheTransformAndSkinnedBodiesFindTheirAnimator) {
    MeshRenderer* box = MakeBox("Box", Material::Create());
    box->transform()->SetPosition({1, 2, 3});
    box->transform()->SetLocalScale({2, 1, 1});
    box->transform()->SetEulerAngles({0, 90, 0});
    const Bounds b = box->bounds();
    EXPECT_NEAR(b.center.x, 1.0f, 1e-5f);
    EXPECT_NEAR(b.size().x, 1.0f, 1e-5f);
    EXPECT_NEAR(b.size().z, 2.0f, 1e-5f);

    GameObject* figure = GameObject::Create("Figure");
    auto* animator = figure->AddComponent<Animator>(AnimatorControllerBuilder("Figure").State("Idle", 1.0f).Build());
    auto* body = GameObject::Create("Body", figure->transform())->AddComponent<SkinnedMeshRenderer>(Mesh::Capsule());
    // No animator was assigned, so the body finds the one on its parent.
    EXPECT_EQ(body->animator(), animator);
    EXPECT_EQ(RenderWorld::Find()->skinnedMeshRenderers().size(), 1u);
    auto* other = GameObject::Create("Other")->AddComponent<Animator>();
    // An explicit animator takes precedence over the parent's. Once it is destroyed, which takes a
    // tick, the body falls back to the parent's instead of keeping a dead pointer.
    body->SetAnimator(other);
    EXPECT_EQ(body->animator(), other);
    Object::Destroy(other->gameObject());
    engine.TickFrames(1);
    EXPECT_EQ(body->animator(), animator);
}

// An empty behaviour that stands for game logic, used to show that a visual copy leaves scripts
// behind.
class Marker : public Behaviour {};

TEST_F(RendererTest, CloneVisualCopiesTheLookOnly) {
    auto shared = Material::Create("Shared", Colors::Red);
    GameObject* slot = GameObject::Create("Slot");
    slot->transform()->SetPosition({0, 1, 0});
    GameObject* piece = GameObject::Create("Piece", slot->transform());
    piece->tag = "Suit";
    piece->transform()->SetLocalPosition({0, 0, 2});
    piece->transform()->SetLocalScale({2, 2, 2});
    auto* renderer = piece->AddComponent<MeshRenderer>(Mesh::Sphere(), shared);
    // Slot 1 starts with the shared material and then becomes a private blue copy through
    // material(1), so the source has one slot of each kind.
    renderer->SetSharedMaterial(shared, 1);
    renderer->material(1)->SetColor(Colors::Blue);
    renderer->SetCastShadows(false);
    piece->AddComponent<Marker>();
    piece->AddComponent<ParticleSystem>();
    GameObject* hidden = GameObject::Create("Hidden", piece->transform());
    hidden->AddComponent<SpriteRenderer>("star", Colors::Yellow);
    hidden->SetActive(false);
    GameObject::Create("Body", piece->transform())->AddComponent<SkinnedMeshRenderer>(Mesh::Capsule(), shared);

    // Without a parent the copy lands where the piece is in the world.
    GameObject* copy = CloneVisual(piece);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->name(), "Piece");
    EXPECT_EQ(copy->tag, "Suit");
    EXPECT_EQ(copy->transform()->parent(), nullptr);
    // The slot's (0, 1, 0) plus the local offset (0, 0, 2).
    EXPECT_EQ(copy->transform()->position(), Vec3(0, 1, 2));
    EXPECT_EQ(copy->transform()->localScale(), Vec3(2, 2, 2));
    EXPECT_EQ(copy->GetComponent<Marker>(), nullptr);
    EXPECT_EQ(copy->GetComponent<ParticleSystem>(), nullptr);
    auto* r = copy->GetComponent<MeshRenderer>();
    ASSERT_NE(r, nullptr);
    EXPECT_TRUE(r->isActiveAndEnabled());
    EXPECT_EQ(r->mesh(), renderer->mesh());
    EXPECT_FALSE(r->castShadows());
    EXPECT_EQ(r->sharedMaterial(0), shared);
    // A shared material stays shared, but a private one is duplicated with its colour, so
    // recolouring the copy can't reach the source.
    EXPECT_NE(r->sharedMaterial(1), renderer->sharedMaterial(1));
    EXPECT_EQ(r->sharedMaterial(1)->color(), Colors::Blue);
    // Hidden and Body. The inactive child is copied too and stays inactive, which is why the
    // sprite search passes true.
    ASSERT_EQ(copy->childCount(), 2u);
    EXPECT_FALSE(copy->childAt(0)->activeSelf());
    EXPECT_EQ(copy->childAt(0)->GetComponentInChildren<SpriteRenderer>(true)->sprite(), "star");
    EXPECT_EQ(copy->childAt(1)->GetComponent<SkinnedMeshRenderer>()->sharedMaterial(), shared);

    // Under a parent it keeps its local placement, even a parent inside the source.
    GameObject* inside = CloneVisual(piece, piece->transform());
    EXPECT_EQ(inside->transform()->localPosition(), Vec3(0, 0, 2));
    // The copy now hangs under its own source, yet it has the two original children and doesn't
    // contain itself.
    EXPECT_EQ(inside->childCount(), 2u);
    EXPECT_EQ(CloneVisual(nullptr), nullptr);
}

// The inner scope destroys the first engine before the second is created, and the checks after it
// show that none of its settings survive.
TEST(RenderSettingsTest, ValuesStayInRangeAndStartFreshWithEachEngine) {
    {
        Engine engine(1);
        struct AaCase {
            int given, kept;
        };
        // Values fall to the next lower step of 0, 2, 4 and 8: 3 becomes 2, 16 is capped at 8, and
        // 1 and -2 switch it off.
        for (const AaCase c :
             {AaCase{0, 0}, AaCase{1, 0}, AaCase{2, 2}, AaCase{3, 2}, AaCase{4, 4}, AaCase{16, 8}, AaCase{-2, 0}}) {
            RenderSettings::SetAntiAliasing(c.given);
            EXPECT_EQ(RenderSettings::antiAliasing(), c.kept) << c.given;
        }
        RenderSettings::SetRenderScale(0.0f);
        EXPECT_FLOAT_EQ(RenderSettings::renderScale(), 0.1f);
        RenderSettings::SetRenderScale(std::nanf(""));
        EXPECT_FLOAT_EQ(RenderSettings::renderScale(), 0.1f);
        RenderSettings::SetMainLightShadows(false);
        // The direction is stored at unit length, so (0, -2, 0) reads back as (0, -1, 0). A zero
        // vector has no direction and leaves the previous one in place.
        RenderSettings::SetMainLightDirection({0, -2, 0});
        EXPECT_EQ(RenderSettings::mainLightDirection(), Vec3(0, -1, 0));
        RenderSettings::SetMainLightDirection({0, 0, 0});
        EXPECT_EQ(RenderSettings::mainLightDirection(), Vec3(0, -1, 0));

        auto sky = Material::Create("Sky", Colors::Blue);
        sky->SetColorProperty(RenderSettings::kSkyHorizonProperty, Colors::White);
        RenderSettings::SetSkybox(sky);
        // The top comes from the material's own colour and the horizon from the named property.
        // The material sets nothing for the bottom, so the render settings supply it.
        EXPECT_EQ(RenderSettings::sky().top, Colors::Blue);
        EXPECT_EQ(RenderSettings::sky().horizon, Colors::White);
        EXPECT_EQ(RenderSettings::sky().bottom, RenderSettings::skyBottomColor());
        // Leaves a value other than the default behind, so that the 0 read under the next engine
        // proves a reset.
        RenderSettings::SetAntiAliasing(4);
    }
    Engine engine(2);
    EXPECT_EQ(RenderSettings::antiAliasing(), 0);
    EXPECT_FLOAT_EQ(RenderSettings::renderScale(), 1.0f);
    EXPECT_TRUE(RenderSettings::mainLightShadows());
    EXPECT_EQ(RenderSettings::skybox(), nullptr);
}

}  // namespace
}  // namespace kestrel
