#pragma once

namespace engine::gl {

// Shader bodies in the common ground of GLSL 3.30 core and GLSL ES 3.00; GlShaderProgram puts the
// version line in front. Attribute locations are fixed so vertex layouts
// need no lookups: 0 position, 1 normal, 2 colour, 3 texture coordinate.

// Meshes: a material's colour lit by one directional light plus its
// emission. The outline pass reuses it with uInflate > 0 (the hull pushed out
// along the normals, in world units) and uLit = 0.
inline constexpr const char* MESH_VERTEX_SHADER = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
uniform mat4 uModel;
uniform mat4 uNormalMatrix;
uniform mat4 uViewProjection;
uniform float uInflate;
out vec3 vNormal;
void main()
{
    vec3 normal = mat3(uNormalMatrix) * aNormal;
    float length2 = dot(normal, normal);
    normal = length2 > 1e-12 ? normal * inversesqrt(length2) : vec3(0.0);
    vec4 world = uModel * vec4(aPosition, 1.0);
    world.xyz += normal * uInflate;
    vNormal = normal;
    gl_Position = uViewProjection * world;
}
)";

inline constexpr const char* MESH_FRAGMENT_SHADER = R"(
in vec3 vNormal;
uniform vec4 uColor;
uniform vec3 uEmission;
uniform int uLit;
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform float uAmbient;
out vec4 fragColor;
void main()
{
    vec3 rgb = uColor.rgb;
    if (uLit != 0)
    {
        float diffuse = max(dot(normalize(vNormal + vec3(1e-6)), uToLight), 0.0);
        rgb *= vec3(uAmbient) + (1.0 - uAmbient) * diffuse * uLightColor;
    }
    fragColor = vec4(rgb + uEmission, uColor.a);
}
)";

// Coloured, optionally textured geometry: lines, particles, debug lines and
// the UI. uRound turns each quad into a soft disc (particles).
inline constexpr const char* COLOR_VERTEX_SHADER = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aUV;
uniform mat4 uViewProjection;
out vec4 vColor;
out vec2 vUV;
void main()
{
    vColor = aColor;
    vUV = aUV;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

inline constexpr const char* COLOR_FRAGMENT_SHADER = R"(
in vec4 vColor;
in vec2 vUV;
uniform sampler2D uTexture;
uniform int uRound;
out vec4 fragColor;
void main()
{
    vec4 color = vColor * texture(uTexture, vUV);
    if (uRound != 0)
    {
        float d = length(vUV * 2.0 - vec2(1.0));
        color.a *= 1.0 - smoothstep(0.6, 1.0, d);
    }
    if (color.a <= 0.0)
        discard;
    fragColor = color;
}
)";

} // namespace engine::gl
