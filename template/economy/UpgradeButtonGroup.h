#pragma once

#include "engine/content/ContentFwd.h"
#include "engine/core/Behaviour.h"

namespace VQGameplay {

// Starts the shake wave of the UpgradeButtons below it: button i first shakes
// m_waveButtonDelay * i + m_waveDelay seconds after the group starts, then every m_waveDelay
// seconds while affordable.
class UpgradeButtonGroup : public engine::Behaviour
{
public:
    void Start() override;

    static void Reflect(engine::TypeBuilder<UpgradeButtonGroup>& type);

private:
    float m_waveButtonDelay = 0.3f;
    float m_waveDelay = 2.5f;
};

} // namespace VQGameplay
