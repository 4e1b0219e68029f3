/*
 * Keeps a directional light listed with the render system while it is enabled, and exposes its
 * settings to content by name.
 */
#include "engine/render/Light.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"

namespace engine {

Light::Light() = default;

Light::~Light() = default;

void Light::Reflect(TypeBuilder<Light>& type)
{
    type.Base<Behaviour>();
    type.Field("m_type", &Light::m_type);
    type.Field("m_color", &Light::m_color);
    type.Field("m_intensity", &Light::m_intensity);
    type.Field("m_shadows", &Light::m_shadows);
}

void Light::OnEnable()
{
    // Remembered so that OnDisable() unregisters from this same system even if another world is
    // current by then.
    m_system = &World::Current().System<RenderSystem>();
    m_system->AddLight(this, m_creationOrder);
}

void Light::OnDisable()
{
    // Null when not registered, so a second call does nothing.
    if (m_system != nullptr)
        m_system->RemoveLight(this);
    m_system = nullptr;
}

bool EnumNames<Light::Type>::TryParse(std::string_view name, Light::Type& value)
{
    static constexpr EnumName<Light::Type> TABLE[] = {{"DIRECTIONAL", Light::Type::DIRECTIONAL}};
    return TryParseEnumName(TABLE, name, value);
}

} // namespace engine

ENGINE_REGISTER_COMPONENT(engine::Light);
