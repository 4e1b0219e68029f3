/*
 * Holds a surface's colours, named floats, queue and shader name, and makes copies of them. The
 * two colours are fixed members that can also be reached by property name, while floats live in a
 * list searched from the front, so the first entry with a name wins.
 */
#include "engine/render/Material.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/Log.h"

namespace engine {

void MaterialFloat::Reflect(TypeBuilder<MaterialFloat>& type)
{
    type.Field("name", &MaterialFloat::name);
    type.Field("value", &MaterialFloat::value);
}

Material::Material(std::string name)
{
    SetName(std::move(name));
}

Material::~Material() = default;

void Material::Reflect(TypeBuilder<Material>& type)
{
    type.Base<ScriptableObject>();
    type.Field("m_color", &Material::m_color);
    // The content key differs from the member's name; data is matched by the key.
    type.Field("m_emissionColor", &Material::m_emission);
    type.Field("m_floats", &Material::m_floats);
    type.Field("m_renderQueue", &Material::m_renderQueue);
    type.Field("m_shader", &Material::m_shader);
}

Color Material::GetColor(std::string_view property) const
{
    if (property == "_Color")
        return m_color;
    if (property == "_EmissionColor")
        return m_emission;
    // Alpha is 0 too, so this is not the same value as the opaque black.
    return Color(0.0f, 0.0f, 0.0f, 0.0f);
}

void Material::SetColor(std::string_view property, const Color& color)
{
    if (property == "_Color")
        m_color = color;
    else if (property == "_EmissionColor")
        m_emission = color;
    else
        Log::Warning("Material " + name() + " has no colour property " + std::string(property), this);
}

bool Material::HasFloat(std::string_view property) const
{
    for (const MaterialFloat& entry : m_floats)
    {
        if (entry.name == property)
            return true;
    }
    return false;
}

float Material::GetFloat(std::string_view property) const
{
    for (const MaterialFloat& entry : m_floats)
    {
        if (entry.name == property)
            return entry.value;
    }
    // A stored 0 looks the same as a missing entry; HasFloat() tells them apart.
    return 0.0f;
}

void Material::SetFloat(std::string_view property, float value)
{
    for (MaterialFloat& entry : m_floats)
    {
        if (entry.name == property)
        {
            // Overwriting in place keeps SetFloat() from adding a second entry under the same
            // name.
            entry.value = value;
            return;
        }
    }
    m_floats.push_back(MaterialFloat{std::string(property), value});
}

void Material::CopyPropertiesFrom(const Material& other)
{
    m_color = other.m_color;
    m_emission = other.m_emission;
    m_floats = other.m_floats;
    m_renderQueue = other.m_renderQueue;
    m_shader = other.m_shader;
}

std::shared_ptr<Material> Material::Clone() const
{
    auto copy = std::make_shared<Material>(name() + " (Instance)");
    // Leaves the name alone, so the suffix given above survives. Cloning a clone adds the suffix
    // again.
    copy->CopyPropertiesFrom(*this);
    return copy;
}

} // namespace engine

ENGINE_REGISTER_RECORD(engine::MaterialFloat);
ENGINE_REGISTER_ASSET(engine::Material);
