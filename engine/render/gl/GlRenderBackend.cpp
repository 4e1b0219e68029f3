/*
 * Draws frames of meshes, outlines, lines, particles and UI through OpenGL. Create runs Init,
 * which loads the entry points, checks the version, builds the shaders and prepares the shared
 * texture, batch and UI. Each Render gathers outline items and particle systems once, runs
 * DrawCamera for each camera view in order, draws the UI over the whole target and then drops idle
 * mesh buffers. DrawCamera culls and sorts the items and draws its passes in a fixed order, with
 * Upload copying meshes to the GPU on demand. Lines, particles and debug lines share one batch,
 * flushed after each pass.
 */
#include "engine/render/gl/GlRenderBackend.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/gl/DebugDraw.h"
#include "engine/render/gl/GlShaders.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

namespace engine::gl {

namespace {

// Share of a lit colour that does not depend on the light's angle: keeps
// faces turned away from the light readable.
constexpr float AMBIENT = 0.45f;
// Meshes not drawn for this many frames give back their buffers.
constexpr int64_t MESH_IDLE_FRAMES = 120;
// Transparent: blended, drawn after the opaque pass.
constexpr int32_t TRANSPARENT_QUEUE = 3000;
// Colour of meshes without a material. IsTransparent counts those as opaque, so only the opaque
// pass needs this fallback.
const Color DEFAULT_SURFACE(0.8f, 0.8f, 0.8f, 1.0f);

// The normal (a, b, c) is not scaled to unit length, so the sign of a x + b y + c z + d is
// meaningful but its size is not a distance.
struct Plane
{
    float a, b, c, d;
};

// The six clip planes of a view-projection (points inside have every
// a x + b y + c z + d >= 0).
std::array<Plane, 6> FrustumPlanes(const Matrix4x4& m)
{
    // A point is inside when -w <= x <= w in clip space, and likewise for y and z. Since x is row
    // 0 times the point and w is row 3 times it, -w <= x becomes (row 3 + row 0) times the point
    // >= 0, and x <= w uses row 3 - row 0. An identity matrix gives x + 1 >= 0 and 1 - x >= 0 for
    // the first pair.
    const auto row = [&](int r) { return std::array<float, 4>{m(r, 0), m(r, 1), m(r, 2), m(r, 3)}; };
    const auto r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
    std::array<Plane, 6> planes{};
    for (int i = 0; i < 3; ++i)
    {
        const auto& r = i == 0 ? r0 : i == 1 ? r1 : r2;
        planes[static_cast<size_t>(i * 2)] = {r3[0] + r[0], r3[1] + r[1], r3[2] + r[2], r3[3] + r[3]};
        planes[static_cast<size_t>(i * 2 + 1)] = {r3[0] - r[0], r3[1] - r[1], r3[2] - r[2], r3[3] - r[3]};
    }
    return planes;
}

// If even the corner furthest along the normal is behind one plane, the whole box is. For the
// plane x + 1 >= 0, a box from x = -3 to -2 tests -2 + 1 = -1 and is outside, while one from -3 to
// 0 tests 1 and stays. The answer is conservative: a box outside the frustum but behind no single
// plane is kept, which costs a draw but never loses a visible mesh.
bool BoxOutside(const std::array<Plane, 6>& planes, const Vector3& lo, const Vector3& hi)
{
    for (const Plane& p : planes)
    {
        // The box corner furthest along the plane's normal.
        const float x = p.a >= 0.0f ? hi.x : lo.x;
        const float y = p.b >= 0.0f ? hi.y : lo.y;
        const float z = p.c >= 0.0f ? hi.z : lo.z;
        if (p.a * x + p.b * y + p.c * z + p.d < 0.0f)
            return true;
    }
    return false;
}

// The world box of a mesh's local box.
void WorldBox(const Mesh& mesh, const Matrix4x4& toWorld, Vector3& lo, Vector3& hi)
{
    const Bounds& local = mesh.bounds();
    const Vector3 centre = toWorld.MultiplyPoint3x4(local.center);
    // The absolute values below keep rotated terms from cancelling: extents (1, 1, 0) turned 45
    // degrees about z give half sizes of about 1.41 in x and y, where signed terms would give 0 in
    // x.
    const Vector3 e = local.extents;
    // |M| * extents: the half size of the transformed box.
    const Vector3 half(
        std::abs(toWorld(0, 0)) * e.x + std::abs(toWorld(0, 1)) * e.y + std::abs(toWorld(0, 2)) * e.z,
        std::abs(toWorld(1, 0)) * e.x + std::abs(toWorld(1, 1)) * e.y + std::abs(toWorld(1, 2)) * e.z,
        std::abs(toWorld(2, 0)) * e.x + std::abs(toWorld(2, 1)) * e.y + std::abs(toWorld(2, 2)) * e.z);
    lo = centre - half;
    hi = centre + half;
}

// A null material counts as opaque, and the transparent pass relies on that when it reads the
// material without a check.
bool IsTransparent(const Material* material)
{
    return material != nullptr &&
           (material->color().a < 0.999f || material->renderQueue() >= TRANSPARENT_QUEUE);
}

// Alpha multiplies too, so a line colour at alpha 0.5 under a tint at 0.5 is drawn at 0.25.
Color Multiply(const Color& a, const Color& b)
{
    return Color(a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a);
}

// Walks the hierarchy depth first. An inactive object ends the walk for its whole subtree, and
// systems without particles are left out so the particle pass need not visit them.
void CollectSystems(const GameObject* object, std::vector<ParticleSystem*>& out)
{
    if (!object->activeInHierarchy())
        return;
    for (Component* component : object->components())
    {
        if (auto* system = dynamic_cast<ParticleSystem*>(component))
        {
            if (system->isActiveAndEnabled() && system->particleCount() > 0)
                out.push_back(system);
        }
    }
    for (const Transform* child : object->transform()->children())
        CollectSystems(child->gameObject(), out);
}

} // namespace

GlRenderBackend::GlRenderBackend() = default;

// The deletions go through the loaded entry points, so the context has to be current when the
// backend is destroyed.
GlRenderBackend::~GlRenderBackend()
{
    for (auto& [mesh, gpu] : m_meshes)
    {
        m_gl.DeleteBuffers(1, &gpu.vbo);
        m_gl.DeleteBuffers(1, &gpu.ibo);
        m_gl.DeleteVertexArrays(1, &gpu.vao);
    }
    if (m_white != 0)
        m_gl.DeleteTextures(1, &m_white);
}

// The constructor does no GL work. When Init fails, the partly built backend is destroyed here and
// the caller gets null with the reason in error.
std::unique_ptr<GlRenderBackend> GlRenderBackend::Create(const std::string& fontPath, std::string* error)
{
    std::unique_ptr<GlRenderBackend> backend(new GlRenderBackend());
    if (!backend->Init(fontPath, error))
        return nullptr;
    return backend;
}

bool GlRenderBackend::Init(const std::string& fontPath, std::string* error)
{
    std::string missing;
    if (!m_gl.Load(missing))
    {
        if (error != nullptr)
            *error = "the OpenGL context lacks " + missing;
        return false;
    }
    // The zeros matter: a context older than 3.0 does not know these two queries and leaves the
    // values alone, so it fails the version check below.
    GLint major = 0;
    GLint minor = 0;
    m_gl.GetIntegerv(GL_MAJOR_VERSION, &major);
    m_gl.GetIntegerv(GL_MINOR_VERSION, &minor);
    // OpenGL ES 3.0 (WebGL 2) has everything used here, as OpenGL 3.3 core has.
    const auto* version = reinterpret_cast<const char*>(m_gl.GetString(GL_VERSION));
    const bool es =
        version != nullptr && std::string_view(version).find("OpenGL ES") != std::string_view::npos;
    // Desktop 3.2 is refused (2 < 3) while ES 3.0 passes (0 < 0 is false). Any major version above
    // 3 passes whatever its minor.
    if (major < 3 || (major == 3 && minor < (es ? 0 : 3)))
    {
        if (error != nullptr)
            *error = std::string(es ? "OpenGL ES 3.0" : "OpenGL 3.3") + " is needed, the context has " +
                     std::to_string(major) + "." + std::to_string(minor);
        return false;
    }
    if (const auto* name = reinterpret_cast<const char*>(m_gl.GetString(GL_RENDERER)))
        m_rendererName = name;
    std::string shaderError;
    // The second program is not built when the first fails, so shaderError describes the program
    // that stopped Init.
    if (!m_meshProgram.Build(m_gl, MESH_VERTEX_SHADER, MESH_FRAGMENT_SHADER, &shaderError) ||
        !m_colorProgram.Build(m_gl, COLOR_VERTEX_SHADER, COLOR_FRAGMENT_SHADER, &shaderError))
    {
        if (error != nullptr)
            *error = "a built-in shader does not compile: " + shaderError;
        return false;
    }
    // Locations are fixed once a program is linked, so they are looked up once here and not for
    // each draw.
    m_meshUniforms.model = m_meshProgram.Uniform("uModel");
    m_meshUniforms.normalMatrix = m_meshProgram.Uniform("uNormalMatrix");
    m_meshUniforms.viewProjection = m_meshProgram.Uniform("uViewProjection");
    m_meshUniforms.inflate = m_meshProgram.Uniform("uInflate");
    m_meshUniforms.color = m_meshProgram.Uniform("uColor");
    m_meshUniforms.emission = m_meshProgram.Uniform("uEmission");
    m_meshUniforms.lit = m_meshProgram.Uniform("uLit");
    m_meshUniforms.toLight = m_meshProgram.Uniform("uToLight");
    m_meshUniforms.lightColor = m_meshProgram.Uniform("uLightColor");
    m_meshUniforms.ambient = m_meshProgram.Uniform("uAmbient");

    // One opaque white texel lets untextured geometry use the same colour program as textured
    // geometry. DrawCamera binds it for lines, particles and debug lines, and the UI receives it
    // as well.
    const uint8_t white[4] = {255, 255, 255, 255};
    m_gl.GenTextures(1, &m_white);
    m_gl.BindTexture(GL_TEXTURE_2D, m_white);
    m_gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    m_gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    m_gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    m_batch.Create(m_gl);

    // A UI that cannot be created, for instance over its font, costs only a warning. Init still
    // succeeds and the scene is drawn.
    std::string fontError;
    if (!m_ui.Create(m_gl, m_colorProgram, m_white, fontPath, &fontError))
        Log::Warning("UI text is not drawn: " + fontError);
    return true;
}

const GlRenderBackend::GpuMesh* GlRenderBackend::Upload(const Mesh& mesh)
{
    GpuMesh& gpu = m_meshes[&mesh];
    // Set before the early return, so a cached mesh counts as used too and EvictUnused keeps it.
    gpu.lastUsed = m_frames;
    // The map is keyed by address, and a new mesh may be allocated where a destroyed one stood.
    // The instance id tells those apart, and the version catches edits to the same mesh. On a
    // mismatch the GL objects are kept and only their contents are replaced.
    if (gpu.vao != 0 && gpu.instanceId == mesh.GetInstanceID() && gpu.version == mesh.version())
        return &gpu;
    if (gpu.vao == 0)
    {
        m_gl.GenVertexArrays(1, &gpu.vao);
        m_gl.GenBuffers(1, &gpu.vbo);
        m_gl.GenBuffers(1, &gpu.ibo);
    }
    gpu.instanceId = mesh.GetInstanceID();
    gpu.version = mesh.version();

    const std::vector<Vector3>& positions = mesh.vertices();
    const std::vector<Vector3>& normals = mesh.normals();
    std::vector<float> vertices;
    vertices.reserve(positions.size() * 6);
    // Position and normal are interleaved, six floats a vertex. A mesh with fewer normals than
    // positions gets zero normals for the rest, so the stride stays the same.
    for (size_t i = 0; i < positions.size(); ++i)
    {
        const Vector3 n = i < normals.size() ? normals[i] : Vector3::zero();
        const float values[6] = {positions[i].x, positions[i].y, positions[i].z, n.x, n.y, n.z};
        vertices.insert(vertices.end(), values, values + 6);
    }
    std::vector<uint32_t> indices;
    gpu.submeshes.clear();
    for (int submesh = 0; submesh < mesh.subMeshCount(); ++submesh)
    {
        const std::vector<int32_t>& triangles = mesh.GetTriangles(submesh);
        // Records the first index and the index count of each submesh in the one shared index
        // buffer. Submeshes of 36 and 12 indices become (0, 36) and (36, 12), and DrawMesh turns
        // the offset 36 into byte 144.
        gpu.submeshes.emplace_back(indices.size(), triangles.size());
        for (int32_t index : triangles)
            indices.push_back(static_cast<uint32_t>(index));
    }

    // The vertex array has to be bound before the index buffer, because it records that binding.
    // DrawMesh then binds the vertex array alone.
    m_gl.BindVertexArray(gpu.vao);
    m_gl.BindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
    m_gl.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(float)),
                    vertices.data(), GL_STATIC_DRAW);
    m_gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.ibo);
    m_gl.BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)),
                    indices.data(), GL_STATIC_DRAW);
    const auto stride = static_cast<GLsizei>(6 * sizeof(float));
    m_gl.EnableVertexAttribArray(0);
    m_gl.VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    m_gl.EnableVertexAttribArray(1);
    m_gl.VertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                             reinterpret_cast<const void*>(3 * sizeof(float)));
    m_gl.BindVertexArray(0);
    return &gpu;
}

