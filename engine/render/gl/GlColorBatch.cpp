/*
 * Collects coloured, textured vertices in a CPU vector and streams them to one vertex buffer when
 * flushed. Create must run before Flush, with a context current, because drawing goes through the
 * function table it stores. Add and AddQuad touch only the vector, so geometry from many calls
 * shares one draw until Flush uploads, draws and clears it.
 */
#include "engine/render/gl/GlColorBatch.h"

#include <cstddef>

namespace engine::gl {

GlColorBatch::~GlColorBatch()
{
    // A batch that never went through Create has no table and no GL names to delete.
    if (m_gl == nullptr)
        return;
    m_gl->DeleteBuffers(1, &m_vbo);
    m_gl->DeleteVertexArrays(1, &m_vao);
}

void GlColorBatch::Create(const GlFunctions& gl)
{
    // Only the address is kept, so the table must outlive the batch.
    m_gl = &gl;
    gl.GenVertexArrays(1, &m_vao);
    gl.GenBuffers(1, &m_vbo);
    gl.BindVertexArray(m_vao);
    gl.BindBuffer(GL_ARRAY_BUFFER, m_vbo);
    const auto stride = static_cast<GLsizei>(sizeof(ColorVertex));
    // Each pointer call records the buffer bound above into the vertex array, so Flush need not
    // repeat the layout.
    gl.EnableVertexAttribArray(0);
    gl.VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                           reinterpret_cast<const void*>(offsetof(ColorVertex, x)));
    gl.EnableVertexAttribArray(2);
    gl.VertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                           reinterpret_cast<const void*>(offsetof(ColorVertex, r)));
    gl.EnableVertexAttribArray(3);
    gl.VertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, stride,
                           reinterpret_cast<const void*>(offsetof(ColorVertex, u)));
    gl.BindVertexArray(0);
}

void GlColorBatch::Add(const Vector3& position, const Color& color, const Vector2& uv)
{
    m_vertices.push_back(
        ColorVertex{position.x, position.y, position.z, color.r, color.g, color.b, color.a, uv.x, uv.y});
}

void GlColorBatch::AddQuad(const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d,
                           const Color& color, const Vector2& uvA, const Vector2& uvC)
{
    // a is the uvA corner, c the uvC one; b shares a's u, d shares c's u.
    const Vector2 uvB(uvA.x, uvC.y);
    const Vector2 uvD(uvC.x, uvA.y);
    Add(a, color, uvA);
    Add(b, color, uvB);
    Add(c, color, uvC);
    Add(a, color, uvA);
    Add(c, color, uvC);
    Add(d, color, uvD);
}

bool GlColorBatch::Flush(GLenum mode)
{
    if (m_vertices.empty())
        return false;
    const GlFunctions& gl = *m_gl;
    gl.BindVertexArray(m_vao);
    gl.BindBuffer(GL_ARRAY_BUFFER, m_vbo);
    const size_t bytes = m_vertices.size() * sizeof(ColorVertex);
    if (bytes > m_capacity)
    {
        // Doubling spares later reallocations: 100 vertices of 36 bytes need 3600, so 7200 are
        // allocated and up to 200 vertices then fit.
        m_capacity = bytes * 2;
        gl.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m_capacity), nullptr, GL_STREAM_DRAW);
    }
    gl.BufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), m_vertices.data());
    gl.DrawArrays(mode, 0, static_cast<GLsizei>(m_vertices.size()));
    gl.BindVertexArray(0);
    m_vertices.clear();
    return true;
}

} // namespace engine::gl
