/*
 * Checks the static Physics queries, rays and overlaps, against a row of four colliders along +z.
 * SetUp builds the row, and the tests ask about it directly, without stepping the engine first, so
 * a query has to see colliders and transforms as they are at that moment. The last test does step,
 * because it moves many colliders over long distances and also watches a trigger that travels with
 * them.
 */
#include <limits>
#include <vector>

#include "PhysicsFixture.h"
#include "engine/physics/Physics.h"

namespace kestrel::test {
namespace {

class QueryTest : public PhysicsTest {
protected:
    // Along +z: a trigger at 2, a box at 5, a sphere at 8 and a capsule at 11.
    void SetUp() override {
        Box("trigger", Vec3(0, 0, 2), Vec3(1), true);
        Box("box", Vec3(0, 0, 5), Vec3(1));
        Sphere("sphere", Vec3(0, 0, 8), 0.5f);
        auto* capsule = Object("capsule", Vec3(0, 0, 11))->AddComponent<CapsuleCollider>();
        capsule->SetDirection(0);
        // Sets the capsule apart for the mask tests; the other three keep their default layer,
        // which the mask value 1 selects.
        capsule->gameObject()->layer = 3;
    }
    // An empty name stands for no collider, so a failed comparison prints instead of following a
    // null pointer.
    static std::string NameOf(const RaycastHit& hit) { return hit.collider ? hit.collider->gameObject()->name() : ""; }
};

TEST_F(QueryTest, RaycastFindsTheNearestColliderWithItsSurface) {
    RaycastHit hit;
    // The direction has length 2, yet the distance must come out in world units: the trigger's
    // face is at 2 - 0.5 = 1.5.
    ASSERT_TRUE(Physics::Raycast(Vec3(0), Vec3(0, 0, 2), Physics::Infinity, hit));
    EXPECT_EQ(NameOf(hit), "trigger");
    EXPECT_NEAR(hit.distance, 1.5f, 1e-4f);
    // The false leaves triggers out, so the ray passes the one at z = 2 and reaches the box's face
    // at 4.5.
    ASSERT_TRUE(Physics::Raycast(Vec3(0), Vec3(0, 0, 1), 100.0f, hit, false));
    EXPECT_EQ(NameOf(hit), "box");
    EXPECT_NEAR(hit.distance, 4.5f, 1e-4f);
    EXPECT_NEAR(hit.point.z, 4.5f, 1e-4f);
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-4f);
    EXPECT_EQ(hit.transform(), hit.collider->transform());
    EXPECT_EQ(hit.rigidbody(), nullptr);
    EXPECT_FALSE(Physics::Raycast(Vec3(0), Vec3(0, 0, 1), 4.0f, hit, false)) << "beyond the reach";
    // The ray starts at the box's centre, and a collider that contains the origin is not reported.
    EXPECT_FALSE(Physics::Raycast(Vec3(0, 0, 5), Vec3(0, 1, 0), 100.0f, hit, false)) << "starting inside";
    // A zero direction cannot be normalised; like the NaN origin below, it must give a plain miss.
    EXPECT_FALSE(Physics::Raycast(Vec3(0), Vec3(0), 100.0f, hit));
    EXPECT_FALSE(Physics::Raycast(Vec3(std::numeric_limits<float>::quiet_NaN()), Vec3(0, 0, 1), 100.0f, hit));
}

TEST_F(QueryTest, LayerMasksAndRaycastAllOrdering) {
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vec3(0, 0, 9), Vec3(0, 0, 1), 10.0f, hit, true, 1 << 3));
    EXPECT_EQ(NameOf(hit), "capsule");
    EXPECT_NEAR(hit.distance, 1.5f, 1e-4f);
    // The inverted mask drops the capsule alone, and nothing else lies beyond z = 9.
    EXPECT_FALSE(Physics::Raycast(Vec3(0, 0, 9), Vec3(0, 0, 1), 10.0f, hit, true, ~(1 << 3)));
    // The distance, trigger and mask arguments are left at their defaults, so the trigger is
    // included and the hits come nearest first.
    const auto hits = Physics::RaycastAll(Vec3(0, 0, -20), Vec3(0, 0, 1));
    ASSERT_EQ(hits.size(), 4u);
    EXPECT_EQ(NameOf(hits[0]), "trigger");
    EXPECT_EQ(NameOf(hits[1]), "box");
    EXPECT_EQ(NameOf(hits[2]), "sphere");
    EXPECT_EQ(NameOf(hits[3]), "capsule");
    // Mask 1 drops the capsule and false drops the trigger, which leaves the box and the sphere.
    EXPECT_EQ(Physics::RaycastAll(Vec3(0, 0, -20), Vec3(0, 0, 1), Physics::Infinity, false, 1).size(), 2u);
}

