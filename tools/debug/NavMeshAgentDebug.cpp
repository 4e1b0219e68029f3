/*
 * Exposes two colours and a flag to content under their member names and registers the component;
 * no code here acts on the values.
 */
#include "tools/debug/NavMeshAgentDebug.h"

#include "engine/content/TypeRegistry.h"

namespace VQGameplay {

void NavMeshAgentDebug::Reflect(engine::TypeBuilder<NavMeshAgentDebug>& type)
{
    type.Base<engine::Behaviour>();
    type.Field("m_pathColour", &NavMeshAgentDebug::m_pathColour);
    type.Field("m_targetPoscolor", &NavMeshAgentDebug::m_targetPoscolor);
    type.Field("m_showEndPos", &NavMeshAgentDebug::m_showEndPos);
}

} // namespace VQGameplay

ENGINE_REGISTER_COMPONENT(VQGameplay::NavMeshAgentDebug);
