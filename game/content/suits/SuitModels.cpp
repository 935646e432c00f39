/*
 * Builds the 3D models of suit items out of primitive meshes. BuildPieces turns the item number
 * into a SuitLook and picks a builder by department; the look's family chooses shapes, its colours
 * the materials, and its ornament count the number of studs or bands. The body, arm, leg and
 * helmet builders go through Piece, which makes an unscaled joint object with its marker and
 * returns a scaled child to hang shapes on, so their numbers stay at table size. Meshes put
 * directly on a piece, as for the torso and the elements, bypass that child and must be multiplied
 * by kPieceScale themselves.
 */
#include "game/content/suits/SuitModels.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "game/behaviours/game/suit_parts/ElbowBehaviour.h"
#include "game/behaviours/game/suit_parts/ElementBehaviour.h"
#include "game/behaviours/game/suit_parts/FingersBehaviour.h"
#include "game/behaviours/game/suit_parts/FootBehaviour.h"
#include "game/behaviours/game/suit_parts/HandBehaviour.h"
#include "game/behaviours/game/suit_parts/HelmetBaseBehaviour.h"
#include "game/behaviours/game/suit_parts/HelmetCapBehaviour.h"
#include "game/behaviours/game/suit_parts/HipBehaviour.h"
#include "game/behaviours/game/suit_parts/KneeBehaviour.h"
#include "game/behaviours/game/suit_parts/ShoulderBehaviour.h"
#include "game/behaviours/game/suit_parts/TorsoBehaviour.h"
#include "game/content/suits/SuitLook.h"
#include "game/content/suits/SuitParts.h"

