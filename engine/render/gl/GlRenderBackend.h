#pragma once

#include "engine/math/Color.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/gl/GlColorBatch.h"
#include "engine/render/gl/GlFunctions.h"
#include "engine/render/gl/GlShaderProgram.h"
#include "engine/render/gl/UiRenderer.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {
class GameObject;
class Mesh;
class ParticleSystem;
} // namespace engine

namespace engine::gl {

// The OpenGL 3.3 core renderer. Per camera (in the frame's order): clear,
// opaque meshes (frustum-culled, lit by the frame's directional light, plus
// emission), outlines, line renderers, transparent meshes back to front,
// particles as camera-facing soft billboards, debug lines. Then the UI over
// the whole screen. Needs a current context on the calling thread for its
// whole life; the window owns the context and presents the frame.
class GlRenderBackend : public RenderBackend
{
public:
    // An object whose meshes (its own and its children's) get an outline
    // this frame: an inverted hull `width` world units out, in `color`.
    struct OutlineRequest
    {
        const GameObject* object = nullptr;
        Color color = Color::white();
        float width = 0.03f;
    };
    // Fills the outlines wanted this frame. The engine knows no outline
    // component; the layer that has one plugs it in here.
    using OutlineProvider = std::function<void(std::vector<OutlineRequest>& out)>;

    struct Stats
    {
        int meshDraws = 0;
        int culled = 0;
        int outlines = 0;
        int particles = 0;
        int lineSegments = 0;
    };

    // Null, with the reason in `error`, when the current context lacks
    // OpenGL 3.3 or a shader does not build. A font that cannot load is not
    // fatal: it is logged once and text is left out.
    static std::unique_ptr<GlRenderBackend> Create(const std::string& fontPath = FontAtlas::DEFAULT_FONT_PATH,
                                                   std::string* error = nullptr);
    ~GlRenderBackend() override;

    void Render(const RenderFrame& frame) override;

    void SetOutlineProvider(OutlineProvider provider) { m_outlineProvider = std::move(provider); }

    // The back buffer as drawn by the last Render (call before the swap):
    // RGBA, rows from the top of the image down. False when nothing was drawn.
    bool ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) const;

    // Waits until every command issued so far has executed (benchmarks).
    void Finish() const { m_gl.Finish(); }

    const Stats& lastFrameStats() const { return m_stats; }
    int64_t framesRendered() const { return m_frames; }
    const std::string& rendererName() const { return m_rendererName; }

private:
    struct GpuMesh
    {
        int32_t instanceId = 0;
        uint64_t version = 0;
        GLuint vao = 0;
        GLuint vbo = 0;
        GLuint ibo = 0;
        // Offset (in indices) and count per submesh.
        std::vector<std::pair<size_t, size_t>> submeshes;
        int64_t lastUsed = 0;
    };
    struct MeshDraw
    {
        const DrawItem* item = nullptr;
        float distance = 0.0f;
    };

    GlRenderBackend();
    bool Init(const std::string& fontPath, std::string* error);

    const GpuMesh* Upload(const Mesh& mesh);
    void EvictUnused();
    void DrawCamera(const RenderFrame& frame, const CameraView& camera);
    void DrawMesh(const DrawItem& item, const Color& color, const Color& emission, bool lit, float inflate);
    void DrawLines(const CameraView& camera, const Vector3& cameraPosition);
    void DrawParticles(const CameraView& camera, const Vector3& right, const Vector3& up);
    void DrawDebugLines();
    void CollectParticleSystems();

    GlFunctions m_gl;
    GlShaderProgram m_meshProgram;
    GlShaderProgram m_colorProgram;
    GlColorBatch m_batch;
    UiRenderer m_ui;
    GLuint m_white = 0;
    std::string m_rendererName;

    struct MeshUniforms
    {
        GLint model = -1;
        GLint normalMatrix = -1;
        GLint viewProjection = -1;
        GLint inflate = -1;
        GLint color = -1;
        GLint emission = -1;
        GLint lit = -1;
        GLint toLight = -1;
        GLint lightColor = -1;
        GLint ambient = -1;
    } m_meshUniforms;

    std::unordered_map<const Mesh*, GpuMesh> m_meshes;
    OutlineProvider m_outlineProvider;
    std::vector<OutlineRequest> m_outlineRequests;
    std::vector<DrawItem> m_outlineItems;
    std::vector<size_t> m_outlineStyle; // request index per outline item
    std::vector<MeshDraw> m_opaque;
    std::vector<MeshDraw> m_transparent;
    std::vector<ParticleSystem*> m_particleSystems;
    Matrix4x4 m_viewProjection = Matrix4x4::identity();
    int m_width = 0;
    int m_height = 0;
    int64_t m_frames = 0;
    Stats m_stats;
};

} // namespace engine::gl
