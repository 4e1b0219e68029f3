#pragma once

#include "engine/content/ContentFwd.h"
#include "engine/content/ScriptableObject.h"
#include "engine/math/Color.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A named float property of a material ("_ZBias"), as content writes it:
// {"name": "_ZBias", "value": -1}.
struct MaterialFloat
{
    std::string name;
    float value = 0.0f;

    static void Reflect(TypeBuilder<MaterialFloat>& type);
};

// A surface description shared by the renderers that use it: change it and
// every one of them changes. A data asset ({"asset": "Materials/Crate"} in
// content), held through std::shared_ptr; Renderer::material() gives a
// renderer its own copy.
class Material : public ScriptableObject
{
public:
    explicit Material(std::string name = "Material");
    ~Material() override;

    // The main colour ("_Color"); white by default.
    const Color& color() const { return m_color; }
    void SetColor(const Color& color) { m_color = color; }
    // Light the surface gives off by itself ("_EmissionColor"); black by default.
    const Color& emissionColor() const { return m_emission; }
    void SetEmissionColor(const Color& color) { m_emission = color; }

    // Colours by property name: "_Color" and "_EmissionColor". Reading any
    // other name gives black; writing one is refused with a warning.
    Color GetColor(std::string_view property) const;
    void SetColor(std::string_view property, const Color& color);
    // Named floats; 0 when not set.
    bool HasFloat(std::string_view property) const;
    float GetFloat(std::string_view property) const;
    void SetFloat(std::string_view property, float value);

    // Draw order among transparent and opaque passes; 2000 (opaque) by default.
    int32_t renderQueue() const { return m_renderQueue; }
    void SetRenderQueue(int32_t queue) { m_renderQueue = queue; }
    // The shader the draw backend should use, by name; empty: its default.
    const std::string& shaderName() const { return m_shader; }
    void SetShaderName(std::string shader) { m_shader = std::move(shader); }

    // Copies every value of another material (the name stays).
    void CopyPropertiesFrom(const Material& other);
    // An independent copy named "<name> (Instance)".
    std::shared_ptr<Material> Clone() const;

    static constexpr int32_t OPAQUE_QUEUE = 2000;

    static void Reflect(TypeBuilder<Material>& type);

private:
    Color m_color = Color::white();
    Color m_emission = Color::black();
    std::vector<MaterialFloat> m_floats;
    int32_t m_renderQueue = OPAQUE_QUEUE;
    std::string m_shader;
};

} // namespace engine
