/*
 * Checks that components can be looked up by their own class, a base class or an interface, with
 * the answers a dynamic_cast would give. Small classes combine these relations in different ways,
 * and objects carrying them are queried directly, through their children and through their
 * parents. Look-ups are repeated because an answer is learned for each pair of classes and then
 * reused.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace kestrel::test {
namespace {

// An interface that is the second base of its implementers, so that the conversion moves the
// pointer: the look-up table must keep that offset, not just a yes or no.
class Greeter {
public:
    virtual ~Greeter() = default;
    virtual int Greet() const = 0;
};

class Walker : public Behaviour {
public:
    int steps = 0;
};

// Walker comes first in the layout, so the Greeter part sits at a non-zero offset inside the
// object.
class Runner final : public Walker, public Greeter {
public:
    int Greet() const override { return 7; }
};

// Shares the interface with Runner but is no Behaviour, so a match on one must not imply the
// other. The value tells instances apart.
class Sign final : public Component, public Greeter {
public:
    explicit Sign(int v) : value(v) {}
    int Greet() const override { return value; }
    int value;
};

// Implements no interface, so only its own class or Component can find it.
class Stone final : public Component {};

TEST(ComponentLookupTest, FindsByClassBaseAndInterfaceAsADynamicCastWould) {
    Engine engine{1};
    GameObject* a = GameObject::Create("a");
    Runner* runner = a->AddComponent<Runner>();
    GameObject* b = GameObject::Create("b");
    Sign* sign = b->AddComponent<Sign>(3);
    b->AddComponent<Stone>();

    // Twice each: the first look learns the pair of classes, the second reads it back.
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass);
        EXPECT_EQ(a->GetComponent<Runner>(), runner);
        EXPECT_EQ(a->GetComponent<Walker>(), runner);
        EXPECT_EQ(a->GetComponent<Behaviour>(), runner);
        EXPECT_EQ(a->GetComponent<Greeter>(), dynamic_cast<Greeter*>(runner));
        // Calling through the pointer matters: with a wrong offset the virtual call would go
        // through the wrong table.
        EXPECT_EQ(a->GetComponent<Greeter>()->Greet(), 7);
        // Misses are repeated as well, since a learned "no" must stay a "no".
        EXPECT_EQ(a->GetComponent<Sign>(), nullptr);
        EXPECT_EQ(a->GetComponent<Stone>(), nullptr);
        EXPECT_EQ(a->GetComponent<Transform>(), a->transform());

        EXPECT_EQ(b->GetComponent<Greeter>(), dynamic_cast<Greeter*>(sign));
        EXPECT_EQ(b->GetComponent<Greeter>()->Greet(), 3);
        EXPECT_EQ(b->GetComponent<Walker>(), nullptr);
        EXPECT_EQ(b->GetComponent<Behaviour>(), nullptr);
        EXPECT_NE(b->GetComponent<Stone>(), nullptr);
    }
}

TEST(ComponentLookupTest, ListsAndParentSearchesKeepHierarchyOrder) {
    Engine engine{1};
    GameObject* root = GameObject::Create("root");
    Sign* first = root->AddComponent<Sign>(1);
    GameObject* child = GameObject::Create("child", root->transform());
    Runner* runner = child->AddComponent<Runner>();
    Sign* second = child->AddComponent<Sign>(2);

    std::vector<Greeter*> greeters;
    // An object's own components come before its children's, in the order they were added: 1, then
    // 7 and 2.
    root->GetComponentsInChildren(greeters);
    ASSERT_EQ(greeters.size(), 3u);
    EXPECT_EQ(greeters[0]->Greet(), 1);
    EXPECT_EQ(greeters[1]->Greet(), 7);
    EXPECT_EQ(greeters[2]->Greet(), 2);

    // The search begins at the component's own object, so the child's Sign is found before the
    // root's.
    EXPECT_EQ(runner->GetComponentInParent<Sign>(), second);
    EXPECT_EQ(child->transform()->parent()->gameObject()->GetComponent<Sign>(), first);
    // The static type is reduced to Component, so the cast has to work from the object's real
    // class.
    EXPECT_EQ(ComponentCast<Greeter>(static_cast<Component*>(second))->Greet(), 2);
    EXPECT_EQ(ComponentCast<Walker>(static_cast<Component*>(second)), nullptr);
}

}  // namespace
}  // namespace kestrel::test