// Runs after all drawing, when no pointer returned by Upload is in use. A mesh last drawn in frame
// 10 survives frame 130 (120 is not above 120) and goes in frame 131. The key is not dereferenced,
// so entries of meshes destroyed meanwhile can be dropped as well.
void GlRenderBackend::EvictUnused()
{
    for (auto it = m_meshes.begin(); it != m_meshes.end();)
    {
        if (m_frames - it->second.lastUsed > MESH_IDLE_FRAMES)
        {
            m_gl.DeleteBuffers(1, &it->second.vbo);
            m_gl.DeleteBuffers(1, &it->second.ibo);
            m_gl.DeleteVertexArrays(1, &it->second.vao);
            it = m_meshes.erase(it);
        }
        else
        {
            ++it;
        }
    }
}

void GlRenderBackend::Render(const RenderFrame& frame)
{
    // Counted before any draw, so Upload stamps meshes with the current frame, and ReadPixels can
    // tell from 0 that nothing has been rendered.
    ++m_frames;
    m_stats = Stats();
    m_width = std::max(frame.width, 1);
    m_height = std::max(frame.height, 1);
    // Clearing obeys the scissor box and the depth mask, so both are opened first. Otherwise state
    // left by earlier drawing could keep parts of the old image or depth.
    m_gl.Disable(GL_SCISSOR_TEST);
    m_gl.Viewport(0, 0, m_width, m_height);
    m_gl.DepthMask(GL_TRUE);
    m_gl.ClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    m_gl.ClearDepthf(1.0f);
    m_gl.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    // Outlined meshes: every mesh renderer at and below each requested object.
    m_outlineRequests.clear();
    m_outlineItems.clear();
    m_outlineStyle.clear();
    if (m_outlineProvider)
        m_outlineProvider(m_outlineRequests);
    std::vector<MeshRenderer*> renderers;
    for (size_t i = 0; i < m_outlineRequests.size(); ++i)
    {
        const OutlineRequest& request = m_outlineRequests[i];
        if (request.object == nullptr || !request.object->activeInHierarchy())
            continue;
        renderers.clear();
        request.object->GetComponentsInChildren(renderers);
        for (const MeshRenderer* renderer : renderers)
        {
            if (!renderer->isActiveAndEnabled())
                continue;
            renderer->AppendDrawItems(m_outlineItems);
            // Keeps m_outlineStyle parallel to m_outlineItems: resize fills only the slots just
            // added with the request's index. Two items from request 0 and three from request 1
            // give 0, 0, 1, 1, 1, which DrawCamera uses to find each item's colour and width.
            m_outlineStyle.resize(m_outlineItems.size(), i);
        }
    }
    CollectParticleSystems();

    for (const CameraView& camera : frame.cameras)
        DrawCamera(frame, camera);

    // Each camera sets its own viewport and scissor box, so the full target is restored before the
    // UI is laid over it.
    m_gl.Disable(GL_SCISSOR_TEST);
    m_gl.Viewport(0, 0, m_width, m_height);
    m_ui.Draw(m_width, m_height);
    EvictUnused();
}

