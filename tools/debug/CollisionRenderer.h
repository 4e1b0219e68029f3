#pragma once

#include "engine/content/ContentFwd.h"
#include "engine/core/Behaviour.h"
#include "engine/math/Color.h"

namespace VQGameplay {

// Draws the colliders its object keeps touching, on every physics step of
// the contact.
class CollisionRenderer : public engine::Behaviour
{
public:
    static void Reflect(engine::TypeBuilder<CollisionRenderer>& type);

    void SetColors(const engine::Color& color, const engine::Color& triggerColor)
    {
        m_color = color;
        m_triggerColor = triggerColor;
    }

    void OnCollisionStay(const engine::Collision& collision) override;

private:
    engine::Color m_color = engine::Color(1.0f, 0.0f, 0.0f, 0.25f);
    engine::Color m_triggerColor = engine::Color(1.0f, 1.0f, 0.0f, 0.25f);
};

} // namespace VQGameplay
