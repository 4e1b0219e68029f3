#pragma once

#include "engine/content/ContentFwd.h"
#include "engine/core/Behaviour.h"
#include "engine/math/Color.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Material;
class Mesh;
} // namespace engine

namespace VQGameplay {

// Draws the navigation mesh with one colour per area, as the edges of its
// triangles, every frame. The mesh ("NavMesh", one submesh per area in order
// of first appearance) is rebuilt whenever a new navigation mesh is
// published and shown by the object's mesh filter; until a navigation mesh
// exists it is empty and nothing is drawn.
class NavMeshRenderer : public engine::Behaviour
{
public:
    static constexpr int AREA_COUNT = 32;
    static inline const std::string Color1 = "_Color";

    static void Reflect(engine::TypeBuilder<NavMeshRenderer>& type);

    // The colour of area i; a transparent black for an index outside 0..31.
    engine::Color operator[](int area) const;
    // Sets the colour of area i; an index outside 0..31 is ignored.
    void SetAreaColor(int area, const engine::Color& color);
    // Area 0 (0, 0.75, 1), the others from the bits of their index; alpha 0.5.
    void ResetColors();

    // The shared default material ("NavMeshRenderer Default") when none is set.
    const std::shared_ptr<engine::Material>& SharedMaterial() const { return m_material; }
    void SetSharedMaterial(std::shared_ptr<engine::Material> material) { m_material = std::move(material); }

    const std::shared_ptr<engine::Mesh>& navMesh() const { return m_navMesh; }
    const std::vector<int>& subMeshIndexAreaMap() const { return m_subMeshIndexAreaMap; }

    void OnEnable() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void GenerateMesh();

    std::shared_ptr<engine::Material> m_material;
    std::array<engine::Color, AREA_COUNT> m_colors{};
    std::shared_ptr<engine::Mesh> m_navMesh;
    std::vector<int> m_subMeshIndexAreaMap;
    static inline std::shared_ptr<engine::Material> s_defaultMaterial;
};

} // namespace VQGameplay
