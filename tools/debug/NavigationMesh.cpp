/*
 * Replaces the stored mesh first and notifies second, so listeners read the new one.
 */
#include "tools/debug/NavigationMesh.h"

namespace VQGameplay {

void NavigationMesh::SetTriangulation(NavMeshTriangulation triangulation)
{
    s_triangulation = std::move(triangulation);
    s_onPreUpdate.Invoke();
}

} // namespace VQGameplay
