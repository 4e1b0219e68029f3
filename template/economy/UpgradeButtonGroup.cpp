/*
 * Gives each UpgradeButton found by the child search its position and the group's two timings, so
 * that the buttons shake one after another instead of together.
 */
#include "template/economy/UpgradeButtonGroup.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/GameObject.h"
#include "template/economy/UpgradeButton.h"

#include <vector>

namespace VQGameplay {

void UpgradeButtonGroup::Start()
{
    std::vector<UpgradeButton*> buttons;
    GetComponentsInChildren(buttons);
    // The search order is the wave order: with the default delays, button 2 first shakes after 0.3
    // * 2 + 2.5 = 3.1 seconds.
    for (size_t i = 0; i < buttons.size(); ++i)
        buttons[i]->SetWaveAnimParams(static_cast<int>(i), m_waveButtonDelay, m_waveDelay);
}

void UpgradeButtonGroup::Reflect(engine::TypeBuilder<UpgradeButtonGroup>& type)
{
    type.Base<engine::Behaviour>();
    type.Field("m_waveButtonDelay", &UpgradeButtonGroup::m_waveButtonDelay);
    type.Field("m_waveDelay", &UpgradeButtonGroup::m_waveDelay);
}

} // namespace VQGameplay

ENGINE_REGISTER_COMPONENT(VQGameplay::UpgradeButtonGroup);
