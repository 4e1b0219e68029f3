/*
 * Checks the geometry of the built-in primitives and the rules a Mesh keeps when it is edited. One
 * table of expected sizes and volumes drives the first three tests, which walk every shape through
 * bounds, index and winding checks. The later tests look at how meshes are shared: a getter hands
 * out one mesh per type, and a filter makes its own copy once it is asked for an editable one. The
 * last two edit a Mesh directly and follow its version, submeshes, bounds and normals through
 * accepted and refused calls.
 */
#include "engine/render/Mesh.h"

#include "engine/core/Log.h"
#include "engine/math/MathTestHelpers.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/PrimitiveMeshes.h"

#include <gtest/gtest.h>

#include <cmath>

using engine::Mesh;
using engine::Near;
using engine::PrimitiveMeshes;
using engine::PrimitiveType;
using engine::Vector3;

namespace {

// Expected values for one shape. The volume range is read only when closed is true, so the open
// plane and quad carry zeros there. Flat facets lie inside the round surface, so the sphere's
// upper limit is the true volume, pi / 6 = 0.5236.
struct PrimitiveCase
{
    PrimitiveType type;
    const char* name;
    Vector3 size;
    bool closed;
    // Enclosed volume of the tessellated shape, closed shapes only.
    float volumeMin;
    float volumeMax;
};

// A 24-sided circle of radius 0.5 has area 12 * 0.25 * sin(15 deg) = 0.7765.
const PrimitiveCase PRIMITIVES[] = {
    {PrimitiveType::CUBE, "Cube", {1, 1, 1}, true, 0.99999f, 1.00001f},
    {PrimitiveType::SPHERE, "Sphere", {1, 1, 1}, true, 0.49f, 0.5236f},
    {PrimitiveType::CAPSULE, "Capsule", {1, 2, 1}, true, 0.7765f + 0.49f, 0.7765f + 0.5236f},
    {PrimitiveType::CYLINDER, "Cylinder", {1, 2, 1}, true, 2.0f * 0.7764f, 2.0f * 0.7766f},
    {PrimitiveType::PLANE, "Plane", {10, 0, 10}, false, 0, 0},
    {PrimitiveType::QUAD, "Quad", {1, 1, 0}, false, 0, 0},
};

TEST(PrimitiveMeshes, AreUnitSizedAndCentred)
{
    for (const PrimitiveCase& c : PRIMITIVES)
    {
        SCOPED_TRACE(c.name);
        const auto mesh = PrimitiveMeshes::Create(c.type);
        ASSERT_NE(nullptr, mesh);
        EXPECT_EQ(c.name, mesh->name());
        EXPECT_TRUE(Near(c.size, mesh->bounds().size(), 1e-5f));
        EXPECT_TRUE(Near(Vector3::zero(), mesh->bounds().center, 1e-5f));
    }
    // NONE is a valid argument that yields null, so callers have to test the result.
    EXPECT_EQ(nullptr, PrimitiveMeshes::Create(PrimitiveType::NONE));
}

TEST(PrimitiveMeshes, HaveOneUnitNormalAndUvPerVertexAndValidTriangles)
{
    for (const PrimitiveCase& c : PRIMITIVES)
    {
        SCOPED_TRACE(c.name);
        const auto mesh = PrimitiveMeshes::Create(c.type);
        const auto& vertices = mesh->vertices();
        // These size checks are fatal because the index check below measures against the vertex
        // count alone; equal sizes make a valid index valid for normals and uv too.
        ASSERT_EQ(vertices.size(), mesh->normals().size());
        ASSERT_EQ(vertices.size(), mesh->uv().size());
        for (const Vector3& n : mesh->normals())
            ASSERT_NEAR(1.0f, n.magnitude(), 1e-5f);
        const std::vector<int32_t> indices = mesh->triangles();
        ASSERT_FALSE(indices.empty());
        ASSERT_EQ(0u, indices.size() % 3);
        for (const int32_t index : indices)
            ASSERT_TRUE(index >= 0 && static_cast<size_t>(index) < vertices.size());
    }
}

// Clockwise fronts in a left-handed space: cross(b - a, c - a) points out.
TEST(PrimitiveMeshes, TrianglesFaceOutwardsAlongTheirNormals)
{
    for (const PrimitiveCase& c : PRIMITIVES)
    {
        SCOPED_TRACE(c.name);
        const auto mesh = PrimitiveMeshes::Create(c.type);
        // References into the mesh, which stays in scope for the whole pass.
        const auto& v = mesh->vertices();
        const auto& n = mesh->normals();
        const std::vector<int32_t> t = mesh->triangles();
        Vector3 areaSum;
        float volume = 0.0f;
        for (size_t i = 0; i < t.size(); i += 3)
        {
            const auto a = static_cast<size_t>(t[i]);
            const auto b = static_cast<size_t>(t[i + 1]);
            const auto d = static_cast<size_t>(t[i + 2]);
            // The cross product's length is twice the triangle's area and its direction follows
            // the winding. For a = (0,0,0), b = (0,1,0), d = (1,0,0) it is (0,0,-1), so the front
            // faces -z.
            const Vector3 face = Vector3::Cross(v[b] - v[a], v[d] - v[a]);
            ASSERT_GT(face.magnitude(), 1e-7f) << "degenerate triangle " << i / 3;
            // Summing the three corner normals accepts both flat and smooth shading: the face only
            // has to point to the same side as their average.
            ASSERT_GT(Vector3::Dot(face, n[a] + n[b] + n[d]), 0.0f) << "triangle " << i / 3;
            if (c.closed) // a normal points away from the centre on these convex shapes
            {
                // The shapes are centred on the origin, so a vertex position doubles as its offset
                // from the centre.
                ASSERT_GT(Vector3::Dot(n[a], v[a]), 0.0f);
            }
            areaSum += face;
            // Signed volume of the tetrahedron between the origin and this triangle. In the unit
            // cube each of the 12 triangles has area 0.5 at distance 0.5 and adds 0.5 * 0.5 / 3 =
            // 1/12, which sums to 1. Reversed winding would make the sum negative.
            volume += Vector3::Dot(v[a], Vector3::Cross(v[b], v[d])) / 6.0f;
        }
        if (c.closed)
        {
            // A closed surface's oriented areas cancel; its volume is positive.
            EXPECT_TRUE(Near(Vector3::zero(), areaSum, 1e-4f));
            EXPECT_GE(volume, c.volumeMin);
            EXPECT_LE(volume, c.volumeMax);
        }
    }
    // Open shapes have no inside to test against, so their facing is pinned by hand.
    EXPECT_TRUE(Near(Vector3::up(), PrimitiveMeshes::Create(PrimitiveType::PLANE)->normals()[0]));
    EXPECT_TRUE(Near(Vector3::back(), PrimitiveMeshes::Create(PrimitiveType::QUAD)->normals()[0]));
}

TEST(PrimitiveMeshes, SphereAndCapsuleSurfacesKeepTheirRadius)
{
    // The meshes are held: a range-for over a temporary's member would read freed memory.
    const auto sphere = PrimitiveMeshes::Create(PrimitiveType::SPHERE);
    for (const Vector3& p : sphere->vertices())
        ASSERT_NEAR(0.5f, p.magnitude(), 1e-5f);
    const auto capsule = PrimitiveMeshes::Create(PrimitiveType::CAPSULE);
    for (const Vector3& p : capsule->vertices())
    {
        // Distance to the segment between the hemisphere centres.
        const Vector3 axis{0, engine::Mathf::Clamp(p.y, -0.5f, 0.5f), 0};
        // Clamping y picks the nearest point of the inner segment: (0, 1, 0) is measured from (0,
        // 0.5, 0), and (0.5, 0, 0) from the origin. Both give 0.5.
        ASSERT_NEAR(0.5f, (p - axis).magnitude(), 1e-5f);
    }
}

TEST(PrimitiveMeshes, GetSharesOneMeshPerTypeAndAFilterCopiesOnEdit)
{
    engine::LogCapture log; // the edit below drops the cube's triangles
    const auto& cube = PrimitiveMeshes::Get(PrimitiveType::CUBE);
    // Compares pointers, so equal geometry in a second mesh would not pass.
    EXPECT_EQ(cube, PrimitiveMeshes::Get(PrimitiveType::CUBE));
    EXPECT_EQ(nullptr, PrimitiveMeshes::Get(PrimitiveType::NONE));

    engine::MeshFilter a;
    engine::MeshFilter b;
    a.SetPrimitive(PrimitiveType::CUBE);
    b.SetPrimitive(PrimitiveType::CUBE);
    EXPECT_EQ(cube, a.sharedMesh());
    // Asking for mesh() rather than sharedMesh() is what detaches the filter from the shared cube.
    const std::shared_ptr<Mesh> own = a.mesh();
    ASSERT_NE(cube, own);
    EXPECT_EQ(own, a.mesh()); // copied once
    EXPECT_EQ(own, a.sharedMesh());
    own->SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 0, 0}});
    EXPECT_EQ(24u, cube->vertices().size());
    EXPECT_EQ(cube, b.sharedMesh());

    // Choosing a primitive again discards the private copy and returns to the shared mesh.
    a.SetPrimitive(PrimitiveType::SPHERE);
    EXPECT_EQ(PrimitiveMeshes::Get(PrimitiveType::SPHERE), a.sharedMesh());
    a.SetSharedMesh(nullptr);
    EXPECT_EQ(nullptr, a.sharedMesh());
    // With nothing assigned, mesh() returns null instead of creating an empty mesh.
    EXPECT_EQ(nullptr, a.mesh());
}

