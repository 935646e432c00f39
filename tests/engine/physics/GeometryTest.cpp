/*
 * Checks the shape geometry below the physics world without an engine: distances, rays and sweeps
 * run directly on hand-built WorldShape values. Three helpers fill in the fields for a sphere, a
 * capsule and a box, and the tests pass the results to ShapeDistance, RaycastShape and SweepShape.
 * Separation distances are signed, negative for overlap, and the normal points from the second
 * shape towards the first. The tables hold values that can be worked out by hand, while the
 * segment test compares with a brute-force search.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "engine/physics/internal/Geometry.h"

namespace kestrel::physics {
namespace {

// A sphere is written as a capsule whose core segment has shrunk to a point, so both ends must
// equal the centre.
WorldShape SphereAt(const Vec3& c, float r) {
    WorldShape s;
    s.type = ShapeType::Sphere;
    s.center = s.p0 = s.p1 = c;
    s.radius = r;
    return s;
}

WorldShape CapsuleBetween(const Vec3& a, const Vec3& b, float r) {
    WorldShape s;
    s.type = ShapeType::Capsule;
    s.center = (a + b) * 0.5f;
    s.p0 = a;
    s.p1 = b;
    s.radius = r;
    return s;
}

// Takes half extents, unlike the fixture's Box helper, which takes full sizes. The rotation is
// about y alone, and the columns of the matrix are the box's axes in world space.
WorldShape BoxAt(const Vec3& c, const Vec3& half, float yawDegrees = 0.0f) {
    WorldShape s;
    s.type = ShapeType::Box;
    s.center = s.p0 = s.p1 = c;
    s.halfExtents = half;
    s.axes = glm::mat3_cast(glm::angleAxis(yawDegrees * Mathf::Deg2Rad, Vec3(0, 1, 0)));
    return s;
}

TEST(GeometryTest, SegmentBoxDistanceMatchesDenseSampling) {
    // The fixed seed repeats the same trials on each run, so a reported trial number can be looked
    // at again.
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> coord(-3.0f, 3.0f);
    std::uniform_real_distribution<float> size(0.0f, 1.5f);
    for (int trial = 0; trial < 300; ++trial) {
        const Vec3 a(coord(rng), coord(rng), coord(rng));
        // Every fifth trial has a zero direction, which turns the segment into a point and would
        // expose a division by its length.
        const Vec3 d = Vec3(coord(rng), coord(rng), coord(rng)) * (trial % 5 == 0 ? 0.0f : 1.0f);
        const Vec3 h(size(rng), size(rng), size(rng));
        // Starts outside 0 to 1, so a function that forgets to set it fails the range checks
        // below.
        float t = -1;
        const float got = SegmentBoxDistanceSquared(a, d, h, t);
        float brute = 1e30f;
        for (int i = 0; i <= 4000; ++i) {
            const Vec3 q = a + d * (static_cast<float>(i) / 4000.0f);
            // The distance from a point to a box centred at the origin: an axis on which the point
            // lies within the half extent adds nothing. For q = (2, 0, 0) and h = (1, 1, 1) this
            // gives (1, 0, 0).
            const Vec3 out = glm::max(glm::abs(q) - h, Vec3(0.0f));
            brute = std::min(brute, glm::dot(out, out));
        }
        ASSERT_GE(t, 0.0f);
        ASSERT_LE(t, 1.0f);
        // Samples can miss the closest point but never get below the true minimum, so the result
        // may not exceed the sampled one beyond rounding.
        EXPECT_LE(got, brute + 1e-5f) << "trial " << trial;
        // The longest segment is about 10.4, so samples are at most 0.0026 apart and the nearest
        // one is within 0.0013 of the best point. The tolerance of 0.002 lies just above that
        // error.
        EXPECT_NEAR(std::sqrt(got), std::sqrt(brute), 2e-3f) << "trial " << trial;
    }
}

// One row of the distance table: the expected signed distance between a and b and the unit normal
// that leads from b to a.
struct DistanceCase {
    const char* name;
    WorldShape a, b;
    float distance;
    Vec3 normal;
};

TEST(GeometryTest, ShapeDistanceAndNormal) {
    // Worked rows: spheres of radius 1 with centres 3 apart leave 3 - 1 - 1 = 1. The sphere centre
    // at 0.8 inside the box is 0.2 below the top face, so it must rise by 0.2 plus its radius 0.5,
    // which gives -0.7.
    const DistanceCase cases[] = {
        {"spheres apart", SphereAt({3, 0, 0}, 1), SphereAt({0, 0, 0}, 1), 1.0f, {1, 0, 0}},
        {"spheres overlapping", SphereAt({0, 1.5f, 0}, 1), SphereAt({0, 0, 0}, 1), -0.5f, {0, 1, 0}},
        {"sphere above box", SphereAt({0.3f, 2, 0}, 0.5f), BoxAt({0, 0, 0}, {1, 1, 1}), 0.5f, {0, 1, 0}},
        {"sphere centre inside box", SphereAt({0, 0.8f, 0}, 0.5f), BoxAt({0, 0, 0}, {1, 1, 1}), -0.7f, {0, 1, 0}},
        {"box above sphere", BoxAt({0, 2, 0}, {1, 0.5f, 1}), SphereAt({0, 0, 0}, 1), 0.5f, {0, 1, 0}},
        {"capsule lying on box",
         CapsuleBetween({-1, 1.4f, 0}, {1, 1.4f, 0}, 0.5f),
         BoxAt({0, 0, 0}, {2, 1, 2}),
         -0.1f,
         {0, 1, 0}},
        {"capsule across a box edge",
         CapsuleBetween({2.5f, -1, 0}, {2.5f, 1, 0}, 0.25f),
         BoxAt({0, 0, 0}, {2, 2, 2}),
         0.25f,
         {1, 0, 0}},
        {"parallel capsules",
         CapsuleBetween({0, 0, 1}, {0, 2, 1}, 0.5f),
         CapsuleBetween({0, 0, 0}, {0, 2, 0}, 0.25f),
         0.25f,
         {0, 0, 1}},
        {"boxes side by side", BoxAt({2.5f, 0, 0}, {1, 1, 1}), BoxAt({0, 0, 0}, {1, 1, 1}), 0.5f, {1, 0, 0}},
        {"boxes overlapping", BoxAt({0, 1.8f, 0}, {1, 1, 1}), BoxAt({0, 0, 0}, {1, 1, 1}), -0.2f, {0, 1, 0}},
        // A box turned 45 degrees reaches sqrt(2) along x.
        {"turned box",
         BoxAt({2.5f, 0, 0}, {1, 1, 1}),
         BoxAt({0, 0, 0}, {1, 1, 1}, 45.0f),
         2.5f - 1.0f - std::sqrt(2.0f),
         {1, 0, 0}},
    };
    for (const auto& c : cases) {
        const Separation s = ShapeDistance(c.a, c.b);
        EXPECT_NEAR(s.distance, c.distance, 1e-3f) << c.name;
        // A dot product of 1 means both unit vectors agree; the tolerance allows about 2.5
        // degrees.
        EXPECT_NEAR(glm::dot(s.normal, c.normal), 1.0f, 1e-3f) << c.name;
    }
}

TEST(GeometryTest, CoincidentCoresStillGiveAUnitNormal) {
    // With all centres in one point there is no direction between them, and normalising the zero
    // difference would give NaN. The two loops try each shape against each, itself included.
    const WorldShape shapes[] = {SphereAt({0, 0, 0}, 0), SphereAt({0, 0, 0}, 1),
                                 CapsuleBetween({0, 0, 0}, {0, 0, 0}, 0), BoxAt({0, 0, 0}, {0, 0, 0}),
                                 BoxAt({0, 0, 0}, {1, 1, 1})};
    for (const auto& a : shapes) {
        for (const auto& b : shapes) {
            const Separation s = ShapeDistance(a, b);
            EXPECT_TRUE(std::isfinite(s.distance));
            EXPECT_NEAR(glm::length(s.normal), 1.0f, 1e-4f);
        }
    }
}

TEST(GeometryTest, RaycastShapes) {
    struct Case {
        const char* name;
        WorldShape shape;
        Vec3 origin, dir;
        bool hits;
        float distance;
        Vec3 normal;
    };
    // Rays reach 10 units and have unit directions. At x = 0.3 the turned box's face lies 0.3
    // behind its nearest corner, so the hit is at 5 - (1.414 - 0.3), about 3.89. A ray that starts
    // inside a box counts as a miss.
    const Case cases[] = {
        {"box face", BoxAt({0, 0, 5}, {1, 1, 1}), {0, 0, 0}, {0, 0, 1}, true, 4.0f, {0, 0, -1}},
        {"turned box face",
         BoxAt({0, 0, 5}, {1, 1, 1}, 45.0f),
         {0.3f, 0, 0},
         {0, 0, 1},
         true,
         5.0f - (std::sqrt(2.0f) - 0.3f),
         {std::sqrt(0.5f), 0, -std::sqrt(0.5f)}},
        {"box missed", BoxAt({0, 0, 5}, {1, 1, 1}), {2, 0, 0}, {0, 0, 1}, false, 0, {}},
        {"from inside a box", BoxAt({0, 0, 0}, {1, 1, 1}), {0, 0, 0}, {0, 0, 1}, false, 0, {}},
        {"box beyond reach", BoxAt({0, 0, 50}, {1, 1, 1}), {0, 0, 0}, {0, 0, 1}, false, 0, {}},
        {"sphere", SphereAt({0, 3, 0}, 1), {0, 0, 0}, {0, 1, 0}, true, 2.0f, {0, -1, 0}},
        {"capsule side", CapsuleBetween({3, -1, 0}, {3, 1, 0}, 0.5f), {0, 0.5f, 0}, {1, 0, 0}, true, 2.5f, {-1, 0, 0}},
        {"capsule cap along its axis",
         CapsuleBetween({0, 2, 0}, {0, 4, 0}, 0.5f),
         {0, 0, 0},
         {0, 1, 0},
         true,
         1.5f,
         {0, -1, 0}},
    };
    for (const auto& c : cases) {
        float d = 0;
        Vec3 n;
        ASSERT_EQ(RaycastShape(c.shape, c.origin, c.dir, 10.0f, d, n), c.hits) << c.name;
        // On a miss the distance and normal are not looked at, so the table's values there are
        // mere fillers.
        if (!c.hits) continue;
        EXPECT_NEAR(d, c.distance, 1e-3f) << c.name;
        EXPECT_NEAR(glm::dot(n, c.normal), 1.0f, 1e-3f) << c.name;
    }
}

TEST(GeometryTest, SweepStopsAtTheSkinAndIgnoresSurfacesItLeavesOrSlidesOn) {
    // The wall spans x = 4 to 6 and y = -2 to 2.
    const WorldShape wall = BoxAt({5, 0, 0}, {1, 2, 2});
    const WorldShape ball = SphereAt({0, 0, 0}, 0.5f);
    SweepHit hit;
    ASSERT_TRUE(SweepShape(ball, {10, 0, 0}, wall, 0.1f, hit));
    // The fraction is the part of the motion that may be used: 3.4 of 10 units, or 0.34, leaves a
    // gap of exactly the skin.
    EXPECT_NEAR(hit.fraction * 10.0f, 4.0f - 0.5f - 0.1f, 1e-3f);
    EXPECT_NEAR(hit.contact.normal.x, -1.0f, 1e-4f);
    EXPECT_FALSE(SweepShape(ball, {-10, 0, 0}, wall, 0.1f, hit));
    EXPECT_FALSE(SweepShape(ball, {2, 0, 0}, wall, 0.1f, hit)) << "stops short of the wall";

    // Resting on a floor inside the skin: sliding along it is free, pressing into it is not.
    const WorldShape floor = BoxAt({0, -1, 0}, {10, 1, 10});
    // The sphere's lowest point is at 0.05, already closer to the floor than the skin of 0.1.
    const WorldShape resting = SphereAt({0, 0.55f, 0}, 0.5f);
    EXPECT_FALSE(SweepShape(resting, {3, 0, 0}, floor, 0.1f, hit));
    ASSERT_TRUE(SweepShape(resting, {1, -1, 0}, floor, 0.1f, hit));
    // No part of the motion is left, since the gap is already smaller than the skin and the motion
    // goes downwards.
    EXPECT_FLOAT_EQ(hit.fraction, 0.0f);

    // Passing above a wall misses it.
    EXPECT_FALSE(SweepShape(SphereAt({0, 2.8f, 0}, 0.5f), {10, 0, 0}, wall, 0.1f, hit));
}

}  // namespace
}  // namespace kestrel::physics
