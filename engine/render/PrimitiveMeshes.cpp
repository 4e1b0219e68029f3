/*
 * Builds the vertex, normal, texture coordinate and index arrays of each built-in shape and hands
 * them out as meshes. Each shape function fills a local Builder, directly or through the ring
 * generator that sphere and capsule share, and then moves the arrays into a new Mesh. Corner order
 * is free in the generators because the Builder settles the winding from the normals, so normals
 * must be right before a triangle is added. Create builds a new mesh at each call, while Get keeps
 * one per type in a static array.
 */
#include "engine/render/PrimitiveMeshes.h"

#include "engine/math/Mathf.h"
#include "engine/render/Mesh.h"

#include <array>
#include <cmath>
#include <vector>

namespace engine {

namespace {

constexpr int SPHERE_SEGMENTS = 24; // around y
constexpr int SPHERE_RINGS = 16;    // pole to pole
constexpr int CYLINDER_SEGMENTS = 24;
constexpr int CAPSULE_HEMISPHERE_RINGS = 8;
constexpr int PLANE_CELLS = 10;

// Collects geometry; every triangle is wound so that it faces along its
// vertices' normals (clockwise seen from the front, cross(b - a, c - a)
// outwards), whatever order the generator lists its corners in.
struct Builder
{
    // The first three arrays run in parallel: entry i of each describes the same vertex. Indices
    // are read in threes.
    std::vector<Vector3> vertices;
    std::vector<Vector3> normals;
    std::vector<Vector2> uv;
    std::vector<int32_t> indices;

    int32_t Vertex(const Vector3& position, const Vector3& normal, const Vector2& texture)
    {
        vertices.push_back(position);
        normals.push_back(normal);
        uv.push_back(texture);
        return static_cast<int32_t>(vertices.size() - 1);
    }

    void Triangle(int32_t a, int32_t b, int32_t c)
    {
        const Vector3& pa = vertices[static_cast<size_t>(a)];
        const Vector3 face =
            Vector3::Cross(vertices[static_cast<size_t>(b)] - pa, vertices[static_cast<size_t>(c)] - pa);
        const Vector3 outward = normals[static_cast<size_t>(a)] + normals[static_cast<size_t>(b)] +
                                normals[static_cast<size_t>(c)];
        // The sum of the three normals stands for the outward side. In Quad(), corners 0, 1, 2
        // give a cross product of (0, 0, 1) against normals of (0, 0, -1), so the dot product is
        // -3 and the triangle is stored as 0, 2, 1.
        if (Vector3::Dot(face, outward) < 0.0f)
            std::swap(b, c);
        indices.insert(indices.end(), {a, b, c});
    }

    // Corners in order around the quad.
    void Quad(int32_t a, int32_t b, int32_t c, int32_t d)
    {
        Triangle(a, b, c);
        Triangle(a, c, d);
    }

