#pragma once

#include "engine/content/ContentFwd.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"

#include <cstdint>
#include <vector>

namespace engine {
class Collider;
} // namespace engine

namespace VQGameplay {

// Draws the colliders under its object every frame, solid ones and triggers
// in their own colours, those whose object's layer is in m_layers.
class ColliderRenderer : public engine::Behaviour
{
public:
    static void Reflect(engine::TypeBuilder<ColliderRenderer>& type);

    // Stores the settings and collects every collider under the object,
    // inactive ones included. Colliders destroyed later are skipped.
    void Inisialise(uint32_t layers, const engine::Color& color, const engine::Color& triggerColor);

    uint32_t layers() const { return m_layers; }
    const engine::Color& color() const { return m_color; }
    const engine::Color& triggerColor() const { return m_triggerColor; }
    const std::vector<engine::Ref<engine::Collider>>& colliders() const { return m_colliders; }

    void Awake() override;
    void Update() override;

private:
    uint32_t m_layers = ~0u;
    engine::Color m_color = engine::Color(0.0f, 1.0f, 0.0f, 0.25f);
    engine::Color m_triggerColor = engine::Color(1.0f, 1.0f, 0.0f, 0.25f);
    std::vector<engine::Ref<engine::Collider>> m_colliders;
};

} // namespace VQGameplay
