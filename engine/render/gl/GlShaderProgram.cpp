/*
 * Turns two GLSL bodies into one linked program and looks up its uniforms. Build compiles the
 * vertex stage, then the fragment stage, and links them; the held program is replaced only after
 * all of that succeeded, so a failed rebuild leaves the earlier program in place. Build keeps a
 * pointer to the function table for Uniform and the destructor, so the table must outlive this
 * object.
 */
#include "engine/render/gl/GlShaderProgram.h"

#include <vector>

namespace engine::gl {

namespace {

// Desktop OpenGL 3.3 core, or OpenGL ES 3.0 (WebGL 2) in the browser.
#if defined(__EMSCRIPTEN__)
constexpr const char* VERSION_LINES = "#version 300 es\nprecision highp float;\nprecision highp int;\n";
#else
constexpr const char* VERSION_LINES = "#version 330 core\n";
#endif

GLuint Compile(const GlFunctions& gl, GLenum stage, const char* source, std::string* error)
{
    const GLuint shader = gl.CreateShader(stage);
    // GL joins the strings in order, which puts the version line first as GLSL demands. Null
    // lengths mean that both strings must be null-terminated.
    const char* sources[2] = {VERSION_LINES, source};
    gl.ShaderSource(shader, 2, sources, nullptr);
    gl.CompileShader(shader);
    GLint ok = GL_FALSE;
    gl.GetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == GL_TRUE)
        return shader;
    GLint length = 0;
    gl.GetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // The reported length includes the terminator and is 0 when there is no log; one zeroed byte
    // at least keeps log.data() a valid string.
    std::vector<char> log(static_cast<size_t>(length > 1 ? length : 1), '\0');
    gl.GetShaderInfoLog(shader, static_cast<GLsizei>(log.size()), nullptr, log.data());
    if (error != nullptr)
        *error = std::string(stage == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + log.data();
    gl.DeleteShader(shader);
    return 0;
}

} // namespace

GlShaderProgram::~GlShaderProgram()
{
    if (m_program != 0)
        m_gl->DeleteProgram(m_program);
}

bool GlShaderProgram::Build(const GlFunctions& gl, const char* vertexSource, const char* fragmentSource,
                            std::string* error)
{
    m_gl = &gl;
    const GLuint vertex = Compile(gl, GL_VERTEX_SHADER, vertexSource, error);
    if (vertex == 0)
        return false;
    const GLuint fragment = Compile(gl, GL_FRAGMENT_SHADER, fragmentSource, error);
    if (fragment == 0)
    {
        gl.DeleteShader(vertex);
        return false;
    }
    const GLuint program = gl.CreateProgram();
    gl.AttachShader(program, vertex);
    gl.AttachShader(program, fragment);
    gl.LinkProgram(program);
    // While attached, the shaders are only marked for deletion; they go with the program, so
    // neither outcome of the link has to free them.
    gl.DeleteShader(vertex);
    gl.DeleteShader(fragment);
    GLint ok = GL_FALSE;
    gl.GetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE)
    {
        GLint length = 0;
        gl.GetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
        std::vector<char> log(static_cast<size_t>(length > 1 ? length : 1), '\0');
        gl.GetProgramInfoLog(program, static_cast<GLsizei>(log.size()), nullptr, log.data());
        if (error != nullptr)
            *error = std::string("link: ") + log.data();
        gl.DeleteProgram(program);
        return false;
    }
    if (m_program != 0)
        gl.DeleteProgram(m_program);
    m_program = program;
    return true;
}

GLint GlShaderProgram::Uniform(const char* name) const
{
    return m_program != 0 ? m_gl->GetUniformLocation(m_program, name) : -1;
}

} // namespace engine::gl
