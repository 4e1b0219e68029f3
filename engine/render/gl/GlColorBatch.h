#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/gl/GlFunctions.h"

#include <vector>

namespace engine::gl {

// A vertex of coloured, textured geometry (lines, particles, debug lines, UI).
struct ColorVertex
{
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;
    float u = 0.0f;
    float v = 0.0f;
};

// Collects vertices on the CPU and draws them in one call per Flush, through
// one growing stream buffer. The caller binds program, texture and state.
class GlColorBatch
{
public:
    GlColorBatch() = default;
    ~GlColorBatch();
    GlColorBatch(const GlColorBatch&) = delete;
    GlColorBatch& operator=(const GlColorBatch&) = delete;

    void Create(const GlFunctions& gl);

    void Add(const Vector3& position, const Color& color, const Vector2& uv = Vector2());
    // Two triangles: a, b, c and a, c, d.
    void AddQuad(const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d, const Color& color,
                 const Vector2& uvA = Vector2(0.0f, 0.0f), const Vector2& uvC = Vector2(1.0f, 1.0f));
    bool empty() const { return m_vertices.empty(); }
    size_t size() const { return m_vertices.size(); }

    // Draws what was added as `mode` (GL_TRIANGLES, GL_LINES) and empties
    // the batch. Returns whether anything was drawn.
    bool Flush(GLenum mode);

private:
    const GlFunctions* m_gl = nullptr;
    GLuint m_vao = 0;
    GLuint m_vbo = 0;
    size_t m_capacity = 0;
    std::vector<ColorVertex> m_vertices;
};

} // namespace engine::gl
