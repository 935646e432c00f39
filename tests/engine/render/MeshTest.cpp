/*
 * Checks generated and hand-built meshes by their geometry instead of by stored vertex lists. A
 * table pairs each primitive with a factory and an expected size, and one parameterised test runs
 * every row through the same checks of array lengths, index range, winding and bounds. Separate
 * tests cover which way the flat shapes face, how primitives with equal parameters are shared and
 * released, what a custom mesh derives from bare positions and indices, and which error text
 * inconsistent input gives.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "engine/core/Log.h"
#include "engine/render/Mesh.h"

namespace kestrel {
namespace {

// The mesh comes from a function so that it is built inside the running test, not while the table
// is being registered.
struct PrimitiveCase {
    const char* name;
    std::function<std::shared_ptr<const Mesh>()> make;
    Vec3 size;
    // Closed shapes around the origin: every face also points away from the centre.
    bool aroundCentre;
};

class PrimitiveTest : public ::testing::TestWithParam<PrimitiveCase> {};

TEST_P(PrimitiveTest, IsWellFormedFacesOutwardAndHasItsSize) {
    const PrimitiveCase& c = GetParam();
    const auto mesh = c.make();
    // These are asserts because the loops below index normals by vertex number; a null mesh or a
    // short array would otherwise be read out of range.
    ASSERT_TRUE(mesh);
    ASSERT_GT(mesh->triangleCount(), 0u);
    ASSERT_EQ(mesh->normals().size(), mesh->vertexCount());
    ASSERT_EQ(mesh->uvs().size(), mesh->vertexCount());
    ASSERT_EQ(mesh->submeshes().size(), 1u);
    EXPECT_EQ(mesh->submeshes()[0].indexCount, mesh->indices().size());
    for (const Vec3& n : mesh->normals()) ASSERT_NEAR(glm::length(n), 1.0f, 1e-4f);

    const auto& p = mesh->positions();
    const auto& n = mesh->normals();
    const auto& idx = mesh->indices();
    for (std::size_t i = 0; i < idx.size(); i += 3) {
        // The range check has to come before the positions are read through the same three
        // indices.
        ASSERT_LT(std::max({idx[i], idx[i + 1], idx[i + 2]}), mesh->vertexCount());
        const Vec3 a = p[idx[i]], b = p[idx[i + 1]], cc = p[idx[i + 2]];
        // The cross product of two edges points to the side from which the corners run
        // counter-clockwise, so it gives the facing from index order alone.
        const Vec3 face = glm::cross(b - a, cc - a);
        // Summing the three corner normals tolerates smooth shading, where a single one may lean
        // away from the face. The strict comparison also fails triangles without area, whose cross
        // product is zero.
        ASSERT_GT(glm::dot(face, n[idx[i]] + n[idx[i + 1]] + n[idx[i + 2]]), 0.0f) << c.name << " triangle " << i / 3;
        if (c.aroundCentre) {
            // The sum of the corners is three times the centroid, so its sign tells whether the
            // face looks away from the origin. The torus is exempt because its inner side faces
            // the centre, the plane and quad because they pass through it.
            ASSERT_GT(glm::dot(face, a + b + cc), 0.0f) << c.name << " triangle " << i / 3;
        }
    }
    const Vec3 size = mesh->bounds().size();
    EXPECT_NEAR(size.x, c.size.x, 1e-3f) << c.name;
    EXPECT_NEAR(size.y, c.size.y, 1e-3f) << c.name;
    EXPECT_NEAR(size.z, c.size.z, 1e-3f) << c.name;
    EXPECT_NEAR(glm::length(mesh->bounds().center), 0.0f, 1e-4f) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Primitives, PrimitiveTest,
    ::testing::Values(PrimitiveCase{"box", [] { return Mesh::Box(Vec3(1, 2, 3)); }, {1, 2, 3}, true},
                      PrimitiveCase{"sphere", [] { return Mesh::Sphere(0.5f, 12, 8); }, {1, 1, 1}, true},
                      PrimitiveCase{"cylinder", [] { return Mesh::Cylinder(0.5f, 2.0f, 12); }, {1, 2, 1}, true},
                      PrimitiveCase{"capsule", [] { return Mesh::Capsule(0.5f, 3.0f, 12, 4); }, {1, 3, 1}, true},
                      PrimitiveCase{"short capsule", [] { return Mesh::Capsule(0.5f, 0.2f, 12, 4); }, {1, 1, 1}, true},
                      PrimitiveCase{"cone", [] { return Mesh::Cone(0.5f, 1.0f, 16); }, {1, 1, 1}, true},
                      PrimitiveCase{"torus", [] { return Mesh::Torus(1.0f, 0.25f, 16, 8); }, {2.5f, 0.5f, 2.5f}, false},
                      PrimitiveCase{"plane", [] { return Mesh::Plane(10, 4, 3); }, {10, 0, 4}, false},
                      PrimitiveCase{"quad", [] { return Mesh::Quad(2, 1); }, {2, 1, 0}, false}),
    [](const auto& info) {
        // GoogleTest allows no spaces in parameter names, so "short capsule" becomes
        // "short_capsule".
        std::string s = info.param.name;
        std::replace(s.begin(), s.end(), ' ', '_');
        return s;
    });

TEST(MeshTest, FlatPrimitivesFaceTheirDocumentedSide) {
    const auto plane = Mesh::Plane(1, 1, 1);
    for (std::uint32_t i : plane->indices()) EXPECT_EQ(plane->normals()[i], Vec3(0, 1, 0));
    const auto quad = Mesh::Quad();
    const auto& p = quad->positions();
    // Takes the facing from the winding of the first triangle, independent of the stored normals;
    // a negative z means the quad looks towards -Z.
    const Vec3 face = glm::cross(p[quad->indices()[1]] - p[quad->indices()[0]],
                                 p[quad->indices()[2]] - p[quad->indices()[0]]);
    EXPECT_LT(face.z, 0.0f);
}

TEST(MeshTest, PrimitivesAreSharedPerParameterSetAndBadParametersAreTamed) {
    // Comparing shared pointers compares addresses, so equality here means one and the same mesh.
    // Both temporaries live until the comparison ends, which keeps the first one held while the
    // second is requested.
    EXPECT_EQ(Mesh::Sphere(), Mesh::Sphere());
    EXPECT_EQ(Mesh::Box(), Mesh::Box(Vec3(1.0f)));
    EXPECT_NE(Mesh::Sphere(0.5f, 24, 16), Mesh::Sphere(0.5f, 12, 16));
    EXPECT_NE(Mesh::Box()->id(), Mesh::Sphere()->id());

    const auto tamed = Mesh::Sphere(std::nanf(""), -4, 1000000);
    ASSERT_TRUE(tamed);
    EXPECT_NEAR(tamed->bounds().size().y, 1.0f, 1e-3f);
    // NaN became radius 0.5, -4 became 3 and 1000000 became 128. Getting the same object back
    // shows that the values are corrected before the shared mesh is looked up.
    EXPECT_EQ(tamed, Mesh::Sphere(0.5f, 3, 128));
    const auto flat = Mesh::Box(Vec3(0.0f));
    ASSERT_TRUE(flat);
    EXPECT_EQ(flat->triangleCount(), 0u);
}

// Loading level after level must not keep every size of box ever built.
TEST(MeshTest, APrimitiveNobodyHoldsAnyMoreIsReleased) {
    // A weak pointer watches the mesh without keeping it alive, so it expires once the inner scope
    // drops the last owner.
    std::weak_ptr<const Mesh> released;
    {
        const auto held = Mesh::Box(Vec3(1.25f, 2.5f, 3.75f));
        released = held;
        EXPECT_EQ(Mesh::Box(Vec3(1.25f, 2.5f, 3.75f)), held);
    }
    EXPECT_TRUE(released.expired());
    const auto again = Mesh::Box(Vec3(1.25f, 2.5f, 3.75f));
    ASSERT_TRUE(again);
    EXPECT_NEAR(again->bounds().size().z, 3.75f, 1e-5f);
}

TEST(MeshTest, CustomMeshGetsSmoothNormalsBoundsAndOneSubmesh) {
    MeshData d;
    // A tent: two faces meeting at a ridge along Z.
    d.positions = {{-1, 0, 0}, {0, 1, 0}, {1, 0, 0}, {-1, 0, 2}, {0, 1, 2}, {1, 0, 2}};
    // Vertex 1 belongs to one triangle of each slope. Their cross products are (-2, 2, 0) and (2,
    // 2, 0), which add up to (0, 4, 0), straight up. Vertices 0 and 2 touch one slope each and
    // keep its sideways lean.
    d.indices = {0, 4, 1, 0, 3, 4, 1, 4, 2, 2, 4, 5};
    const auto mesh = Mesh::Create("Tent", d);
    ASSERT_TRUE(mesh);
    EXPECT_EQ(mesh->name(), "Tent");
    EXPECT_EQ(mesh->submeshes().size(), 1u);
    EXPECT_EQ(mesh->bounds().min(), Vec3(-1, 0, 0));
    EXPECT_EQ(mesh->bounds().max(), Vec3(1, 1, 2));
    // The ridge averages both slopes into straight up; the eaves keep their slope.
    EXPECT_NEAR(glm::length(mesh->normals()[1] - Vec3(0, 1, 0)), 0.0f, 1e-5f);
    EXPECT_LT(mesh->normals()[0].x, 0.0f);
    EXPECT_GT(mesh->normals()[2].x, 0.0f);
}

TEST(MeshTest, InconsistentCustomDataIsRejectedWithAReason) {
    Log::SetSink([](LogLevel, const std::string&) {});
    // Each case spoils a fresh copy of a valid triangle, so one defect can't carry over to the
    // next. The final check that the unspoiled data is accepted ties every rejection to its
    // defect.
    const auto base = [] {
        MeshData d;
        d.positions = {{0, 0, 0}, {0, 1, 0}, {1, 0, 0}};
        d.indices = {0, 1, 2};
        return d;
    };
    struct Case {
        const char* expected;
        std::function<void(MeshData&)> spoil;
    };
    const Case cases[] = {
        {"2 normals for 3 positions", [](MeshData& d) { d.normals.resize(2); }},
        {"1 uvs for 3 positions", [](MeshData& d) { d.uvs.resize(1); }},
        {"do not make whole triangles", [](MeshData& d) { d.indices.push_back(0); }},
        {"index 2 is 7", [](MeshData& d) { d.indices[2] = 7; }},
        {"position 1 is not a number", [](MeshData& d) { d.positions[1].y = std::nanf(""); }},
        {"submesh 0",
         [](MeshData& d) {
             // The range reaches past the three indices the base triangle has.
             d.submeshes = {{0, 6}};
         }},
    };
    for (const Case& c : cases) {
        MeshData d = base();
        c.spoil(d);
        std::string error;
        EXPECT_EQ(Mesh::Create("Bad", d, &error), nullptr) << c.expected;
        EXPECT_NE(error.find(c.expected), std::string::npos) << error;
        EXPECT_NE(error.find("'Bad'"), std::string::npos) << error;
    }
    Log::SetSink(nullptr);
    EXPECT_TRUE(Mesh::Create("Good", base()));
}

}  // namespace
}  // namespace kestrel