TEST(Mesh, RefusesTrianglesThatNameNoVertexOrAreIncomplete)
{
    engine::LogCapture log;
    Mesh mesh("Tri");
    mesh.SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 0, 0}});
    mesh.SetTriangles({0, 1, 2});
    // Taken after the last accepted change; the refused calls below must leave it as it is.
    const uint64_t version = mesh.version();

    // Four refusals follow, each logged once: an index equal to the vertex count, an incomplete
    // triangle, a negative index and a negative submesh.
    mesh.SetTriangles({0, 1, 3});
    EXPECT_FALSE(mesh.SetTriangles({0, 1}, 0));
    EXPECT_FALSE(mesh.SetTriangles({0, 1, -1}, 1));
    EXPECT_FALSE(mesh.SetTriangles({0, 1, 2}, -1));
    EXPECT_EQ((std::vector<int32_t>{0, 1, 2}), mesh.triangles());
    // The refused call for submesh 1 must not have created that submesh.
    EXPECT_EQ(1, mesh.subMeshCount());
    EXPECT_EQ(version, mesh.version());
    EXPECT_EQ(4u, log.Count("Mesh Tri: triangles refused"));
    EXPECT_TRUE(log.Contains("index 3 names no vertex (there are 3)"));

    // Fewer vertices clear triangles that would point past them.
    mesh.SetVertices({{0, 0, 0}, {0, 1, 0}});
    EXPECT_TRUE(mesh.triangles().empty());
    EXPECT_GT(mesh.version(), version);
}

