#pragma once

#include "engine/content/ContentFwd.h"
#include "engine/core/Behaviour.h"
#include "engine/math/Color.h"

namespace VQGameplay {

// An outline drawn around the meshes of its object while the component is enabled. Game code only
// switches it on and off; the renderer reads colour and width.
class MeshOutline : public engine::Behaviour
{
public:
    const engine::Color& outlineColor() const { return m_outlineColor; }
    float outlineWidth() const { return m_outlineWidth; }
    void SetOutlineColor(const engine::Color& color) { m_outlineColor = color; }
    void SetOutlineWidth(float width) { m_outlineWidth = width; }

    static void Reflect(engine::TypeBuilder<MeshOutline>& type);

private:
    engine::Color m_outlineColor = engine::Color(1.0f, 1.0f, 1.0f, 1.0f);
    // World units the hull is pushed out along the normals.
    float m_outlineWidth = 0.03f;
};

} // namespace VQGameplay
