#pragma once

#include "engine/math/Color.h"

#include <memory>
#include <string>

namespace engine {
class Collider;
class Material;
} // namespace engine

namespace VQGameplay {

// Draws colliders as wireframes through the renderer's immediate debug
// lines: boxes as their edges, spheres as three circles, mesh colliders as
// the box around their hull points. Capsules are not drawn. Solid colliders
// take the colour of `s_material`, triggers that of `s_triggerMaterial`; the
// two are shared, so the colours set last in a frame apply to every collider
// drawn in that frame.
class ColliderRenderUtility
{
public:
    static inline const std::string SHADER = "Hidden/Internal-Colored";
    // The depth bias property; -1 draws over the surfaces the lines lie on.
    static inline const std::string ZBias = "_ZBias";

    // Makes the two materials once.
    static void Initialise();
    // Sets the shared colours and draws `collider` this frame.
    static void RenderCollider(engine::Collider* collider, const engine::Color& color,
                               const engine::Color& triggerColor);
    // Draws one collider's wireframe now, in its material's colour, or in
    // the colour given.
    static void DrawWire(const engine::Collider& collider);
    static void DrawWire(const engine::Collider& collider, const engine::Color& color);

    static const std::shared_ptr<engine::Material>& material() { return s_material; }
    static const std::shared_ptr<engine::Material>& triggerMaterial() { return s_triggerMaterial; }

private:
    static inline std::shared_ptr<engine::Material> s_material;
    static inline std::shared_ptr<engine::Material> s_triggerMaterial;
};

} // namespace VQGameplay
