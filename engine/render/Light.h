#pragma once

#include "engine/content/ContentFwd.h"
#include "engine/content/FieldTraits.h"
#include "engine/core/Behaviour.h"
#include "engine/math/Color.h"

#include <string_view>

namespace engine {

class RenderSystem;

// A light. Only directional lights exist for now: parallel light along the
// object's forward; the first live one lights the scene.
class Light : public Behaviour
{
public:
    enum class Type
    {
        DIRECTIONAL,
    };

    Light();
    ~Light() override;

    Type type() const { return m_type; }
    void SetType(Type type) { m_type = type; }
    // White by default.
    const Color& color() const { return m_color; }
    void SetColor(const Color& color) { m_color = color; }
    // 1 by default; negative values read as 0.
    float intensity() const { return m_intensity; }
    void SetIntensity(float intensity) { m_intensity = intensity; }
    bool shadows() const { return m_shadows; }
    void SetShadows(bool value) { m_shadows = value; }

    void OnEnable() override;
    void OnDisable() override;

    static void Reflect(TypeBuilder<Light>& type);

private:
    Type m_type = Type::DIRECTIONAL;
    Color m_color = Color::white();
    float m_intensity = 1.0f;
    bool m_shadows = false;
    RenderSystem* m_system = nullptr;
};

template <> struct EnumNames<Light::Type>
{
    static bool TryParse(std::string_view name, Light::Type& value);
};

} // namespace engine
