#pragma once

#include "engine/content/FieldTraits.h"
#include "engine/content/ScriptableObject.h"

#include <string_view>

namespace engine {

template <typename T> class TypeBuilder;

// How the values of two touching colliders make the contact's value. When the
// two sides ask for different modes, the later one in this list wins.
enum class PhysicsMaterialCombine
{
    AVERAGE,
    MINIMUM,
    MULTIPLY,
    MAXIMUM,
};

template <> struct EnumNames<PhysicsMaterialCombine>
{
    static bool TryParse(std::string_view name, PhysicsMaterialCombine& value);
};

// Surface of a collider: how it grips and how it bounces. A data asset,
// assigned to colliders through their m_material field:
//
//   {"asset": "engine::PhysicsMaterial", "fields": {
//     "m_dynamicFriction": 0.4, "m_staticFriction": 0.6, "m_bounciness": 0.2,
//     "m_frictionCombine": "Minimum", "m_bounceCombine": "Maximum"}}
//
// A collider without one uses defaultMaterial(). Static friction holds a
// contact that starts at rest; dynamic friction acts on one that starts sliding.
class PhysicsMaterial : public ScriptableObject
{
public:
    PhysicsMaterial();
    ~PhysicsMaterial() override;

    float dynamicFriction() const { return m_dynamicFriction; }
    void SetDynamicFriction(float value) { m_dynamicFriction = value; }
    float staticFriction() const { return m_staticFriction; }
    void SetStaticFriction(float value) { m_staticFriction = value; }
    float bounciness() const { return m_bounciness; }
    void SetBounciness(float value) { m_bounciness = value; }
    PhysicsMaterialCombine frictionCombine() const { return m_frictionCombine; }
    void SetFrictionCombine(PhysicsMaterialCombine value) { m_frictionCombine = value; }
    PhysicsMaterialCombine bounceCombine() const { return m_bounceCombine; }
    void SetBounceCombine(PhysicsMaterialCombine value) { m_bounceCombine = value; }

    // Friction 0.6 (both), bounciness 0, both combined as the average.
    static const PhysicsMaterial& defaultMaterial();

    // The contact's value of two sides' values and modes.
    static float Combine(float a, PhysicsMaterialCombine modeA, float b, PhysicsMaterialCombine modeB);

    static void Reflect(TypeBuilder<PhysicsMaterial>& type);

private:
    float m_dynamicFriction = 0.6f;
    float m_staticFriction = 0.6f;
    float m_bounciness = 0.0f;
    PhysicsMaterialCombine m_frictionCombine = PhysicsMaterialCombine::AVERAGE;
    PhysicsMaterialCombine m_bounceCombine = PhysicsMaterialCombine::AVERAGE;
};

} // namespace engine
