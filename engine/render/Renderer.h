#pragma once

#include "engine/core/Component.h"
#include "engine/render/Material.h"

#include <memory>

namespace engine {

// Base of everything that draws an object. Switched with SetEnabled.
class Renderer : public Component
{
public:
    Renderer();
    ~Renderer() override;

    // The material in use. Once material() has been read, that is the
    // renderer's own copy.
    const std::shared_ptr<Material>& sharedMaterial() const { return m_sharedMaterial; }
    // Uses the material as given, shared with whoever else holds it; a copy
    // made by material() before is dropped.
    void SetSharedMaterial(std::shared_ptr<Material> material);

    // The renderer's own material: the first read clones the shared one and
    // the renderer uses the clone from then on, so changes reach this
    // renderer only. Null while there is no material.
    const std::shared_ptr<Material>& material();

private:
    std::shared_ptr<Material> m_sharedMaterial;
    bool m_ownsMaterial = false;
};

} // namespace engine
