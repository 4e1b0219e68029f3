#pragma once

#include "tools/debug/NavMeshTriangulation.h"

#include "engine/core/Delegate.h"

namespace VQGameplay {

// The navigation mesh of the running game, as whoever builds one publishes
// it. Empty until then. Listeners of onPreUpdate hear of every new mesh
// before the agents move on it.
class NavigationMesh
{
public:
    static const NavMeshTriangulation& CalculateTriangulation() { return s_triangulation; }
    // Publishes a new mesh (an empty one clears it).
    static void SetTriangulation(NavMeshTriangulation triangulation);
    static engine::Delegate<>& onPreUpdate() { return s_onPreUpdate; }

private:
    static inline NavMeshTriangulation s_triangulation;
    static inline engine::Delegate<> s_onPreUpdate;
};

} // namespace VQGameplay