namespace kestrel {

namespace {

using Part = SuitParts;

// The models below are drawn at table size; the character's slots take pieces this much larger.
constexpr float kPieceScale = 1.6f;

// A marked piece: an object at the joint carrying the marker, its shapes below a scaled
// "Visual" child (dressing resets the piece's own scale). Returns the visual.
template <class Marker>
Transform* Piece(const std::string& name, Transform* parent, const Vec3& position, Transform** piece = nullptr) {
    GameObject* go = GameObject::Create(name, parent);
    // The joint itself has no scale, so its offset is enlarged by hand: a shoulder drawn at height
    // 0.2 lands at 0.32. Without this the enlarged shapes would crowd together around the joints.
    go->transform()->SetLocalPosition(position * kPieceScale);
    go->AddComponent<Marker>();
    GameObject* visual = GameObject::Create("Visual", go->transform());
    visual->transform()->SetLocalScale(Vec3(kPieceScale));
    if (piece != nullptr) *piece = go->transform();
    return visual->transform();
}

// Studs, spikes, boxes or rings (by family) in a row along X, centred on `at`.
void Ornaments(Transform* parent, const SuitLook& look, const Vec3& at, float spacing, float size) {
    for (int i = 0; i < look.ornaments; ++i) {
        // Subtracting half of the last index keeps the row centred for odd and even counts. Four
        // ornaments with spacing 0.06 sit at -0.09, -0.03, 0.03 and 0.09 from the centre; a single
        // one sits at 0.
        const float x = (static_cast<float>(i) - static_cast<float>(look.ornaments - 1) * 0.5f) * spacing;
        const Vec3 p = at + Vec3(x, 0.0f, 0.0f);
        const std::string name = "Ornament" + std::to_string(i + 1);
        switch (look.family) {
            case 0: Part::Shape(name, parent, Mesh::Sphere(size * 0.5f, 12, 8), look.accent, p); break;
            case 1: Part::Shape(name, parent, Mesh::Box(Vec3(size)), look.accent, p, Vec3(0.0f, 0.0f, 45.0f)); break;
            // Spikes, and the rings below, are turned a quarter about X so that they face along Z,
            // where the chest plate and visor are, instead of along Y.
            case 2:
                Part::Shape(name, parent, Mesh::Cone(size * 0.45f, size * 1.6f, 12), look.accent, p,
                            Vec3(90.0f, 0.0f, 0.0f));
                break;
            default:
                Part::Shape(name, parent, Mesh::Torus(size * 0.45f, size * 0.15f, 16, 8), look.accent, p,
                            Vec3(90.0f, 0.0f, 0.0f));
                break;
        }
    }
}

void BuildBody(const SuitLook& look, Transform* container) {
    Transform* piece = nullptr;
    Transform* torso = Piece<TorsoBehaviour>("Torso", container, Vec3(0.0f), &piece);
    // The meshes below hang on the unscaled joint, so their sizes are enlarged here: a radius of
    // 0.19 becomes 0.304, the size a 0.19 shape has under the scaled child. Dropping the factor
    // would leave plate and belt floating around a smaller body.
    constexpr float k = kPieceScale;
    std::shared_ptr<const Mesh> mesh;
    switch (look.family) {
        case 0: mesh = Mesh::Capsule(0.19f * k, 0.52f * k, 16, 6); break;
        case 1: mesh = Mesh::Box(Vec3(0.38f, 0.46f, 0.24f) * k); break;
        case 2: mesh = Mesh::Box(Vec3(0.34f, 0.44f, 0.26f) * k); break;
        default: mesh = Mesh::Cylinder(0.19f * k, 0.46f * k, 16); break;
    }
    // The torso piece's own renderer: material 0 is the suit, 1 and 2 the colours an
    // underwear may take from it.
    auto* renderer = piece->gameObject()->AddComponent<MeshRenderer>(mesh);
    renderer->SetSharedMaterials({Part::Mat(look.primary), Part::Mat(look.secondary), Part::Mat(look.accent)});
    Part::Shape("ChestPlate", torso, Mesh::Box(Vec3(0.26f, 0.18f, 0.05f)), look.secondary, Vec3(0.0f, 0.07f, 0.13f));
    Part::Shape("Belt", torso, Mesh::Box(Vec3(0.36f, 0.05f, 0.26f)), look.secondary, Vec3(0.0f, -0.16f, 0.0f));
    Ornaments(torso, look, Vec3(0.0f, 0.07f, 0.17f), 0.06f, 0.05f);
    if (look.family == 2) {
        Part::Shape("SpikeLeft", torso, Mesh::Cone(0.04f, 0.14f, 12), look.accent, Vec3(-0.15f, 0.24f, 0.0f));
        Part::Shape("SpikeRight", torso, Mesh::Cone(0.04f, 0.14f, 12), look.accent, Vec3(0.15f, 0.24f, 0.0f));
    }
    // The ring's inner edge, 0.22 - 0.025 = 0.195, just clears this family's cylinder of radius
    // 0.19. Widening one means widening the other.
    if (look.family == 3) {
        Part::Shape("Ring", torso, Mesh::Torus(0.22f, 0.025f, 24, 8), look.accent, Vec3(0.0f, 0.02f, 0.0f));
    }
}

// Builds one arm from top to bottom as four separate pieces, because each joint goes to its own
// slot. The sign of x picks the side, while the side text only prefixes the object names, so both
// arms share the same numbers.
void BuildArm(const SuitLook& look, Transform* container, const char* side, float x) {
    const std::string s(side);
    Transform* shoulder = Piece<ShoulderBehaviour>(s + "Shoulder", container, Vec3(x, 0.2f, 0.0f));
    if (look.family == 1) {
        Part::Shape("Pad", shoulder, Mesh::Box(Vec3(0.14f)), look.primary, Vec3(0.0f));
    } else {
        Part::Shape("Pad", shoulder, Mesh::Sphere(0.08f, 16, 10), look.primary, Vec3(0.0f));
    }
    if (look.family == 2) Part::Shape("Spike", shoulder, Mesh::Cone(0.03f, 0.1f, 10), look.accent, Vec3(0, 0.09f, 0));
    if (look.family == 3)
        Part::Shape("Ring", shoulder, Mesh::Torus(0.08f, 0.018f, 16, 6), look.accent, Vec3(0.0f), Vec3(0, 0, 90));

    Transform* elbow = Piece<ElbowBehaviour>(s + "Elbow", container, Vec3(x, 0.03f, 0.0f));
    Part::Shape("Forearm", elbow, Mesh::Capsule(0.045f, 0.2f, 12, 4), look.secondary, Vec3(0.0f));
    // A look can have four ornaments, but the forearm takes three bands at most, at -0.05, 0 and
    // 0.05 along its length.
    for (int i = 0; i < look.ornaments && i < 3; ++i) {
        Part::Shape("Band" + std::to_string(i + 1), elbow, Mesh::Cylinder(0.05f, 0.015f, 12), look.accent,
                    Vec3(0.0f, -0.05f + 0.05f * static_cast<float>(i), 0.0f));
    }

    Transform* hand = Piece<HandBehaviour>(s + "Hand", container, Vec3(x, -0.12f, 0.0f));
    if (look.family == 0) {
        Part::Shape("Glove", hand, Mesh::Sphere(0.06f, 14, 10), look.primary, Vec3(0.0f));
    } else {
        Part::Shape("Glove", hand, Mesh::Box(Vec3(0.1f, 0.09f, 0.06f)), look.primary, Vec3(0.0f));
    }

    Transform* fingers = Piece<FingersBehaviour>(s + "Fingers", container, Vec3(x, -0.19f, 0.0f));
    for (int i = 0; i < 3; ++i) {
        Part::Shape("Finger" + std::to_string(i + 1), fingers, Mesh::Box(Vec3(0.02f, 0.05f, 0.02f)), look.accent,
                    Vec3(-0.028f + 0.028f * static_cast<float>(i), 0.0f, 0.0f));
    }
}

void BuildHands(const SuitLook& look, Transform* container) {
    // These calls decide the order in which pieces join the container: the left arm's four, then
    // the right arm's four. Keep left first, since paired pieces are promised in that order.
    BuildArm(look, container, "Left", -0.13f);
    BuildArm(look, container, "Right", 0.13f);
}

// Same scheme as BuildArm with three joints, at heights 0.18, 0.02 and -0.15 before scaling.
// Shapes are placed relative to their own joint, so moving a joint carries them along.
void BuildLeg(const SuitLook& look, Transform* container, const char* side, float x) {
    const std::string s(side);
    Transform* hip = Piece<HipBehaviour>(s + "Hip", container, Vec3(x, 0.18f, 0.0f));
    if (look.family == 1) {
        Part::Shape("Thigh", hip, Mesh::Box(Vec3(0.11f, 0.18f, 0.11f)), look.primary, Vec3(0.0f));
    } else {
        Part::Shape("Thigh", hip, Mesh::Capsule(0.06f, 0.2f, 12, 4), look.primary, Vec3(0.0f));
    }

    Transform* knee = Piece<KneeBehaviour>(s + "Knee", container, Vec3(x, 0.02f, 0.0f));
    Part::Shape("Cap", knee, Mesh::Sphere(0.055f, 14, 10), look.secondary, Vec3(0.0f));
    if (look.family == 2)
        Part::Shape("Spike", knee, Mesh::Cone(0.025f, 0.08f, 10), look.accent, Vec3(0, 0, 0.06f),
                    Vec3(90.0f, 0.0f, 0.0f));
    if (look.family == 3) Part::Shape("Ring", knee, Mesh::Torus(0.06f, 0.014f, 16, 6), look.accent, Vec3(0.0f));

    Transform* foot = Piece<FootBehaviour>(s + "Foot", container, Vec3(x, -0.15f, 0.0f));
    Part::Shape("Boot", foot, Mesh::Box(Vec3(0.11f, 0.1f, 0.18f)), look.primary, Vec3(0.0f, 0.0f, 0.03f));
    // The boot ends at -0.05 and the sole starts at -0.045, an overlap of 0.005 that leaves no gap
    // between them.
    Part::Shape("Sole", foot, Mesh::Box(Vec3(0.12f, 0.03f, 0.19f)), look.accent, Vec3(0.0f, -0.06f, 0.03f));
    for (int i = 0; i < look.ornaments && i < 3; ++i) {
        Part::Shape("Stud" + std::to_string(i + 1), foot, Mesh::Sphere(0.015f, 8, 6), look.secondary,
                    Vec3(0.0f, 0.02f, 0.07f + 0.03f * static_cast<float>(i)));
    }
}

void BuildLegs(const SuitLook& look, Transform* container) {
    BuildLeg(look, container, "Left", -0.09f);
    BuildLeg(look, container, "Right", 0.09f);
}

void BuildHelmet(const SuitLook& look, Transform* container) {
    Transform* base = Piece<HelmetBaseBehaviour>("HelmetBase", container, Vec3(0.0f));
    switch (look.family) {
        case 1: Part::Shape("Shell", base, Mesh::Box(Vec3(0.28f, 0.26f, 0.28f)), look.primary, Vec3(0.0f)); break;
        case 3: Part::Shape("Shell", base, Mesh::Cylinder(0.15f, 0.27f, 18), look.primary, Vec3(0.0f)); break;
        default: Part::Shape("Shell", base, Mesh::Sphere(0.16f, 18, 12), look.primary, Vec3(0.0f)); break;
    }
    // The visor's front face is at 0.14 + 0.025 = 0.165, beyond the deepest shell, the sphere at
    // 0.16. A larger shell would swallow it.
    Part::Shape("Visor", base, Mesh::Box(Vec3(0.22f, 0.07f, 0.05f)), look.secondary, Vec3(0.0f, 0.01f, 0.14f));
    Ornaments(base, look, Vec3(0.0f, -0.08f, 0.14f), 0.05f, 0.035f);

    Transform* cap = Piece<HelmetCapBehaviour>("HelmetCap", container, Vec3(0.0f, 0.17f, 0.0f));
    switch (look.family) {
        case 0: Part::Shape("Dome", cap, Mesh::Sphere(0.06f, 14, 10), look.accent, Vec3(0.0f)); break;
        case 1: Part::Shape("Crest", cap, Mesh::Box(Vec3(0.04f, 0.08f, 0.22f)), look.accent, Vec3(0.0f)); break;
        case 2: Part::Shape("Spike", cap, Mesh::Cone(0.05f, 0.16f, 14), look.accent, Vec3(0.0f, 0.04f, 0.0f)); break;
        default:
            Part::Shape("Halo", cap, Mesh::Torus(0.12f, 0.02f, 24, 8), look.accent, Vec3(0.0f, 0.03f, 0.0f));
            break;
    }
}

// Each element its own shape in its own colour.
std::shared_ptr<const Mesh> ElementMesh(ElementType type, Vec3& euler) {
    constexpr float k = kPieceScale;
    euler = Vec3(0.0f);
    switch (type) {
        case ElementType::Gem: euler = Vec3(45.0f, 0.0f, 45.0f); return Mesh::Box(Vec3(0.12f * k));
        case ElementType::Fire: return Mesh::Cone(0.08f * k, 0.2f * k, 16);
        case ElementType::Lightning: euler = Vec3(0.0f, 0.0f, 25.0f); return Mesh::Box(Vec3(0.05f, 0.22f, 0.05f) * k);
        case ElementType::Ice: euler = Vec3(0.0f, 45.0f, 0.0f); return Mesh::Cylinder(0.07f * k, 0.2f * k, 6);
        default: break;
    }
    // Types without a case above choose by the remainder of their enum value: 6 leaves 2 and gives
    // a capsule. Values four apart get the same mesh, and renumbering the enum changes the shapes.
    switch (static_cast<int>(type) % 4) {
        case 0: return Mesh::Sphere(0.09f * k, 16, 12);
        case 1: return Mesh::Torus(0.08f * k, 0.025f * k, 20, 8);
        case 2: return Mesh::Capsule(0.05f * k, 0.2f * k, 12, 4);
        default: return Mesh::Cylinder(0.08f * k, 0.06f * k, 8);
    }
}

void BuildElement(const ShopItemConfig& config, const SuitLook& look, Transform* container) {
    // An item without an element type is treated as a gem throughout: colour, mesh and the
    // behaviour's type all use this resolved value.
    const ElementType type = config.elementType.value_or(ElementType::Gem);
    const Color color = SuitLook::ElementColor(type);
    Vec3 euler;
    auto mesh = ElementMesh(type, euler);
    GameObject* piece = GameObject::Create("Element", container);
    piece->transform()->SetLocalEulerAngles(euler);
    auto* renderer = piece->AddComponent<MeshRenderer>(mesh, Part::Mat(color));
    if (auto material = renderer->sharedMaterial(0)) material->SetEmissionColor(color * 0.35f);
    // A small core in the item's own colours tells element items of one type apart.
    Part::Shape("Core", piece->transform(), Mesh::Sphere(0.035f * kPieceScale, 10, 8), look.accent, Vec3(0.0f));
    ParticleSystem* effect = SuitParts::Sparkles("ActivationEffect", piece->transform(), color, 0.2f, 25.0f, 0.08f);
    effect->gameObject()->SetActive(false);
    auto* element = piece->AddComponent<ElementBehaviour>();
    element->type = type;
    element->activationEffect = effect;
}

}  // namespace

// Pieces are added to whatever the container already holds; nothing is cleared here, so building
// twice gives two sets. A department value without a case builds nothing. The element builder also
// needs the config, for its element type.
void SuitModels::BuildPieces(const ShopItemConfig& config, Transform* container) {
    const SuitLook look = SuitLook::ForNumber(config.number);
    switch (config.department) {
        case ShopDepartment::Body: BuildBody(look, container); break;
        case ShopDepartment::Hands: BuildHands(look, container); break;
        case ShopDepartment::Legs: BuildLegs(look, container); break;
        case ShopDepartment::Helmet: BuildHelmet(look, container); break;
        case ShopDepartment::Element: BuildElement(config, look, container); break;
    }
}

// Heights are written at table size and take the same factor as the pieces, so both stay in step
// when the scale changes: 0.3 gives 0.48 for a body.
float SuitModels::RestingHeight(ShopDepartment department) {
    switch (department) {
        case ShopDepartment::Body: return 0.3f * kPieceScale;
        case ShopDepartment::Hands: return 0.3f * kPieceScale;
        case ShopDepartment::Legs: return 0.28f * kPieceScale;
        case ShopDepartment::Helmet: return 0.2f * kPieceScale;
        case ShopDepartment::Element: return 0.15f * kPieceScale;
    }
    // Reached only by a value outside the cases, giving 0.4. Keeping it out of a default label
    // lets compilers that check enum switches point out a department left without a height.
    return 0.25f * kPieceScale;
}

float SuitModels::PieceScale() { return kPieceScale; }

}  // namespace kestrel
