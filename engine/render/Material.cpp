#include "engine/render/Material.h"

namespace engine {

Material::Material(std::string name) : Object(std::move(name)) {}

Material::~Material() = default;

std::shared_ptr<Material> Material::Clone() const
{
    auto copy = std::make_shared<Material>(name() + " (Instance)");
    copy->m_color = m_color;
    return copy;
}

} // namespace engine