TEST(Mesh, KeepsSubmeshesBoundsAndNormalsInStep)
{
    Mesh mesh;
    mesh.SetVertices({{0, 0, 0}, {0, 2, 0}, {3, 0, 0}, {0, 0, -1}});
    // Bounds follow from SetVertices alone, before any triangles exist: x spans 0 to 3, y 0 to 2
    // and z -1 to 0.
    EXPECT_TRUE(Near({1.5f, 1.0f, -0.5f}, mesh.bounds().center));
    EXPECT_TRUE(Near({3, 2, 1}, mesh.bounds().size()));

    EXPECT_TRUE(mesh.SetTriangles({0, 1, 2}, 0));
    // Writing submesh 2 while only submesh 0 exists also creates an empty submesh 1. Reading past
    // the end, as with 7, gives an empty list too, and triangles() joins the submeshes in order.
    EXPECT_TRUE(mesh.SetTriangles({0, 3, 1}, 2));
    EXPECT_EQ(3, mesh.subMeshCount());
    EXPECT_TRUE(mesh.GetTriangles(1).empty());
    EXPECT_TRUE(mesh.GetTriangles(7).empty());
    EXPECT_EQ((std::vector<int32_t>{0, 1, 2, 0, 3, 1}), mesh.triangles());

    // Vertices 0 and 1 belong to both triangles and would get a blend of the two directions, so
    // only the unshared vertices 2 and 3 are compared.
    mesh.RecalculateNormals();
    // Vertex 2 only touches the first triangle, which faces -z (clockwise from -z).
    EXPECT_TRUE(Near(Vector3::back(), mesh.normals()[2]));
    // Vertex 3 only the second, which faces +x.
    EXPECT_TRUE(Near(Vector3::right(), mesh.normals()[3]));

    const auto copy = mesh.Clone();
    EXPECT_EQ("Mesh Instance", copy->name());
    // Shrinking the clone must not reach the source, so the clone needs its own submesh list.
    copy->SetSubMeshCount(1);
    EXPECT_EQ(3, mesh.subMeshCount());

    mesh.Clear();
    EXPECT_TRUE(mesh.vertices().empty());
    // A cleared mesh goes back to one empty submesh, not to none.
    EXPECT_EQ(1, mesh.subMeshCount());
    EXPECT_TRUE(Near(Vector3::zero(), mesh.bounds().size()));
}

} // namespace