    // Moves the arrays out, so a Builder makes one mesh and is then spent.
    std::shared_ptr<Mesh> Finish(const char* name)
    {
        auto mesh = std::make_shared<Mesh>(name);
        mesh->SetVertices(std::move(vertices));
        mesh->SetNormals(std::move(normals));
        mesh->SetUV(std::move(uv));
        mesh->SetTriangles(std::move(indices));
        return mesh;
    }
};

// Faces share no vertices, since a corner needs a different normal and texture coordinate on each
// of its three faces: 6 x 4 = 24 vertices and 36 indices.
std::shared_ptr<Mesh> Cube()
{
    Builder b;
    // Each face: its normal and two axes spanning it.
    const std::array<std::array<Vector3, 3>, 6> faces = {{
        {Vector3::right(), Vector3::forward(), Vector3::up()},
        {Vector3::left(), Vector3::back(), Vector3::up()},
        {Vector3::up(), Vector3::right(), Vector3::forward()},
        {Vector3::down(), Vector3::right(), Vector3::back()},
        {Vector3::forward(), Vector3::left(), Vector3::up()},
        {Vector3::back(), Vector3::right(), Vector3::up()},
    }};
    for (const auto& [n, u, v] : faces)
    {
        const Vector3 c = n * 0.5f;
        const int32_t i0 = b.Vertex(c - u * 0.5f - v * 0.5f, n, {0, 0});
        const int32_t i1 = b.Vertex(c + u * 0.5f - v * 0.5f, n, {1, 0});
        const int32_t i2 = b.Vertex(c + u * 0.5f + v * 0.5f, n, {1, 1});
        const int32_t i3 = b.Vertex(c - u * 0.5f + v * 0.5f, n, {0, 1});
        b.Quad(i0, i1, i2, i3);
    }
    return b.Finish("Cube");
}

// Point on the unit circle in XZ at `segment` of `segments`.
Vector3 Around(int segment, int segments)
{
    // Segment 6 of 24 gives a quarter turn, (0, 0, 1). Callers also pass segment == segments,
    // which lands on the starting point again, to close the circle.
    const float angle = Mathf::PI * 2.0f * static_cast<float>(segment) / static_cast<float>(segments);
    return {Mathf::Cos(angle), 0.0f, Mathf::Sin(angle)};
}

// Latitude rings of a sphere of `radius`, pole to pole; ring r lies at
// polar angle polar(r). Rings may be offset along y (a capsule's halves).
// Poles get one vertex per segment (own texture coordinate) and one
// triangle per segment, so no triangle is degenerate.
template <typename Polar, typename Offset>
void Rings(Builder& b, int rings, int segments, float radius, Polar polar, Offset offset, float vTop,
           float vBottom)
{
    std::vector<int32_t> previous;
    std::vector<int32_t> current;
    for (int r = 0; r <= rings; ++r)
    {
        const float theta = polar(r);
        const float y = Mathf::Cos(theta);
        const float ring = Mathf::Sin(theta);
        const float v = vTop + (vBottom - vTop) * static_cast<float>(r) / static_cast<float>(rings);
        current.clear();
        // Runs one past the last segment: the seam has two vertices at one place, with u = 0 and u
        // = 1, so the texture does not run backwards across the last segment.
        for (int s = 0; s <= segments; ++s)
        {
            const Vector3 around = Around(s, segments);
            Vector3 normal{around.x * ring, y, around.z * ring};
            // Sets the poles exactly, as the sine of a rounded pi is not quite zero. This relies
            // on polar() starting at the +y pole and ending at the -y pole.
            if (r == 0 || r == rings)
                normal = {0.0f, y > 0.0f ? 1.0f : -1.0f, 0.0f};
            const float u = static_cast<float>(s) / static_cast<float>(segments);
            current.push_back(b.Vertex(normal * radius + Vector3(0.0f, offset(r), 0.0f), normal, {u, v}));
        }
        if (r > 0)
        {
            for (int s = 0; s < segments; ++s)
            {
                const int32_t a = previous[static_cast<size_t>(s)];
                const int32_t a1 = previous[static_cast<size_t>(s) + 1];
                const int32_t c = current[static_cast<size_t>(s)];
                const int32_t c1 = current[static_cast<size_t>(s) + 1];
                // Beside a pole, one side of the quad has no length, so only the triangle with a
                // real base is added. A sphere of 16 rings gets 24 x (1 + 14 x 2 + 1) = 720
                // triangles.
                if (r == 1)
                    b.Triangle(a, c, c1);
                else if (r == rings)
                    b.Triangle(a, a1, c);
                else
                    b.Quad(a, c, c1, a1);
            }
        }
        previous.swap(current);
    }
}

std::shared_ptr<Mesh> Sphere()
{
    Builder b;
    Rings(
        b, SPHERE_RINGS, SPHERE_SEGMENTS, 0.5f,
        [](int r) { return Mathf::PI * static_cast<float>(r) / static_cast<float>(SPHERE_RINGS); },
        [](int) { return 0.0f; }, 1.0f, 0.0f);
    return b.Finish("Sphere");
}

std::shared_ptr<Mesh> Capsule()
{
    // Two hemispheres of radius 0.5 whose centres are 1 apart; the band
    // between the two equator rings is the straight part.
    constexpr int H = CAPSULE_HEMISPHERE_RINGS;
    Builder b;
    Rings(
        b, 2 * H + 1, SPHERE_SEGMENTS, 0.5f,
        [](int r) {
            // The equator is emitted twice: with H = 8, r = 8 and r = 9 both give ring 8 and a
            // polar angle of 90 degrees, but offsets of 0.5 and -0.5. The quads between them form
            // the straight wall, and r = 17 reaches ring 16, the lower pole.
            const int ring = r <= H ? r : r - 1;
            return Mathf::PI * 0.5f * static_cast<float>(ring) / static_cast<float>(H);
        },
        [](int r) { return r <= H ? 0.5f : -0.5f; }, 1.0f, 0.0f);
    return b.Finish("Capsule");
}

std::shared_ptr<Mesh> Cylinder()
{
    constexpr int S = CYLINDER_SEGMENTS;
    Builder b;
    // Neighbouring segments repeat their shared edge, but with the same radial normals, so the
    // side still shades as round.
    for (int s = 0; s < S; ++s)
    {
        const Vector3 n0 = Around(s, S);
        const Vector3 n1 = Around(s + 1, S);
        const float u0 = static_cast<float>(s) / S;
        const float u1 = static_cast<float>(s + 1) / S;
        const int32_t bottom0 = b.Vertex(n0 * 0.5f + Vector3::down(), n0, {u0, 0});
        const int32_t bottom1 = b.Vertex(n1 * 0.5f + Vector3::down(), n1, {u1, 0});
        const int32_t top1 = b.Vertex(n1 * 0.5f + Vector3::up(), n1, {u1, 1});
        const int32_t top0 = b.Vertex(n0 * 0.5f + Vector3::up(), n0, {u0, 1});
        b.Quad(bottom0, bottom1, top1, top0);
    }
    for (const float y : {1.0f, -1.0f})
    {
        // The cap's normal is also its centre, because the half height is 1. Rim vertices are
        // separate from the side's, as they need this vertical normal for a hard edge.
        const Vector3 n{0.0f, y, 0.0f};
        const int32_t centre = b.Vertex(n, n, {0.5f, 0.5f});
        std::vector<int32_t> rim;
        for (int s = 0; s <= S; ++s)
        {
            const Vector3 a = Around(s, S);
            rim.push_back(b.Vertex(a * 0.5f + n, n, {0.5f + a.x * 0.5f, 0.5f + a.z * 0.5f}));
        }
        // One winding serves both caps: Triangle swaps the corners for the upper one and keeps
        // them for the lower.
        for (int s = 0; s < S; ++s)
            b.Triangle(centre, rim[static_cast<size_t>(s)], rim[static_cast<size_t>(s) + 1]);
    }
    return b.Finish("Cylinder");
}

std::shared_ptr<Mesh> Plane()
{
    constexpr int N = PLANE_CELLS;
    Builder b;
    for (int z = 0; z <= N; ++z)
    {
        for (int x = 0; x <= N; ++x)
        {
            const float u = static_cast<float>(x) / N;
            const float v = static_cast<float>(z) / N;
            b.Vertex({u * 10.0f - 5.0f, 0.0f, v * 10.0f - 5.0f}, Vector3::up(), {u, v});
        }
    }
    for (int z = 0; z < N; ++z)
    {
        for (int x = 0; x < N; ++x)
        {
            // A row holds N + 1 = 11 vertices, laid down x first, so the loops above fix this
            // formula. Cell x = 3, z = 2 has i = 25 and corners 25, 26, 37 and 36.
            const int32_t i = z * (N + 1) + x;
            b.Quad(i, i + 1, i + N + 2, i + N + 1);
        }
    }
    return b.Finish("Plane");
}

std::shared_ptr<Mesh> Quad()
{
    Builder b;
    const int32_t i0 = b.Vertex({-0.5f, -0.5f, 0.0f}, Vector3::back(), {0, 0});
    const int32_t i1 = b.Vertex({0.5f, -0.5f, 0.0f}, Vector3::back(), {1, 0});
    const int32_t i2 = b.Vertex({0.5f, 0.5f, 0.0f}, Vector3::back(), {1, 1});
    const int32_t i3 = b.Vertex({-0.5f, 0.5f, 0.0f}, Vector3::back(), {0, 1});
    b.Quad(i0, i1, i2, i3);
    return b.Finish("Quad");
}

} // namespace

bool EnumNames<PrimitiveType>::TryParse(std::string_view name, PrimitiveType& value)
{
    // A new shape needs a row here, a case in Create and a slot in the array in Get.
    static constexpr EnumName<PrimitiveType> TABLE[] = {
        {"NONE", PrimitiveType::NONE},         {"CUBE", PrimitiveType::CUBE},
        {"SPHERE", PrimitiveType::SPHERE},     {"CAPSULE", PrimitiveType::CAPSULE},
        {"CYLINDER", PrimitiveType::CYLINDER}, {"PLANE", PrimitiveType::PLANE},
        {"QUAD", PrimitiveType::QUAD},
    };
    return TryParseEnumName(TABLE, name, value);
}

std::shared_ptr<Mesh> PrimitiveMeshes::Create(PrimitiveType type)
{
    switch (type)
    {
    case PrimitiveType::CUBE:
        return Cube();
    case PrimitiveType::SPHERE:
        return Sphere();
    case PrimitiveType::CAPSULE:
        return Capsule();
    case PrimitiveType::CYLINDER:
        return Cylinder();
    case PrimitiveType::PLANE:
        return Plane();
    case PrimitiveType::QUAD:
        return Quad();
    case PrimitiveType::NONE:
        break;
    }
    return nullptr;
}

const std::shared_ptr<Mesh>& PrimitiveMeshes::Get(PrimitiveType type)
{
    // Indexed by enum value, NONE being 0 and QUAD 6. Slot 0 stays null because Create returns
    // null for NONE, so it also serves as the answer for values out of range. Returning a
    // reference is possible because the array is static.
    static std::array<std::shared_ptr<Mesh>, 7> s_meshes;
    const auto slot = static_cast<size_t>(type);
    if (slot >= s_meshes.size())
        return s_meshes[0];
    if (s_meshes[slot] == nullptr)
        s_meshes[slot] = Create(type);
    return s_meshes[slot];
}

} // namespace engine