TEST_F(QueryTest, OverlapsUseTheRealShapes) {
    auto names = [](const std::vector<Collider*>& found) {
        std::vector<std::string> out;
        for (Collider* c : found) out.push_back(c->gameObject()->name());
        return out;
    };
    using Names = std::vector<std::string>;
    // The query covers z = 5.3 to 7.7, while the box ends at 5.5 and the sphere begins at 7.5.
    EXPECT_EQ(names(Physics::OverlapSphere(Vec3(0, 0, 6.5f), 1.2f)), (Names{"box", "sphere"}));
    // The reach of 1 from z = 3.5 ends exactly at the box's face at 4.5, so touching counts as
    // overlapping. The trigger, touched at 2.5, is left out.
    EXPECT_EQ(names(Physics::OverlapSphere(Vec3(0, 0, 3.5f), 1.0f, false)), Names{"box"});
    // The sphere's bounds reach (0.7, 0, 7.3), the sphere itself does not.
    EXPECT_TRUE(Physics::OverlapSphere(Vec3(0.7f, 0, 7.3f), 0.1f).empty());
    EXPECT_EQ(names(Physics::OverlapBox(Vec3(0, 0, 2), Vec3(0.1f), Quat(1, 0, 0, 0), true, 1)), Names{"trigger"});
    // A long thin box turned about y reaches what the unturned one misses.
    const Quat turned = EulerToQuat(Vec3(0, 90, 0));
    EXPECT_TRUE(Physics::OverlapBox(Vec3(0, 0, 8), Vec3(3, 0.1f, 0.1f), Quat(1, 0, 0, 0), false).size() == 1u);
    // The quarter turn lays the 3 m half extent along z, so the box covers z = 5 to 11 and reaches
    // all three solid colliders.
    EXPECT_EQ(names(Physics::OverlapBox(Vec3(0, 0, 8), Vec3(3, 0.1f, 0.1f), turned, false)),
              (Names{"box", "sphere", "capsule"}));
}

TEST_F(QueryTest, QueriesSeeTransformsMovedInTheSameFrame) {
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vec3(0), Vec3(0, 0, 1), 100.0f, hit, false));
    GameObject* box = GameObject::Find("box");
    box->transform()->SetPosition(Vec3(0, 0, 3));
    // No step has run since the move, so the query itself must pick up the new place: 3 - 0.5 =
    // 2.5.
    ASSERT_TRUE(Physics::Raycast(Vec3(0), Vec3(0, 0, 1), 100.0f, hit, false));
    EXPECT_NEAR(hit.distance, 2.5f, 1e-4f);
    box->transform()->SetLocalScale(Vec3(1, 1, 3));
    // A radius of 0 asks about a single point. Scaled by 3 the box spans z = 1.5 to 4.5 and
    // contains 1.6; unscaled it would begin at 2.5.
    EXPECT_EQ(Physics::OverlapSphere(Vec3(0, 0, 1.6f), 0.0f, false).size(), 1u);
    box->SetActive(false);
    ASSERT_TRUE(Physics::Raycast(Vec3(0), Vec3(0, 0, 1), 100.0f, hit, false));
    EXPECT_EQ(NameOf(hit), "sphere");
}

// Static colliders that keep leaving their grid cells (projectiles, ranges that follow their
// owner) are found at their new place at every step, a few of them or very many.
TEST_F(QueryTest, CollidersMovingAcrossTheGridAreFoundWhereTheyAre) {
    for (int count : {1, 120}) {
        SCOPED_TRACE(count);
        std::vector<BoxCollider*> darts;
        // Darts stand 3 m apart and are 0.5 m wide, so a query of radius 0.1 at one of them cannot
        // touch its neighbour.
        for (int i = 0; i < count; ++i) darts.push_back(Box("dart", Vec3(-50, 5, 3.0f * i), Vec3(0.5f)));
        // The zone reaches 0.5 m from its centre and so overlaps the first dart alone; the next
        // one starts at z = 2.75.
        auto* zone = Box("zone", Vec3(-50, 5, 0), Vec3(1), true);
        Body(zone, true);
        auto* log = zone->gameObject()->AddComponent<ContactLog>();
        Step();
        for (int step = 1; step <= 12; ++step) {
            const float x = -50.0f + 9.0f * static_cast<float>(step);
            for (BoxCollider* d : darts) d->transform()->SetPosition(Vec3(x, 5, d->transform()->position().z));
            zone->transform()->SetPosition(Vec3(x, 5, 0));
            Step();
            // Looking at each 17th dart is enough of a sample: for 120 darts the indices run 0, 17
            // and so on up to 119.
            for (int i = 0; i < count; i += 17) {
                const std::vector<Collider*> here = Physics::OverlapSphere(Vec3(x, 5, 3.0f * i), 0.1f, false);
                ASSERT_EQ(here.size(), 1u) << step << " " << i;
                EXPECT_EQ(here[0], darts[static_cast<std::size_t>(i)]);
                // The place left in this step must be empty, or an old grid entry would still be
                // answering.
                EXPECT_TRUE(Physics::OverlapSphere(Vec3(x - 9.0f, 5, 3.0f * i), 0.1f, false).empty());
            }
        }
        EXPECT_EQ(log->Count("Enter:dart"), 1) << "the zone went along with the first dart";
        EXPECT_EQ(log->Count("Exit"), 0);
        // Darts left over would stay at x = 58, where the second round's last step looks too, and
        // the count of 1 would fail there.
        for (BoxCollider* d : darts) GameObject::Destroy(d->gameObject());
        GameObject::Destroy(zone->gameObject());
        Step();
    }
}

}  // namespace
}  // namespace kestrel::test
