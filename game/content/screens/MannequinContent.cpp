/*
 * Makes a display figure by borrowing the model of a complete character. Build has
 * CharacterContent build one under an inactive donor, moves the model over to the mannequin,
 * strips its playing parts, finds the slots by name and destroys the donor with the rest of the
 * character. The model has to leave the donor before that last step, or it would go too.
 */
#include "game/content/screens/MannequinContent.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "game/behaviours/game/CharacterBehaviour.h"
#include "game/behaviours/game/character/HarrowickBehaviour.h"
#include "game/behaviours/ui/events/MannequinForEventsLobbyBehaviour.h"
#include "game/content/character/CharacterContent.h"

namespace kestrel {

namespace {

// Searches the descendants depth first for an exact name; the root itself is not tested. Each
// child is checked before its own children and the first match wins. Without a match the result is
// nullptr, so a renamed slot shows up as an empty field, not as an error.
GameObject* FindDeep(Transform* root, const std::string& name) {
    if (root == nullptr) return nullptr;
    for (std::size_t i = 0; i < root->childCount(); ++i) {
        Transform* child = root->GetChild(i);
        if (child->gameObject()->name() == name) return child->gameObject();
        if (GameObject* found = FindDeep(child, name)) return found;
    }
    return nullptr;
}

}  // namespace

MannequinForEventsLobbyBehaviour* MannequinContent::Build(Transform* parent) {
    Engine::ConstructionScope scope;
    GameObject* root = GameObject::Create(kObjectName, parent);
    auto* mannequin = root->AddComponent<MannequinForEventsLobbyBehaviour>();

    // The character's builder makes the figure; only its model is kept. The rest is built
    // hidden, never wakes, and goes at the end of the frame.
    GameObject* donor = GameObject::Create("MannequinDonor", root->transform());
    donor->SetActive(false);
    CharacterBehaviour* character = CharacterContent::Build(donor->transform());
    character->isBot = true;
    Transform* model = character->transform()->Find(CharacterContent::kModelName);
    if (model != nullptr) {
        model->SetParent(root->transform(), false);
        if (GameObject* reach = FindDeep(model, "AttackRange")) Object::Destroy(reach);
        // Only the component goes here, while the attack range goes as a whole object: this
        // behaviour sits on the model itself, and destroying that object would take the figure
        // with it.
        if (auto* sigh = model->GetComponent<HarrowickBehaviour>()) Object::Destroy(sigh);
        mannequin->skinnedMeshRenderer = model->gameObject()->GetComponentInChildren<SkinnedMeshRenderer>(true);
        mannequin->elementSlot = FindDeep(model, "ElementSlot");
        mannequin->helmetSlot = FindDeep(model, "HelmetSlot");
        mannequin->helmetCapSlot = FindDeep(model, "HelmetCapSlot");
        mannequin->torsoSlot = FindDeep(model, "TorsoSlot");
        mannequin->leftElbowSlot = FindDeep(model, "LeftElbowSlot");
        mannequin->rightElbowSlot = FindDeep(model, "RightElbowSlot");
        mannequin->leftFootSlot = FindDeep(model, "LeftFootSlot");
        mannequin->rightFootSlot = FindDeep(model, "RightFootSlot");
        mannequin->leftFingersSlot = FindDeep(model, "LeftFingersSlot");
        mannequin->rightFingersSlot = FindDeep(model, "RightFingersSlot");
        mannequin->leftHandSlot = FindDeep(model, "LeftHandSlot");
        mannequin->rightHandSlot = FindDeep(model, "RightHandSlot");
        mannequin->leftHipSlot = FindDeep(model, "LeftHipSlot");
        mannequin->rightHipSlot = FindDeep(model, "RightHipSlot");
        mannequin->leftKneeSlot = FindDeep(model, "LeftKneeSlot");
        mannequin->rightKneeSlot = FindDeep(model, "RightKneeSlot");
        mannequin->leftShoulderSlot = FindDeep(model, "LeftShoulderSlot");
        mannequin->rightShoulderSlot = FindDeep(model, "RightShoulderSlot");
    }
    // Also runs when no model was found; the mannequin is then returned without its slots wired.
    Object::Destroy(donor);
    return mannequin;
}

}  // namespace kestrel
