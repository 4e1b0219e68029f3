#pragma once

#include "engine/content/ContentFwd.h"
#include "engine/core/Component.h"
#include "engine/math/Bounds.h"
#include "engine/render/Material.h"

#include <memory>
#include <vector>

namespace engine {

class RenderSystem;
struct DrawItem;

// Base of everything that draws an object: its materials, one per submesh,
// and the shadow switches. Draws while enabled on an active object.
//
// Shared and own materials: sharedMaterial() is what the renderer uses now.
// The first material() read of a slot replaces that slot's material with a
// copy only this renderer uses, so colour changes stay on this renderer;
// sharedMaterial() then returns that copy too. Setting a material (shared or
// not) uses it as given.
class Renderer : public Component
{
public:
    Renderer();
    ~Renderer() override;

    // The first material; null while there is none.
    const std::shared_ptr<Material>& sharedMaterial() const;
    // Replaces the first material (adds it when there is none).
    void SetSharedMaterial(std::shared_ptr<Material> material);
    // The renderer's own first material (cloned on first read). Null while
    // there is no material.
    const std::shared_ptr<Material>& material();
    // The same as SetSharedMaterial: the renderer uses it as given.
    void SetMaterial(std::shared_ptr<Material> material) { SetSharedMaterial(std::move(material)); }

    const std::vector<std::shared_ptr<Material>>& sharedMaterials() const { return m_materials; }
    void SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials);
    // Every slot as the renderer's own copy (cloned on first read).
    const std::vector<std::shared_ptr<Material>>& materials();
    void SetMaterials(std::vector<std::shared_ptr<Material>> materials)
    {
        SetSharedMaterials(std::move(materials));
    }

    bool castShadows() const { return m_castShadows; }
    void SetCastShadows(bool value) { m_castShadows = value; }
    bool receiveShadows() const { return m_receiveShadows; }
    void SetReceiveShadows(bool value) { m_receiveShadows = value; }

    // World-space box around what is drawn; an empty box at the object's
    // position for renderers without geometry.
    virtual Bounds bounds() const;
    // Draw requests of this frame, for the draw backend. Nothing by default.
    virtual void AppendDrawItems(std::vector<DrawItem>& out) const {}

    void OnEnable() override;
    void OnDisable() override;
    // A copy shares its original's materials until it takes its own.
    void OnAfterCopy() override { m_owned.clear(); }

    static void Reflect(TypeBuilder<Renderer>& type);

private:
    const std::shared_ptr<Material>& OwnSlot(size_t index);

    std::vector<std::shared_ptr<Material>> m_materials;
    // Slots holding this renderer's own copy; shorter than m_materials means false.
    std::vector<bool> m_owned;
    bool m_castShadows = true;
    bool m_receiveShadows = true;
    RenderSystem* m_system = nullptr;
};

} // namespace engine
