/*
 * Copies the visible part of an object tree. The source is first recorded as a tree of pointers,
 * then built anew from the top down, each object getting its placement, active flag and renderers
 * before its children are made. The recorded pointers do not own anything, so the source objects
 * must stay alive until the call returns.
 */
#include "engine/render/CloneVisual.h"

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/SpriteRenderer.h"

namespace kestrel {

namespace {

// The source tree, taken before anything is created, so a parent inside the source does
// not make the copy copy itself.
struct Node {
    GameObject* object;
    std::vector<Node> children;
};

Node Capture(GameObject* go) {
    Node n{go, {}};
    for (std::size_t i = 0; i < go->childCount(); ++i) n.children.push_back(Capture(go->childAt(i)));
    return n;
}

// A component that matches none of the three branches is skipped, which is what keeps behaviours
// and colliders out of the copy. A new kind of renderer needs its own branch here.
void CopyComponents(const GameObject& from, GameObject& to) {
    for (std::size_t i = 0; i < from.componentCount(); ++i) {
        const Component* c = from.componentAt(i);
        if (const auto* mr = ComponentCast<MeshRenderer>(c)) {
            auto* copy = to.AddComponent<MeshRenderer>(mr->mesh());
            copy->CopyRendererSettings(*mr);
        } else if (const auto* sk = ComponentCast<SkinnedMeshRenderer>(c)) {
            auto* copy = to.AddComponent<SkinnedMeshRenderer>(sk->mesh());
            copy->CopyRendererSettings(*sk);
        } else if (const auto* sp = ComponentCast<SpriteRenderer>(c)) {
            auto* copy = to.AddComponent<SpriteRenderer>();
            copy->CopyRendererSettings(*sp);
            copy->CopySpriteSettings(*sp);
        }
    }
}

GameObject* Build(const Node& node, Transform* parent, bool isRoot) {
    const GameObject& src = *node.object;
    GameObject* go = GameObject::Create(src.name(), parent);
    go->tag = src.tag;
    go->layer = src.layer;
    Transform* t = go->transform();
    const Transform* st = src.transform();
    // With no parent above the copy, its local scale is its world scale, so the source's
    // accumulated scale goes in: a source scaled 2 under a parent scaled 3 gives a root scaled 6.
    if (isRoot && parent == nullptr) {
        t->SetPositionAndRotation(st->position(), st->rotation());
        t->SetLocalScale(st->lossyScale());
    } else {
        t->SetLocalPosition(st->localPosition());
        t->SetLocalRotation(st->localRotation());
        t->SetLocalScale(st->localScale());
    }
    if (!src.activeSelf()) go->SetActive(false);
    CopyComponents(src, *go);
    for (const Node& child : node.children) Build(child, t, false);
    return go;
}

}  // namespace

GameObject* CloneVisual(GameObject* source, Transform* parent) {
    // Without a current engine the result is null too, before any object is made.
    if (source == nullptr || Engine::Current() == nullptr) return nullptr;
    const Node tree = Capture(source);
    // The copy wakes once it is complete, like an instantiated template.
    Engine::ConstructionScope scope;
    return Build(tree, parent, true);
}

}  // namespace kestrel
