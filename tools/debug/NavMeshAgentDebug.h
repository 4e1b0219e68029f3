#pragma once

#include "engine/content/ContentFwd.h"
#include "engine/core/Behaviour.h"
#include "engine/math/Color.h"

namespace VQGameplay {

// Settings for drawing a navigation agent's path; it does nothing in play.
class NavMeshAgentDebug : public engine::Behaviour
{
public:
    static void Reflect(engine::TypeBuilder<NavMeshAgentDebug>& type);

    const engine::Color& pathColour() const { return m_pathColour; }
    const engine::Color& targetPoscolor() const { return m_targetPoscolor; }
    bool showEndPos() const { return m_showEndPos; }

private:
    engine::Color m_pathColour = engine::Color(1.0f, 0.0f, 0.0f, 1.0f);
    engine::Color m_targetPoscolor = engine::Color(0.0f, 1.0f, 0.0f, 0.5f);
    bool m_showEndPos = true;
};

} // namespace VQGameplay
