/*
 * Turns the surface values of two touching colliders into one contact value, and exposes the
 * material's fields and mode names to the content system so that data assets can set them.
 */
#include "engine/physics/PhysicsMaterial.h"

#include "engine/content/TypeRegistry.h"

#include <algorithm>

namespace engine {

bool EnumNames<PhysicsMaterialCombine>::TryParse(std::string_view name, PhysicsMaterialCombine& value)
{
    static constexpr EnumName<PhysicsMaterialCombine> TABLE[] = {
        {"Average", PhysicsMaterialCombine::AVERAGE},
        {"Minimum", PhysicsMaterialCombine::MINIMUM},
        {"Multiply", PhysicsMaterialCombine::MULTIPLY},
        {"Maximum", PhysicsMaterialCombine::MAXIMUM},
    };
    return TryParseEnumName(TABLE, name, value);
}

PhysicsMaterial::PhysicsMaterial() = default;

PhysicsMaterial::~PhysicsMaterial() = default;

const PhysicsMaterial& PhysicsMaterial::defaultMaterial()
{
    static const PhysicsMaterial s_default;
    return s_default;
}

// Swapping the two sides gives the same result, since the mode choice and each formula are
// symmetric. With 0.6 as AVERAGE against 0.2 as MULTIPLY, MULTIPLY wins and gives 0.12.
float PhysicsMaterial::Combine(float a, PhysicsMaterialCombine modeA, float b, PhysicsMaterialCombine modeB)
{
    // Compares the enumerators' numeric order, so reordering them changes which mode wins.
    switch (std::max(modeA, modeB))
    {
    case PhysicsMaterialCombine::AVERAGE:
        return 0.5f * (a + b);
    case PhysicsMaterialCombine::MINIMUM:
        return std::min(a, b);
    case PhysicsMaterialCombine::MULTIPLY:
        return a * b;
    case PhysicsMaterialCombine::MAXIMUM:
        return std::max(a, b);
    }
    // Reached only by a value outside the enumerators, such as one cast from an integer.
    return 0.5f * (a + b);
}

void PhysicsMaterial::Reflect(TypeBuilder<PhysicsMaterial>& type)
{
    type.Base<ScriptableObject>();
    type.Field("m_dynamicFriction", &PhysicsMaterial::m_dynamicFriction);
    type.Field("m_staticFriction", &PhysicsMaterial::m_staticFriction);
    type.Field("m_bounciness", &PhysicsMaterial::m_bounciness);
    type.Field("m_frictionCombine", &PhysicsMaterial::m_frictionCombine);
    type.Field("m_bounceCombine", &PhysicsMaterial::m_bounceCombine);
}

} // namespace engine

ENGINE_REGISTER_ASSET(engine::PhysicsMaterial, "engine::PhysicsMaterial");