// Cleared before the world is looked up, so without a current world the list is empty and holds no
// pointers from the last frame.
void GlRenderBackend::CollectParticleSystems()
{
    m_particleSystems.clear();
    World* world = World::TryCurrent();
    if (world == nullptr)
        return;
    for (const auto& scene : world->sceneManager().scenes())
    {
        for (const GameObject* root : scene->GetRootGameObjects())
            CollectSystems(root, m_particleSystems);
    }
    if (const Scene* persistent = world->sceneManager().persistentScene())
    {
        for (const GameObject* root : persistent->GetRootGameObjects())
            CollectSystems(root, m_particleSystems);
    }
}

// Expects the mesh program to be in use with its camera and light uniforms set, as DrawCamera
// does, and sets only what differs per item. A submesh index out of range or an empty submesh
// draws nothing and is not counted.
void GlRenderBackend::DrawMesh(const DrawItem& item, const Color& color, const Color& emission, bool lit,
                               float inflate)
{
    const GpuMesh* gpu = Upload(*item.mesh);
    if (item.submesh < 0 || static_cast<size_t>(item.submesh) >= gpu->submeshes.size())
        return;
    const auto [offset, count] = gpu->submeshes[static_cast<size_t>(item.submesh)];
    if (count == 0)
        return;
    const MeshUniforms& u = m_meshUniforms;
    m_gl.UniformMatrix4fv(u.model, 1, GL_FALSE, item.localToWorld.m);
    // The inverse transpose keeps normals perpendicular under uneven scale. With scale (2, 1, 1)
    // the tangent (1, -1, 0) becomes (2, -1, 0) and the normal (1, 1, 0) becomes (0.5, 1, 0),
    // whose dot product is still 0. The plain matrix would give (2, 1, 0) and a dot product of 3.
    const Matrix4x4 normalMatrix = item.localToWorld.inverse().transpose();
    m_gl.UniformMatrix4fv(u.normalMatrix, 1, GL_FALSE, normalMatrix.m);
    m_gl.Uniform4f(u.color, color.r, color.g, color.b, color.a);
    m_gl.Uniform3f(u.emission, emission.r, emission.g, emission.b);
    m_gl.Uniform1i(u.lit, lit ? 1 : 0);
    m_gl.Uniform1f(u.inflate, inflate);
    m_gl.BindVertexArray(gpu->vao);
    m_gl.DrawElements(GL_TRIANGLES, static_cast<GLsizei>(count), GL_UNSIGNED_INT,
                      reinterpret_cast<const void*>(offset * sizeof(uint32_t)));
    ++m_stats.meshDraws;
}

