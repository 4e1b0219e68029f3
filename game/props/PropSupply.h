#pragma once

#include "engine/content/ContentFwd.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Subscriptions.h"

#include <memory>

class ConfigParams;

namespace engine {
class Routine;
} // namespace engine

namespace Grondal::Gameplay {

// Ends a stage that can no longer be won. With FlowData.LoseWhenOutOfProps,
// once no prop is left to throw (every prop exploded or gone, none held or
// flying) while counted soldiers still stand, the game manager's GameOver
// follows GAME_OVER_DELAY seconds later. Without the switch it does nothing.
//
// Lives next to the game manager, in the main scene.
class PropSupply : public engine::Behaviour
{
public:
    // Seconds of scaled time between the last explosion and the loss, so the
    // last prop's strike can still clear the stage.
    static constexpr float GAME_OVER_DELAY = 1.0f;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // Hub handlers.
    void OnGameStarted();
    void OnExplode();
    void OnStageEnded();

    static void Reflect(engine::TypeBuilder<PropSupply>& type);

private:
    engine::Routine LoseAfter(float seconds);
    bool OutOfProps() const;

    std::shared_ptr<ConfigParams> m_configParams;
    // Between GameStarted and the stage's end (restart or loss).
    bool m_inPlay = false;
    engine::Subscriptions m_subs;
};

} // namespace Grondal::Gameplay
