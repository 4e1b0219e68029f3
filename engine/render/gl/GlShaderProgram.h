#pragma once

#include "engine/render/gl/GlFunctions.h"

#include <string>

namespace engine::gl {

// One linked GLSL program. Move-only; deletes the program with itself (the
// context must still be current then).
class GlShaderProgram
{
public:
    GlShaderProgram() = default;
    ~GlShaderProgram();
    GlShaderProgram(const GlShaderProgram&) = delete;
    GlShaderProgram& operator=(const GlShaderProgram&) = delete;

    // Compiles and links; false with the driver's log in `error`.
    bool Build(const GlFunctions& gl, const char* vertexSource, const char* fragmentSource,
               std::string* error = nullptr);

    GLuint id() const { return m_program; }
    // -1 when the program has no such active uniform.
    GLint Uniform(const char* name) const;

private:
    const GlFunctions* m_gl = nullptr;
    GLuint m_program = 0;
};

} // namespace engine::gl