void GlRenderBackend::DrawCamera(const RenderFrame& frame, const CameraView& camera)
{
    const Rect& r = camera.pixelRect;
    const auto x = static_cast<GLint>(std::lround(r.x));
    const auto y = static_cast<GLint>(std::lround(r.y));
    const auto w = static_cast<GLsizei>(std::lround(r.width));
    const auto h = static_cast<GLsizei>(std::lround(r.height));
    // A rectangle that rounds to nothing is skipped before any state changes; GL also rejects
    // negative sizes.
    if (w <= 0 || h <= 0)
        return;
    m_gl.Viewport(x, y, w, h);
    m_gl.Scissor(x, y, w, h);
    // The viewport does not limit a clear, the scissor box does. Without it, one camera's
    // background would wipe what other cameras drew elsewhere.
    m_gl.Enable(GL_SCISSOR_TEST);
    m_gl.DepthMask(GL_TRUE);
    // Other clear flags leave both colour and depth as they are, so such a camera draws into the
    // image and depth already there.
    if (camera.clearFlags == CameraClearFlags::SOLID_COLOR)
    {
        const Color& c = camera.backgroundColor;
        m_gl.ClearColor(c.r, c.g, c.b, 1.0f);
        m_gl.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    else if (camera.clearFlags == CameraClearFlags::DEPTH_ONLY)
    {
        m_gl.Clear(GL_DEPTH_BUFFER_BIT);
    }

    m_viewProjection = camera.projection * camera.worldToCamera;
    const std::array<Plane, 6> planes = FrustumPlanes(m_viewProjection);
    const Vector3 eye = camera.position;

    m_opaque.clear();
    m_transparent.clear();
    for (const DrawItem& item : frame.items)
    {
        if (item.mesh == nullptr || !camera.Sees(item.layer))
            continue;
        Vector3 lo;
        Vector3 hi;
        WorldBox(*item.mesh, item.localToWorld, lo, hi);
        if (BoxOutside(planes, lo, hi))
        {
            ++m_stats.culled;
            continue;
        }
        // Squared distance orders the same way as distance and needs no square root. The draw
        // keeps a pointer into frame.items, which must not change during the call.
        const Vector3 centre = (lo + hi) * 0.5f;
        MeshDraw draw{&item, (centre - eye).sqrMagnitude()};
        (IsTransparent(item.material) ? m_transparent : m_opaque).push_back(draw);
    }
    // Front to back lets early depth rejection skip hidden pixels (the
    // software rasteriser gains most); far to near for blending.
    std::sort(m_opaque.begin(), m_opaque.end(),
              [](const MeshDraw& a, const MeshDraw& b) { return a.distance < b.distance; });
    std::sort(m_transparent.begin(), m_transparent.end(),
              [](const MeshDraw& a, const MeshDraw& b) { return a.distance > b.distance; });

    // Meshes wind clockwise seen from the front, and the projection keeps
    // the engine's left-handed axes (see CameraView): no mirroring.
    m_gl.Enable(GL_DEPTH_TEST);
    m_gl.DepthFunc(GL_LEQUAL);
    m_gl.Enable(GL_CULL_FACE);
    m_gl.FrontFace(GL_CW);
    m_gl.CullFace(GL_BACK);
    m_gl.Disable(GL_BLEND);
    m_gl.UseProgram(m_meshProgram.id());
    const MeshUniforms& u = m_meshUniforms;
    m_gl.UniformMatrix4fv(u.viewProjection, 1, GL_FALSE, m_viewProjection.m);
    const LightView& light = frame.light;
    const Vector3 toLight = -light.direction;
    m_gl.Uniform3f(u.toLight, toLight.x, toLight.y, toLight.z);
    m_gl.Uniform3f(u.lightColor, light.color.r * light.intensity, light.color.g * light.intensity,
                   light.color.b * light.intensity);
    m_gl.Uniform1f(u.ambient, AMBIENT);

    for (const MeshDraw& draw : m_opaque)
    {
        const Material* material = draw.item->material;
        DrawMesh(*draw.item, material != nullptr ? material->color() : DEFAULT_SURFACE,
                 material != nullptr ? material->emissionColor() : Color::black(), light.present, 0.0f);
    }

    // Outlines: the back faces of a slightly larger hull, so only the rim
    // around the mesh shows.
    if (!m_outlineItems.empty())
    {
        // Needs the depth written by the opaque pass: the hull's back faces lie behind the mesh
        // and fail the depth test, except where the hull reaches past the silhouette.
        m_gl.CullFace(GL_FRONT);
        for (size_t i = 0; i < m_outlineItems.size(); ++i)
        {
            const DrawItem& item = m_outlineItems[i];
            if (item.mesh == nullptr || !camera.Sees(item.layer))
                continue;
            const OutlineRequest& style = m_outlineRequests[m_outlineStyle[i]];
            // Negative widths become 0, so the hull never shrinks into the mesh.
            DrawMesh(item, style.color, Color::black(), false, std::max(style.width, 0.0f));
            ++m_stats.outlines;
        }
        m_gl.CullFace(GL_BACK);
    }

    // Blended passes from here on.
    m_gl.Enable(GL_BLEND);
    // Alpha uses ONE as its source factor so that an opaque target stays opaque: 0.5 over 1 gives
    // 0.5 + 1 * 0.5 = 1, where GL_SRC_ALPHA would give 0.25 + 0.5 = 0.75.
    m_gl.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    const Matrix4x4 cameraToWorld = camera.worldToCamera.inverse();
    // The camera's axes in world space, along which particle quads are spanned so they face it.
    // Unit length keeps a scale in the camera matrix from changing particle sizes.
    const Vector3 right = cameraToWorld.MultiplyVector(Vector3::right()).normalized();
    const Vector3 up = cameraToWorld.MultiplyVector(Vector3::up()).normalized();

    // Ribbons and debug lines have no front side, so culling is off for the colour program.
    m_gl.Disable(GL_CULL_FACE);
    m_gl.UseProgram(m_colorProgram.id());
    m_gl.UniformMatrix4fv(m_colorProgram.Uniform("uViewProjection"), 1, GL_FALSE, m_viewProjection.m);
    m_gl.Uniform1i(m_colorProgram.Uniform("uTexture"), 0);
    m_gl.Uniform1i(m_colorProgram.Uniform("uRound"), 0);
    m_gl.ActiveTexture(GL_TEXTURE0);
    m_gl.BindTexture(GL_TEXTURE_2D, m_white);
    // Depth writes are still on here, so a transparent mesh drawn later is hidden where it lies
    // behind a line.
    DrawLines(camera, eye);

    if (!m_transparent.empty())
    {
        m_gl.Enable(GL_CULL_FACE);
        // Blended surfaces are tested against depth but do not write it, so one does not block
        // another that should show through.
        m_gl.DepthMask(GL_FALSE);
        m_gl.UseProgram(m_meshProgram.id());
        for (const MeshDraw& draw : m_transparent)
        {
            const Material* material = draw.item->material;
            DrawMesh(*draw.item, material->color(), material->emissionColor(), light.present, 0.0f);
        }
        // Puts back the state of the colour passes. The uRound calls below set a uniform on
        // whichever program is in use, so the colour program has to be current again.
        m_gl.Disable(GL_CULL_FACE);
        m_gl.UseProgram(m_colorProgram.id());
    }

    m_gl.DepthMask(GL_FALSE);
    m_gl.Uniform1i(m_colorProgram.Uniform("uRound"), 1);
    DrawParticles(camera, right, up);
    m_gl.Uniform1i(m_colorProgram.Uniform("uRound"), 0);
    DrawDebugLines();
    // Left on so that the next depth clear takes effect.
    m_gl.DepthMask(GL_TRUE);
    m_gl.Disable(GL_BLEND);
}

void GlRenderBackend::DrawLines(const CameraView& camera, const Vector3& cameraPosition)
{
    const RenderSystem* system = RenderSystem::current();
    if (system == nullptr)
        return;
    std::vector<Vector3> points;
    for (const Renderer* renderer : system->renderers())
    {
        const auto* line = dynamic_cast<const LineRenderer*>(renderer);
        if (line == nullptr || line->positionCount() < 2 || !camera.Sees(line->gameObject()->layer()))
            continue;
        const int count = line->positionCount();
        points.resize(static_cast<size_t>(count));
        for (int i = 0; i < count; ++i)
            points[static_cast<size_t>(i)] = line->GetWorldPosition(i);
        // Repeating the first point closes the line: 4 points become 5 and give 4 segments.
        if (line->loop())
            points.push_back(points.front());
        const Material* material = line->sharedMaterial().get();
        const Color tint = material != nullptr ? material->color() : Color::white();
        const size_t segments = points.size() - 1;
        for (size_t i = 0; i < segments; ++i)
        {
            const Vector3& a = points[i];
            const Vector3& b = points[i + 1];
            const Vector3 along = b - a;
            // Across the segment, in the plane facing the camera.
            Vector3 side = Vector3::Cross(along, ((a + b) * 0.5f) - cameraPosition).normalized();
            // Without a side direction the ribbon has no width to span, as for a segment of no
            // length or one pointing straight at the camera.
            if (side.sqrMagnitude() == 0.0f)
                continue;
            // Width and colour are sampled by point index, not by length along the line. With 4
            // segments the second runs from 0.25 to 0.5 however long it is.
            const float ta = static_cast<float>(i) / static_cast<float>(segments);
            const float tb = static_cast<float>(i + 1) / static_cast<float>(segments);
            const Vector3 sa = side * (line->WidthAt(ta) * 0.5f);
            const Vector3 sb = side * (line->WidthAt(tb) * 0.5f);
            const Color ca = Multiply(line->ColorAt(ta), tint);
            const Color cb = Multiply(line->ColorAt(tb), tint);
            // Two triangles written out by hand because the two ends may differ in width and
            // colour, while AddQuad takes a single colour.
            m_batch.Add(a - sa, ca);
            m_batch.Add(a + sa, ca);
            m_batch.Add(b + sb, cb);
            m_batch.Add(a - sa, ca);
            m_batch.Add(b + sb, cb);
            m_batch.Add(b - sb, cb);
            ++m_stats.lineSegments;
        }
    }
    m_batch.Flush(GL_TRIANGLES);
}

void GlRenderBackend::DrawParticles(const CameraView& camera, const Vector3& right, const Vector3& up)
{
    for (const ParticleSystem* system : m_particleSystems)
    {
        if (!camera.Sees(system->gameObject()->layer()))
            continue;
        for (const Particle& particle : system->particles())
        {
            const float half = particle.size * 0.5f;
            // Written as a negated comparison so that a NaN size is skipped too, which half <= 0
            // would let through.
            if (!(half > 0.0f) || particle.color.a <= 0.0f)
                continue;
            const Vector3 centre = system->ParticleWorldPosition(particle);
            const Vector3 dx = right * half;
            const Vector3 dy = up * half;
            // Corners run bottom left, top left, top right, bottom right, which AddQuad's defaults
            // map to (0, 0), (0, 1), (1, 1) and (1, 0). Each particle thus spans the full texture
            // square.
            m_batch.AddQuad(centre - dx - dy, centre - dx + dy, centre + dx + dy, centre + dx - dy,
                            particle.color);
            ++m_stats.particles;
        }
    }
    // Has to happen before returning, because DrawCamera switches uRound off right after and the
    // batch draws with the uniforms set at the flush.
    m_batch.Flush(GL_TRIANGLES);
}

void GlRenderBackend::DrawDebugLines()
{
    for (const DebugDraw::Line& line : DebugDraw::Live())
    {
        // GL_LINES takes vertices in pairs, so both ends must be added together. No layer is
        // checked, so each camera shows these lines.
        m_batch.Add(line.from, line.color);
        m_batch.Add(line.to, line.color);
    }
    m_batch.Flush(GL_LINES);
}

bool GlRenderBackend::ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) const
{
    if (m_frames == 0)
        return false;
    width = m_width;
    height = m_height;
    const size_t row = static_cast<size_t>(width) * 4;
    std::vector<uint8_t> bottomUp(row * static_cast<size_t>(height));
    m_gl.PixelStorei(GL_PACK_ALIGNMENT, 1);
    // Reads the back buffer, whose contents are undefined after a swap, so the call belongs
    // between Render and the swap.
    m_gl.ReadBuffer(GL_BACK);
    m_gl.ReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    rgba.resize(bottomUp.size());
    // GL returns the bottom row first and the output starts at the top: with height 3, output row
    // 0 is copied from row 2.
    for (int y = 0; y < height; ++y)
        std::memcpy(rgba.data() + static_cast<size_t>(y) * row,
                    bottomUp.data() + static_cast<size_t>(height - 1 - y) * row, row);
    return true;
}

} // namespace engine::gl
