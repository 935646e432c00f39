/*
 * Gives a JSON view of a live component. ComponentTypeName takes the name from run-time type
 * information, while ComponentFields starts with the enabled state and then offers the component
 * to Expose once for each known type. These casts do not exclude one another, so a component that
 * matches several listed types collects the fields of them all.
 */
#include "game/commands/ComponentFields.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "game/behaviours/game/CharacterBehaviour.h"
#include "game/behaviours/game/level/BossRobotBehaviour.h"
#include "game/behaviours/game/level/CharacterRobotBehaviour.h"

namespace kestrel {

namespace {

nlohmann::ordered_json Vector(const Vec3& v) { return nlohmann::ordered_json::array({v.x, v.y, v.z}); }

// Each entry adds the fields of one type when the component is one.
template <class T, class Fill>
void Expose(const Component& c, nlohmann::ordered_json& fields, Fill fill) {
    // The pointer form of dynamic_cast gives null for another type instead of throwing, so a
    // mismatch adds nothing. Classes derived from T match as well.
    if (const T* typed = dynamic_cast<const T*>(&c)) fill(*typed, fields);
}

}  // namespace

std::string ComponentTypeName(const Component& component) {
    // Applied to a reference to a polymorphic object, typeid names the object's actual class, not
    // Component.
    const char* mangled = typeid(component).name();
    int status = 0;
    // The demangler allocates its result with malloc, so it must be released with free, not
    // delete.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                     std::free);
    // If demangling fails, the raw name stands in, so the caller still gets some text.
    std::string name = status == 0 && demangled ? demangled.get() : mangled;
    // Keeps what follows the last "::", so "kestrel::StoreBehaviour" becomes "StoreBehaviour".
    // Classes of the same name in different namespaces can't be told apart afterwards.
    if (const std::size_t colons = name.rfind("::"); colons != std::string::npos) name.erase(0, colons + 2);
    return name;
}

// A type matching none of the entries below reports only "enabled"; to expose a new one, add an
// Expose call for it. The ordered object keeps the keys in the order they are first written.
nlohmann::ordered_json ComponentFields(const Component& c) {
    nlohmann::ordered_json f = nlohmann::ordered_json::object();
    f["enabled"] = c.enabled();
    Expose<Transform>(c, f, [](const Transform& t, auto& o) {
        o["position"] = Vector(t.position());
        o["localPosition"] = Vector(t.localPosition());
        o["rotation"] = Vector(t.eulerAngles());
        o["scale"] = Vector(t.lossyScale());
    });
    Expose<Label>(c, f, [](const Label& l, auto& o) { o["text"] = l.plainText(); });
    Expose<Selectable>(c, f, [](const Selectable& s, auto& o) { o["interactable"] = s.IsInteractable(); });
    Expose<Slider>(c, f, [](const Slider& s, auto& o) { o["value"] = s.value(); });
    Expose<Toggle>(c, f, [](const Toggle& t, auto& o) { o["isOn"] = t.isOn(); });
    // "text" is also the key used for Label, and a later entry replaces an earlier value under the
    // same key. "interactable" is likewise shared by Selectable and CanvasGroup.
    Expose<InputField>(c, f, [](const InputField& i, auto& o) {
        o["text"] = i.text();
        o["isFocused"] = i.isFocused();
    });
    Expose<Image>(c, f, [](const Image& i, auto& o) {
        o["sprite"] = i.sprite();
        o["fillAmount"] = i.fillAmount();
    });
    Expose<CanvasGroup>(c, f, [](const CanvasGroup& g, auto& o) {
        o["alpha"] = g.alpha();
        o["interactable"] = g.interactable();
        o["blocksRaycasts"] = g.blocksRaycasts();
    });
    Expose<Animator>(c, f, [](const Animator& a, auto& o) { o["state"] = a.currentStateName(); });
    Expose<Rigidbody>(c, f, [](const Rigidbody& r, auto& o) {
        o["velocity"] = Vector(r.velocity());
        o["isKinematic"] = r.isKinematic();
        o["IsSleeping"] = r.IsSleeping();
    });
    // The keys follow the spelling of the C++ members, case included: "hitPoints" but "IsDead".
    // JSON keys are case-sensitive, so changing one changes what a reader has to ask for.
    Expose<CharacterBehaviour>(c, f, [](const CharacterBehaviour& ch, auto& o) {
        o["hitPoints"] = ch.hitPoints();
        o["IsDead"] = ch.IsDead();
        o["IsAttacking"] = ch.IsAttacking();
        o["CoinsCollected"] = ch.CoinsCollected();
        o["GemsCollected"] = ch.GemsCollected();
        o["IsKeyCollected"] = ch.IsKeyCollected();
        o["EnemiesKilled"] = ch.EnemiesKilled();
        o["levelStarted"] = ch.levelStarted();
        o["levelCompleted"] = ch.levelCompleted();
    });
    Expose<CharacterRobotBehaviour>(c, f, [](const CharacterRobotBehaviour& r, auto& o) {
        o["Health"] = r.Health;
        o["IsDead"] = r.IsDead;
        o["IsFullyAssembled"] = r.IsFullyAssembled();
    });
    Expose<BossRobotBehaviour>(c, f, [](const BossRobotBehaviour& b, auto& o) {
        o["Health"] = b.Health;
        o["IsDead"] = b.IsDead;
        o["IsRagdoll"] = b.IsRagdoll();
        o["IsGameEndShowed"] = b.IsGameEndShowed();
    });
    return f;
}

}  // namespace kestrel
